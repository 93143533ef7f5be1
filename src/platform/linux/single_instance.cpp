// The one-copy-per-user guard: an advisory lock on the file "ddd". Another
// user must not be able to take it first or make us open something else in
// its place, so it lives only in a folder that the user alone can create
// entries in, and nothing on the way is followed as a link.
#include "platform/linux/single_instance.h"

#include "platform/linux/sys_files.h"

#include <cerrno>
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

// Opens path as a folder that is ours and closed to everyone else, or says
// why it is not.
int OpenPrivateFolder(const std::string& path, std::string& why) {
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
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

int OpenInstanceFolder(std::string& path, std::string& why) {
    // The session's runtime folder is the place for a lock, but only when it
    // really is private: a shared or planted one is skipped, not trusted.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') {
        path = runtime;
        int fd = OpenPrivateFolder(path, why);
        if (fd >= 0)
            return fd;
    }
    path = XdgBaseDir("XDG_CACHE_HOME", ".cache") + "/taviro";
    if (!MakePrivateDirs(DirName(path))) {
        why = WithError("не удалось создать папку " + DirName(path));
        return -1;
    }
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        why = WithError("не удалось создать папку " + path);
        return -1;
    }
    return OpenPrivateFolder(path, why);
}

InstanceGuard::~InstanceGuard() {
    listener_.reset();
    // A held lock file stays open on purpose: the guard must last as long
    // as the process, past this object.
    if (lockFd_ < 0 && folderFd_ >= 0)
        close(folderFd_);
}

InstanceResult InstanceGuard::Acquire() {
    if (lockFd_ >= 0)
        return InstanceResult::First;
    failure_.clear();
    if (folderFd_ < 0)
        folderFd_ = OpenInstanceFolder(folderPath_, failure_);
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
