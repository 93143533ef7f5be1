// The machine's local clock on Windows: the system's own local time, with
// the time zone and daylight rules the user set there.
#include "store/clock.h"

#include <windows.h>

LocalDateTime SystemClock::Now() const {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}
