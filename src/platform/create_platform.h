// The platform layer of the system this build is for; CMake links one
// definition (linux/ or windows/).
#pragma once

#include "platform/platform.h"

#include <memory>

/// Called once, on the main (window) thread, before the application's entry logic.
std::unique_ptr<Platform> CreatePlatform();
