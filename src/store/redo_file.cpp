// The redo file's form: four lines of text, then the content itself.
//
//   taviro redo 1
//   <the data file's canonical path>
//   <the content's length in bytes>
//   <FNV-1a 64 of the path, a line end and the content, in hex>
//   <content>
//
// The checksum and the length tell a redo file that is whole; the path
// tells the data file it belongs to, should two paths ever share a name.
#include "store/redo_file.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "store/file_ops.h"

namespace redo {

namespace {

using fileops::Status;

constexpr std::string_view kMagic = "taviro redo 1";

std::optional<std::string>& FolderOverride() {
    static std::optional<std::string> folder;
    return folder;
}

std::uint64_t Fnv1a(std::uint64_t hash, std::string_view bytes) {
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

constexpr std::uint64_t kFnvStart = 0xCBF29CE484222325ULL;

std::string Hex(std::uint64_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (std::size_t i = 16; i-- > 0; n >>= 4)
        text[i] = kDigits[n & 0xF];
    return text;
}

std::uint64_t Checksum(std::string_view path, std::string_view content) {
    return Fnv1a(Fnv1a(Fnv1a(kFnvStart, path), "\n"), content);
}

// The next line of text from `at` on, moving `at` past it.
std::optional<std::string_view> Line(std::string_view text, std::size_t& at) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    return line;
}

// The content a redo file holds for `path`; nullopt when it is not whole or
// belongs to another data file.
std::optional<std::string_view> ContentOf(std::string_view file, const std::string& path) {
    std::size_t at = 0;
    const auto magic = Line(file, at);
    const auto owner = Line(file, at);
    const auto length = Line(file, at);
    const auto sum = Line(file, at);
    if (!sum || *magic != kMagic || *owner != path)
        return std::nullopt;
    std::uint64_t size = 0;
    if (std::from_chars(length->data(), length->data() + length->size(), size).ec != std::errc{} ||
        size != file.size() - at)
        return std::nullopt;
    const std::string_view content = file.substr(at);
    if (*sum != Hex(Checksum(path, content)))
        return std::nullopt;
    return content;
}

// Writes content over the file where it stands, the length last.
Status Rewrite(const std::string& path, std::string_view content) {
    fileops::OpenFile file;
    if (const Status s = fileops::OpenForWrite(path, file); s != Status::Ok)
        return s;
    fileops::FileIdentity id;
    if (const Status s = file.Identity(id); s != Status::Ok)
        return s;
    if (content.size() > id.Size)
        if (const Status s = file.Reserve(content.size()); s != Status::Ok)
            return s;
    Status s = file.WriteAt(0, content);
    if (s == Status::Ok)
        s = file.SyncData();
    if (s == Status::Ok && id.Size != content.size())
        s = file.Truncate(content.size());
    if (s == Status::Ok)
        s = file.SyncData();
    return s;
}

} // namespace

std::string Folder() {
    if (FolderOverride())
        return *FolderOverride();
    return fileops::PrivateStateFolder();
}

void SetFolder(std::string folder) {
    if (folder.empty())
        FolderOverride().reset();
    else
        FolderOverride() = std::move(folder);
}

std::string PathFor(const std::string& folder, const std::string& dataFile) {
    const std::string canonical = fileops::CanonicalPath(dataFile);
    return folder + "/redo-" + Hex(Fnv1a(kFnvStart, canonical));
}

bool Write(const std::string& folder, const std::string& dataFile, std::string_view content) {
    if (folder.empty())
        return false;
    const std::string canonical = fileops::CanonicalPath(dataFile);
    const std::string target = PathFor(folder, dataFile);
    fileops::OpenFile file;
    std::string temp;
    if (fileops::CreateUniqueBeside(target, ".tmp", true, file, temp) != Status::Ok)
        return false;
    const std::string head = std::string(kMagic) + "\n" + canonical + "\n" +
                             std::to_string(content.size()) + "\n" +
                             Hex(Checksum(canonical, content)) + "\n";
    const bool written = file.Append(head) == Status::Ok && file.Append(content) == Status::Ok &&
                         file.SyncAll() == Status::Ok;
    file.Close();
    if (!written || fileops::Replace(temp, target) != Status::Ok) {
        fileops::Remove(temp);
        return false;
    }
    return true;
}

void Remove(const std::string& folder, const std::string& dataFile) {
    if (!folder.empty())
        fileops::Remove(PathFor(folder, dataFile));
}

Outcome ApplyPending(const std::string& folder, const std::string& dataFile) {
    if (folder.empty())
        return Outcome::None;
    const std::string redoPath = PathFor(folder, dataFile);
    std::string redoBytes;
    fileops::FileIdentity redoId;
    if (fileops::ReadWhole(redoPath, redoBytes, redoId) != Status::Ok)
        return Outcome::None;
    const std::optional<std::string_view> content =
        ContentOf(redoBytes, fileops::CanonicalPath(dataFile));
    if (!content) {
        fileops::Remove(redoPath);
        return Outcome::Broken;
    }
    std::string present;
    fileops::FileIdentity id;
    const Status read = fileops::ReadWhole(dataFile, present, id);
    if (read == Status::Missing) {
        // The data file was removed since: nothing left to complete.
        fileops::Remove(redoPath);
        return Outcome::None;
    }
    if (read == Status::Ok && present == *content) {
        fileops::Remove(redoPath);
        return Outcome::None;
    }
    if (read != Status::Ok || Rewrite(dataFile, *content) != Status::Ok)
        return Outcome::Failed;
    fileops::Remove(redoPath);
    return Outcome::Applied;
}

} // namespace redo
