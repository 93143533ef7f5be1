// The process snapshot (tool help) and the kill command.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <vector>

namespace platform_windows {

/// All processes in the snapshot's order; the name is the executable's file
/// name as the snapshot gives it (wide form, so Cyrillic names survive).
/// False when no snapshot could be taken.
bool ReadProcessSnapshot(std::vector<ProcessEntry>& out);

/// Ends the process at once with exit code 1. Our own process is asked to
/// end instead: WM_QUIT goes to ownLoopThread, whose message loop then
/// returns and runs the program's normal shutdown. False when the process
/// cannot be opened for termination, refuses it, or is gone.
bool TerminateProcessById(std::uint32_t pid, std::uint32_t ownLoopThread);

} // namespace platform_windows
