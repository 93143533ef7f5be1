// A new file readable as its folder allows, on Windows.
#include <windows.h>

#include "metrics/shared_file.h"

namespace metricsfile {

namespace {

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        wide.data(), size);
    return wide;
}

} // namespace

fileops::Status CreateShared(const std::string& path, fileops::OpenFile& out) {
    const std::wstring wide = Wide(path);
    if (wide.empty())
        return fileops::Status::Missing;
    // No security attributes: the file takes the folder's inherited access,
    // so a collector service allowed into the folder can read it.
    HANDLE h =
        CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        switch (GetLastError()) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return fileops::Status::Exists;
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
            return fileops::Status::Missing;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return fileops::Status::Denied;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return fileops::Status::NoSpace;
        default:
            return fileops::Status::Failed;
        }
    }
    out = fileops::OpenFile(reinterpret_cast<std::intptr_t>(h));
    return fileops::Status::Ok;
}

} // namespace metricsfile
