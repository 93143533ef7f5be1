// PlaySoundW, asynchronous. The default sound is asked for explicitly where
// the file cannot be played, as the player itself does for a missing file.
#include "platform/windows/sound.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

#include <mmsystem.h>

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
    const DWORD type = GetFileType(file);
    CloseHandle(file);
    return type == FILE_TYPE_DISK ? SoundChoice::File : SoundChoice::DefaultSound;
}

std::optional<SoundProblem> PlaySoundAsync(const std::string& path) {
    SoundProblem problem = SoundProblem::FileMissing;
    if (ChooseSound(path) == SoundChoice::File) {
        const std::wstring wide = Widen(path);
        if (PlaySoundW(wide.c_str(), nullptr, SND_FILENAME | SND_ASYNC))
            return std::nullopt;
        problem = SoundProblem::Unplayable;
    }
    // No default sound either: the machine plays nothing at all.
    if (!PlaySoundW(reinterpret_cast<LPCWSTR>(SND_ALIAS_SYSTEMDEFAULT), nullptr,
                    SND_ALIAS_ID | SND_ASYNC))
        return SoundProblem::NoOutput;
    return problem;
}

} // namespace platform_windows
