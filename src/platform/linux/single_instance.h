// The one-copy-per-user guard: an advisory lock on the file "ddd".
#pragma once

#include "platform/platform.h"

#include <string>

namespace platform_linux {

/// The lock file: $XDG_RUNTIME_DIR/ddd, or when that is not set to an
/// existing folder, <temp folder>/taviro-<uid>/ddd. Empty when the
/// per-user temp folder cannot be made or is not safely ours.
std::string InstanceLockPath();

/// Takes the lock without waiting. On First, heldFd is the open lock file;
/// it must stay open for the life of the process (the kernel drops the lock
/// when the process ends, crash or not).
InstanceResult AcquireInstanceLock(int& heldFd);

} // namespace platform_linux
