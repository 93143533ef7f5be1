// The tray icon of the system this build is for; CMake links one definition.
#pragma once

#include <memory>

#include "tray/gui/tray_host.h"

/// Called once, after the application object exists.
std::unique_ptr<TrayHost> CreateTrayHost();
