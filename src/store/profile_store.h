// The one access layer to the INI data file: a current section and typed
// reads and writes on it. Every write is complete in the file on return.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile;
class StoreSection;

class ProfileStore {
public:
    ProfileStore();
    explicit ProfileStore(std::string dataFilePath);
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    std::string DataFilePath;
    std::string CurrentSection;
    std::string TodayKey;

    std::string ReadString(const std::string& key, const std::string& def);
    int ReadInt(const std::string& key, int def);
    bool ReadBool(const std::string& key, bool def);
    void ReadSectionKeys(std::vector<std::string>& list);
    bool WriteString(const std::string& key, const std::string& text);
    bool WriteInt(const std::string& key, int value);
    bool WriteBool(const std::string& key, bool value);
    void IncrementToday();
    bool DeleteKey(const std::string& section, const std::string& key);
    bool EraseSection(const std::string& section);

    /// The named section as a handle whose every read and write sets
    /// CurrentSection first (store/store_section.h).
    StoreSection In(std::string section);

    /// A number that changes whenever the keys or values of `section` change,
    /// by a write of this store or by an edit of the file made elsewhere,
    /// which this call notices as every operation does. While it returns the
    /// same number, every read of the section gives what it gave before. 0
    /// when that cannot be told (the file cannot be read, or the name is one
    /// the file cannot hold): nothing may be reused on 0.
    std::uint64_t SectionVersion(const std::string& section);

private:
    IniFile& File();
    /// CurrentSection as the file's bytes, or nullptr when the file cannot
    /// hold it as a section name; converted again only when it changes.
    const std::string* CurrentSectionBytes();
    /// The value of key in CurrentSection as a read returns it, in the
    /// file's bytes; valid until the next operation. nullopt when absent or
    /// when a name is one the file cannot hold.
    std::optional<std::string_view> ReadValue(const std::string& key);

    std::unique_ptr<IniFile> file_;
    std::string encodedFrom_; ///< the CurrentSection that encoded_ was made from
    std::string encoded_;
    bool encodedOk_ = false;
};
