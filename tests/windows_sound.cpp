// Alarm sounds on the real player. The runner of this program (wine-run-sound)
// gives Wine a sound device of its own that writes every sample it plays into
// a file, so what was played, the chosen file or the default sound, is seen
// without a sound card. Each WAV file here holds one constant level, which the
// capture shows again in its 16-bit samples.
#include "platform/windows/sound.h"
#include "platform/windows/windows_platform.h"
#include "windows/child_process.h"

#include <windows.h>

#include <mmsystem.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>

using windows_test::TempFolder;
using windows_test::Utf8;

namespace {

constexpr std::uint8_t kFileLevel = 0xf0;    // the alarm's own file
constexpr std::uint8_t kDefaultLevel = 0x40; // the user's default sound

/// A valid WAV file: 8-bit mono, 8000 Hz, a tenth of a second at one level.
void WriteWav(const std::filesystem::path& path, std::uint8_t level) {
    const std::uint32_t samples = 800;
    auto le32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    auto le16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    const std::string wav = "RIFF" + le32(36 + samples) + "WAVEfmt " + le32(16) + le16(1) +
                            le16(1) + le32(8000) + le32(8000) + le16(1) + le16(8) + "data" +
                            le32(samples) + std::string(samples, static_cast<char>(level));
    std::ofstream(path, std::ios::binary) << wav;
}

/// The capture file of the test's sound device: 16-bit mono samples.
class SoundCapture {
public:
    SoundCapture() {
        wchar_t path[MAX_PATH];
        const DWORD length = GetEnvironmentVariableW(L"TAVIRO_TEST_SOUND_CAPTURE", path, MAX_PATH);
        if (length > 0 && length < MAX_PATH)
            path_ = std::filesystem::path(std::wstring(path, length));
    }

    const std::filesystem::path& Path() const { return path_; }

    /// Forgets what was played so far (the device makes the file afresh).
    void Clear() const {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

    /// How many samples played so far are at an 8-bit WAV level.
    int CountAt(std::uint8_t level) const {
        std::ifstream in(path_, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        const int expected = (level - 0x80) * 256;
        int count = 0;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample = static_cast<std::int16_t>(
                static_cast<std::uint8_t>(bytes[i]) | static_cast<std::uint8_t>(bytes[i + 1]) << 8);
            if (std::abs(sample - expected) <= 256)
                ++count;
        }
        return count;
    }

    /// True once most of a sound at that level has been played; false after a
    /// generous deadline (a wait for the player, never a measure of speed).
    bool WaitForSoundAt(std::uint8_t level) const {
        const ULONGLONG deadline = GetTickCount64() + 30000;
        while (CountAt(level) < 400) {
            if (GetTickCount64() > deadline)
                return false;
            Sleep(20);
        }
        return true;
    }

private:
    std::filesystem::path path_;
};

/// The user's default sound (the sound scheme's "SystemDefault" event) set to
/// a file for the test, and put back as it was after.
class DefaultSoundSetting {
public:
    explicit DefaultSoundSetting(const std::filesystem::path& wav) {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                            nullptr, &key_, nullptr) != ERROR_SUCCESS) {
            key_ = nullptr;
            return;
        }
        wchar_t old[MAX_PATH] = {};
        DWORD bytes = sizeof old - sizeof(wchar_t);
        DWORD type = 0;
        if (RegQueryValueExW(key_, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(old), &bytes) ==
                ERROR_SUCCESS &&
            type == REG_SZ)
            previous_ = std::wstring(old);
        Set(wav.wstring());
    }
    ~DefaultSoundSetting() {
        if (!key_)
            return;
        if (previous_)
            Set(*previous_);
        else
            RegDeleteValueW(key_, nullptr);
        RegCloseKey(key_);
    }
    DefaultSoundSetting(const DefaultSoundSetting&) = delete;
    DefaultSoundSetting& operator=(const DefaultSoundSetting&) = delete;

    bool Done() const { return key_ != nullptr; }

private:
    static constexpr const wchar_t* kKey =
        L"AppEvents\\Schemes\\Apps\\.Default\\SystemDefault\\.Current";

