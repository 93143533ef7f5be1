// The one-copy-per-user guard: an advisory lock on the file "ddd".
#include "platform/linux/single_instance.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform_linux {
namespace {

constexpr const char* kLockName = "ddd";

bool IsDir(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// In a shared temp folder another user could have made our folder first,
// or put a link there: only a real folder of ours, closed to others, will do.
bool IsPrivateDirOfOurs(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 077) == 0;
}

} // namespace

std::string InstanceLockPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsDir(runtime))
        return std::string(runtime) + "/" + kLockName;

    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && tmp[0] == '/' ? tmp : "/tmp";
    std::string folder = base + "/taviro-" + std::to_string(geteuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    if (!IsPrivateDirOfOurs(folder))
        return {};
    return folder + "/" + kLockName;
}

InstanceResult AcquireInstanceLock(int& heldFd) {
    std::string path = InstanceLockPath();
    if (path.empty())
        return InstanceResult::Failed;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return InstanceResult::Failed;
    int rc;
    do
        rc = flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? InstanceResult::AlreadyRunning : InstanceResult::Failed;
    }
    heldFd = fd;
    return InstanceResult::First;
}

} // namespace platform_linux
