// A SIGTERM to this process.
#include "support/quit_request.h"

#include <csignal>

void PostQuitRequest() {
    std::raise(SIGTERM);
}
