// A request to end the program from outside, as the system sends one: a
// SIGTERM on Linux, a close message to the program's listening window on
// Windows (what taskkill sends). It arrives through the event loop, as the
// real one does.
#pragma once

void PostQuitRequest();
