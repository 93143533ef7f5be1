// A new file readable by everyone, on POSIX systems.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "metrics/shared_file.h"

namespace metricsfile {

fileops::Status CreateShared(const std::string& path, fileops::OpenFile& out) {
    constexpr mode_t kReadableByAll = 0644;
    int fd = -1;
    do
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  kReadableByAll);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        switch (errno) {
        case EEXIST:
        case ELOOP:
            return fileops::Status::Exists;
        case ENOENT:
        case ENOTDIR:
            return fileops::Status::Missing;
        case EACCES:
        case EPERM:
        case EROFS:
            return fileops::Status::Denied;
        case ENOSPC:
        case EDQUOT:
            return fileops::Status::NoSpace;
        default:
            return fileops::Status::Failed;
        }
    }
    out = fileops::OpenFile(fd);
    // A restrictive umask would keep the collector out, which is the whole
    // point of the file.
    if (fchmod(fd, kReadableByAll) != 0)
        return fileops::Status::Failed;
    return fileops::Status::Ok;
}

} // namespace metricsfile
