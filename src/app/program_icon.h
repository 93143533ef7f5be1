// The program's own icon (a green digital clock face on black), from the
// resources.
#pragma once

#include <QIcon>

QIcon ProgramIcon();
