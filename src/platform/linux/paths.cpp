// Where the program and its data file live.
#include "platform/linux/paths.h"

#include "platform/linux/sys_files.h"

#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform_linux {
namespace {

constexpr std::string_view kDeletedSuffix = " (deleted)";

bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

} // namespace

std::string ReadExecutablePath() {
    auto path = ReadLink("/proc/self/exe");
    if (!path)
        return {};
    // A binary replaced while running (an upgrade) reads "<path> (deleted)";
    // the path itself names the new binary then.
    if (path->ends_with(kDeletedSuffix) && !Exists(*path))
        path->resize(path->size() - kDeletedSuffix.size());
    return *path;
}

std::string UserDataFilePath() {
    const std::string own = XdgBaseDir("XDG_DATA_HOME", ".local/share") + "/taviro";
    MakePrivateDirs(own);
    return own + "/taviro.ini";
}

std::string DataFilePathFor(const std::string& exePath) {
    if (exePath.empty())
        return UserDataFilePath();
    std::string folder = DirName(exePath);
    std::string name = BaseName(exePath);
    // A leading dot starts a hidden name, not an extension.
    auto dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    std::string beside = (folder == "/" ? "" : folder) + "/" + name + ".ini";
    if (access(folder.c_str(), W_OK) == 0 || Exists(beside))
        return beside;
    return UserDataFilePath();
}

} // namespace platform_linux