    void Set(const std::wstring& data) {
        RegSetValueExW(key_, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                       static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    }

    HKEY key_ = nullptr;
    std::optional<std::wstring> previous_;
};

/// A folder whose names have Cyrillic letters and spaces, as a user's may,
/// with the user's default sound set to a file of its own.
class WindowsSoundPlayer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(capture.Path().empty())
            << "TAVIRO_TEST_SOUND_CAPTURE is not set: run this program with wine-run-sound";
        ASSERT_GT(waveOutGetNumDevs(), 0u)
            << "Wine offers no sound device: the test's capture device is not set up";
        std::filesystem::create_directories(sounds);
        WriteWav(defaultWav, kDefaultLevel);
        ASSERT_TRUE(defaultSetting.Done());
        capture.Clear();
    }
    void TearDown() override {
        PlaySoundW(nullptr, nullptr, 0); // stops a sound still playing
        capture.Clear();
    }

    SoundCapture capture;
    TempFolder folder;
    std::filesystem::path sounds = folder.Path() / L"Звуки будильника";
    std::filesystem::path defaultWav = folder.Path() / L"звук по умолчанию.wav";
    DefaultSoundSetting defaultSetting{defaultWav};
    WindowsPlatform platform;
};

TEST_F(WindowsSoundPlayer, PlayerTakesACyrillicPath) {
    const std::filesystem::path wav = sounds / L"звонок в 7 утра.wav";
    WriteWav(wav, kFileLevel);
    EXPECT_TRUE(PlaySoundW(wav.c_str(), nullptr, SND_FILENAME | SND_SYNC | SND_NODEFAULT));
    EXPECT_TRUE(capture.WaitForSoundAt(kFileLevel)) << "the player did not play the file";

    // The program's own call, asynchronous: the file, not the default sound.
    PlaySoundW(nullptr, nullptr, 0);
    capture.Clear();
    platform.PlaySoundFile(Utf8(wav));
    EXPECT_TRUE(capture.WaitForSoundAt(kFileLevel)) << "the alarm did not play " << Utf8(wav);
    EXPECT_EQ(capture.CountAt(kDefaultLevel), 0) << "the default sound played instead";
}

TEST_F(WindowsSoundPlayer, MissingFilePlaysTheDefaultSound) {
    const std::filesystem::path notWav = sounds / L"не звук.wav";
    std::ofstream(notWav, std::ios::binary) << "RIFF0000AVI LIST";
    const std::filesystem::path locked = sounds / L"занят.wav";
    WriteWav(locked, kFileLevel);
    // Another program holds the file open without letting anyone read it.
    HANDLE lock = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);

    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"a missing file", Utf8(sounds / L"нет такого.wav")},
        {"no file chosen", ""},
        {"a folder", Utf8(sounds)},
        {"a file that is no WAV file", Utf8(notWav)},
        {"a file another program keeps from reading", Utf8(locked)},
    };
    for (const auto& c : cases) {
        PlaySoundW(nullptr, nullptr, 0);
        capture.Clear();
        platform.PlaySoundFile(c.path);
        EXPECT_TRUE(capture.WaitForSoundAt(kDefaultLevel)) << "no default sound for " << c.what;
        EXPECT_EQ(capture.CountAt(kFileLevel), 0) << c.what;
    }
    CloseHandle(lock);
}

TEST(WindowsSound, OnlyAWavFileOnADiskIsPlayedEverythingElseGetsTheDefaultSound) {
    using platform_windows::SoundChoice;
    TempFolder folder;
    const std::filesystem::path wav = folder.Path() / L"звонок.wav";
    WriteWav(wav, kFileLevel);
    const std::filesystem::path text = folder.Path() / L"список.wav";
    std::ofstream(text, std::ios::binary) << "not a sound at all";
    const std::filesystem::path shortFile = folder.Path() / L"обрывок.wav";
    std::ofstream(shortFile, std::ios::binary) << "RIFF";
    const struct {
        std::string path;
        SoundChoice choice;
    } cases[] = {
        {Utf8(wav), SoundChoice::File},
        {Utf8(text), SoundChoice::DefaultSound},
        {Utf8(shortFile), SoundChoice::DefaultSound},
        {Utf8(folder.Path() / L"нет такого.wav"), SoundChoice::DefaultSound},
        {Utf8(folder.Path()), SoundChoice::DefaultSound},
        {"", SoundChoice::DefaultSound},
        {"\\\\.\\pipe\\taviro-no-such-pipe", SoundChoice::DefaultSound},
        {"NUL", SoundChoice::DefaultSound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform_windows::ChooseSound(c.path), c.choice) << c.path;
}

} // namespace
