// Reading kernel text files and locating the per-user folders.
#include "platform/linux/sys_files.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform_linux {

std::optional<std::string> ReadSmallFile(const std::string& path) {
    return ReadSmallFileAt(AT_FDCWD, path.c_str());
}

// Reads to end of file rather than sizing the buffer from stat, since /proc files usually report a
// size of 0. A failed read drops what was gathered, so a caller never gets a partial text; an
// empty file gives an empty string, not nullopt.
std::optional<std::string> ReadSmallFileAt(int dirFd, const char* path) {
    int fd = openat(dirFd, path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

std::optional<std::string> ReadFirstLine(const std::string& path) {
    auto text = ReadSmallFile(path);
    if (!text)
        return std::nullopt;
    // Only the first '\n' counts: "a\nb" gives "a", and a text without one is returned whole.
    auto end = text->find('\n');
    if (end != std::string::npos)
        text->resize(end);
    return text;
}

std::optional<std::string> ReadLink(const std::string& path) {
    std::vector<char> buf(PATH_MAX);
    for (;;) {
        ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
        if (n < 0)
            return std::nullopt;
        // readlink neither ends the text with a null nor reports truncation, so a count equal to
        // the buffer size is ambiguous. Only a smaller count proves the target fitted.
        if (static_cast<std::size_t>(n) < buf.size())
            return std::string(buf.data(), static_cast<std::size_t>(n));
        // The target may have been cut short: try again with more room.
        buf.resize(buf.size() * 2);
    }
}

std::string BaseName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirName(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // For "/x" the substr below would give an empty string; "/" keeps the climb in MakePrivateDirs
    // on a real folder.
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found left null, so both are checked. pw_dir points
    // into buf; returning a std::string copies it before buf goes.
    if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return "/";
}

namespace {

std::string& AccountHomeOverride() {
    static std::string home;
    return home;
}

// lstat makes a home that is itself a link fail the test. A null path is refused too, so callers
// may pass getenv's result directly.
bool IsOwnFolder(const char* path) {
    struct stat st {};
    return path && path[0] == '/' && lstat(path, &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == geteuid();
}

} // namespace

std::string AccountHomeDir() {
    if (!AccountHomeOverride().empty())
        return AccountHomeOverride();
    std::vector<char> buf(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) == 0 && found &&
        IsOwnFolder(found->pw_dir))
        return found->pw_dir;
    const char* home = std::getenv("HOME");
    return IsOwnFolder(home) ? home : std::string();
}

void SetAccountHomeDirForTests(std::string home) {
    AccountHomeOverride() = std::move(home);
}

std::string XdgBaseDir(const char* variable, const char* fallback) {
    // Relative values are to be ignored by the base-directory rules.
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    std::string home = HomeDir();
    // HomeDir() may return "/", which must not become "//.config".
    if (home.empty() || home.back() != '/')
        home += '/';
    return home + fallback;
}

// Recurses up to the nearest existing ancestor, then creates downwards on the way back. Folders
// that already exist keep their mode. The climb ends at "/" or ".", which are their own DirName.
bool MakePrivateDirs(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    std::string parent = DirName(path);
    if (parent != path && !MakePrivateDirs(parent))
        return false;
    // EEXIST can mean that another process made the entry since the first stat; the second stat
    // accepts it only if it is a folder.
    if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST)
        return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return false;
}

} // namespace platform_linux
