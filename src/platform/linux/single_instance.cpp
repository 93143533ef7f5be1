// The one-copy-per-data-file guard: an advisory lock on the file "ddd" in a
// folder named after the data file. Another user must not be able to take
// it first or make us open something else in its place, so it lives only
// in folders that the user alone can create entries in, and nothing on the
// way is followed as a link. Every start that uses the same data file must
// find the same lock, so its place depends on the user's account and the
// data file only, never on the session's variables.
#include "platform/linux/single_instance.h"

#include "platform/linux/sys_files.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform_linux {
namespace {

constexpr const char* kLockName = "ddd";

std::string WithError(const std::string& text) {
    return text + ": " + std::strerror(errno);
}

// Opens path (relative to the folder at, or absolute) as a folder that is
// ours and closed to everyone else, or says why it is not.
int OpenPrivateFolder(int at, const std::string& name, const std::string& path, std::string& why) {
    int fd = openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        why = errno == ELOOP || errno == ENOTDIR
                  ? "на месте папки " + path + " находится не папка (возможно, ссылка)"
                  : WithError("не удалось открыть папку " + path);
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        why = WithError("не удалось проверить папку " + path);
    } else if (st.st_uid != geteuid()) {
        why = "папка " + path + " принадлежит другому пользователю";
    } else if ((st.st_mode & 077) != 0) {
        why = "папка " + path + " доступна другим пользователям";
    } else {
        return fd;
    }
    close(fd);
    return -1;
}

} // namespace

std::string InstanceFolderName(const std::string& dataFile) {
    // The canonical path: every link and relative form of it names one lock.
    std::string canonical = dataFile;
    if (char* real = realpath(dataFile.c_str(), nullptr)) {
        canonical = real;
        std::free(real);
    } else if (char* folder = realpath(DirName(dataFile).c_str(), nullptr)) {
        const std::string name = dataFile.substr(dataFile.rfind('/') + 1);
        canonical = std::string(folder) + (std::strcmp(folder, "/") == 0 ? "" : "/") + name;
        std::free(folder);
    }
    std::uint64_t hash = 0xCBF29CE484222325ULL; // FNV-1a
    for (const unsigned char c : canonical) {
        hash ^= c;
        hash *= 0x100000001B3ULL;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string name = "data-";
    for (int shift = 60; shift >= 0; shift -= 4)
        name += kDigits[(hash >> shift) & 0xF];
    return name;
}

int OpenInstanceFolder(const std::string& dataFile, std::string& path, std::string& why) {
    const std::string home = AccountHomeDir();
    if (home.empty()) {
        why = "у пользователя нет своей домашней папки для файла блокировки";
        return -1;
    }
    const std::string cache = (home == "/" ? "" : home) + "/.cache";
    if (!MakePrivateDirs(cache)) {
        why = WithError("не удалось создать папку " + cache);
        return -1;
    }
    // Whoever may rename entries of the cache folder could swap ours (his
    // own group may: a private group is the rule, and what he puts there is
    // refused below as not ours).
    struct stat cacheStat {};
    if (lstat(cache.c_str(), &cacheStat) != 0 || !S_ISDIR(cacheStat.st_mode) ||
        cacheStat.st_uid != geteuid() || (cacheStat.st_mode & S_IWOTH) != 0) {
        why = "папка " + cache + " — не папка этого пользователя, закрытая для записи другим";
        return -1;
    }
    path = cache + "/taviro";
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        why = WithError("не удалось создать папку " + path);
        return -1;
    }
    const int top = OpenPrivateFolder(AT_FDCWD, path, path, why);
    if (top < 0)
        return -1;
    // One folder per data file, inside the private one: made and opened
    // relative to it, so nothing can be swapped in on the way.
    const std::string name = InstanceFolderName(dataFile);
    path += "/" + name;
    if (mkdirat(top, name.c_str(), 0700) != 0 && errno != EEXIST) {
        why = WithError("не удалось создать папку " + path);
        close(top);
        return -1;
    }
    const int fd = OpenPrivateFolder(top, name, path, why);
    close(top);
    return fd;
}

InstanceGuard::~InstanceGuard() {
    listener_.reset();
    // A held lock file stays open on purpose: the guard must last as long
    // as the process, past this object.
    if (lockFd_ < 0 && folderFd_ >= 0)
        close(folderFd_);
}

InstanceResult InstanceGuard::Acquire(const std::string& dataFile) {
    if (lockFd_ >= 0)
        return InstanceResult::First;
    failure_.clear();
    if (folderFd_ < 0)
        folderFd_ = OpenInstanceFolder(dataFile, folderPath_, failure_);
    if (folderFd_ < 0)
        return InstanceResult::Failed;

    const std::string lockPath = folderPath_ + "/" + kLockName;
    // O_NONBLOCK: a FIFO in its place must not hang the start.
    int fd =
        openat(folderFd_, kLockName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        failure_ = errno == ELOOP ? "файл блокировки " + lockPath + " — символическая ссылка"
                                  : WithError("не удалось открыть файл блокировки " + lockPath);
        return InstanceResult::Failed;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        failure_ = "файл блокировки " + lockPath + " — не обычный файл этого пользователя";
        close(fd);
        return InstanceResult::Failed;
    }
    int rc;
    do
        rc = flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK)
            return InstanceResult::AlreadyRunning;
        errno = error;
        failure_ = WithError("не удалось заблокировать файл " + lockPath);
        return InstanceResult::Failed;
    }
    lockFd_ = fd;
    return InstanceResult::First;
}

bool InstanceGuard::AskHolderToShow() {
    return lockFd_ < 0 && AskListenerToShow(folderFd_, kShowAnswerTimeoutMs);
}

bool InstanceGuard::WatchShowRequests(std::function<void()> onRequest) {
    if (lockFd_ < 0)
        return false;
    listener_.reset();
    listener_ = ShowRequestListener::Start(folderFd_, std::move(onRequest), failure_);
    return listener_ != nullptr;
}

} // namespace platform_linux
