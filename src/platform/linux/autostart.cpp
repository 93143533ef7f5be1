// Start with the desktop session: the XDG autostart entry taviro.desktop.
#include "platform/linux/autostart.h"

#include "core/app_texts.h"
#include "platform/linux/sys_files.h"

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace platform_linux {
namespace {

constexpr const char* kEntryName = "taviro.desktop";
constexpr const char* kProgramName = kAppTitle;

// Characters that force quoting of an Exec argument.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

bool IsUtf8(const std::string& text) {
    QByteArray bytes = QByteArray::fromStdString(text);
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

bool IsPlainAscii(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+,@=:").find(c) != std::string_view::npos;
}

// Made beside its final name and renamed over it, so the link is never
// missing or half made while an entry points at it.
bool ReplaceSymlink(const std::string& target, const std::string& link) {
    std::string temp = link + ".new-" + std::to_string(getpid());
    unlink(temp.c_str());
    if (symlink(target.c_str(), temp.c_str()) != 0)
        return false;
    if (rename(temp.c_str(), link.c_str()) == 0)
        return true;
    unlink(temp.c_str());
    return false;
}

bool RemoveIfPresent(const std::string& path) {
    return unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string AutostartEntryPath() {
    return XdgBaseDir("XDG_CONFIG_HOME", ".config") + "/autostart/" + kEntryName;
}

bool IsPlainExecPath(const std::string& path) {
    if (path.empty() || !IsUtf8(path))
        return false;
    for (char c : path)
        if (static_cast<unsigned char>(c) < 0x80 && !IsPlainAscii(c))
            return false;
    return true;
}

std::string AutostartLinkPath() {
    return XdgBaseDir("XDG_DATA_HOME", ".local/share") + "/taviro/taviro-autostart";
}

std::optional<std::string> DesktopExecValue(const std::string& path) {
    if (path.empty() || !IsUtf8(path))
        return std::nullopt;
    bool quote = path.find_first_of(kReserved) != std::string::npos;
    // Two layers: the Exec quoting rule escapes " ` $ \ with a backslash;
    // the string-value rule, undone first by readers, then needs every
    // backslash doubled and tab, line feed and carriage return written as
    // \t \n \r. A literal % is %% so it is no field code.
    std::string value;
    if (quote)
        value += '"';
    for (char c : path) {
        switch (c) {
        case '"':
        case '`':
        case '$':
            value += "\\\\";
            value += c;
            break;
        case '\\':
            value += "\\\\\\\\";
            break;
        case '\t':
            value += "\\t";
            break;
        case '\n':
            value += "\\n";
            break;
        case '\r':
            value += "\\r";
            break;
        case '%':
            value += "%%";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                return std::nullopt;
            value += c;
        }
    }
    if (quote)
        value += '"';
    return value;
}

bool WriteAutostartEntry(const std::string& exePath) {
    if (exePath.empty() || exePath.front() != '/')
        return false;
    std::string program = exePath;
    if (IsPlainExecPath(exePath)) {
        RemoveIfPresent(AutostartLinkPath());
    } else {
        program = AutostartLinkPath();
        // The link's own path must be plain enough to quote: a "%" there
        // would meet the same refusal.
        if (program.find('%') != std::string::npos || !MakePrivateDirs(DirName(program)) ||
            !ReplaceSymlink(exePath, program))
            return false;
    }
    auto exec = DesktopExecValue(program);
    if (!exec)
        return false;
    std::string path = AutostartEntryPath();
    if (!MakePrivateDirs(DirName(path)))
        return false;

    std::string text = std::string("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=") +
                       kProgramName + "\nExec=" + *exec +
                       "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";

    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = fchmod(fd, 0644) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && rename(temp.c_str(), path.c_str()) == 0)
        return true;
    unlink(temp.c_str());
    return false;
}

bool RemoveAutostartEntry() {
    const bool entryGone = RemoveIfPresent(AutostartEntryPath());
    return RemoveIfPresent(AutostartLinkPath()) && entryGone;
}

bool AutostartEntryExists() {
    struct stat st {};
    return stat(AutostartEntryPath().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace platform_linux
