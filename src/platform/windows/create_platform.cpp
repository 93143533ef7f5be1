// The Windows build's platform.
#include "platform/create_platform.h"

#include "platform/windows/windows_platform.h"

std::unique_ptr<Platform> CreatePlatform() {
    return std::make_unique<WindowsPlatform>();
}
