// PlaySoundW, asynchronous. The default sound is asked for explicitly where
// the file cannot be played: the player's own fallback does not cover every
// case (Wine's plays nothing for a missing file or one that is not a WAV
// file), and an asynchronous start reports no failure of the file itself.
#include "platform/windows/sound.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

#include <mmsystem.h>

#include <cstring>

namespace platform_windows {

SoundChoice ChooseSound(const std::string& path) {
    if (path.empty())
        return SoundChoice::DefaultSound;
    const std::wstring wide = Widen(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return SoundChoice::DefaultSound;
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return SoundChoice::DefaultSound;
    // A device or pipe is never read: that could block. On a disk, the
    // RIFF header tells a WAV file from anything else under that name.
    bool wave = false;
    if (GetFileType(file) == FILE_TYPE_DISK) {
        char header[12] = {};
        DWORD read = 0;
        wave = ReadFile(file, header, sizeof header, &read, nullptr) && read == sizeof header &&
               std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "WAVE", 4) == 0;
    }
    CloseHandle(file);
    return wave ? SoundChoice::File : SoundChoice::DefaultSound;
}

std::optional<SoundProblem> PlaySoundAsync(const std::string& path) {
    SoundProblem problem = SoundProblem::FileMissing;
    const std::wstring wide = Widen(path);
    if (ChooseSound(path) == SoundChoice::File) {
        if (PlaySoundW(wide.c_str(), nullptr, SND_FILENAME | SND_ASYNC))
            return std::nullopt;
        problem = SoundProblem::Unplayable;
    } else if (!path.empty()) {
        // A plain file that is there but no WAV file is not a missing one.
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            problem = SoundProblem::Unplayable;
    }
    // No default sound either: the machine plays nothing at all.
    if (!PlaySoundW(reinterpret_cast<LPCWSTR>(SND_ALIAS_SYSTEMDEFAULT), nullptr,
                    SND_ALIAS_ID | SND_ASYNC))
        return SoundProblem::NoOutput;
    return problem;
}

} // namespace platform_windows
