// A new file that other users' programs may read: the figures are written
// for a collector that runs under an account of its own.
#pragma once

#include <string>

#include "store/file_ops.h"

namespace metricsfile {

/// Creates a new file at `path` for writing, readable by everyone (POSIX:
/// mode 0644; Windows: the folder's inherited access). Exists when anything,
/// a link too, has the name.
fileops::Status CreateShared(const std::string& path, fileops::OpenFile& out);

} // namespace metricsfile
