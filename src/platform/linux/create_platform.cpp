// The Linux build's platform.
#include "platform/create_platform.h"

#include "platform/linux/linux_platform.h"

std::unique_ptr<Platform> CreatePlatform() {
    return std::make_unique<LinuxPlatform>();
}
