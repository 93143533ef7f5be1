// The self-pipe behind QuitSignals. Only write() runs in the signal handler.
#include "app/quit_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Turns termination signals into the Qt signal Received by way of a socket pair shared by the
// whole process. The handler writes a byte to end 0, and a notifier on end 1 wakes the event loop,
// where ordinary code may run. Until Start enables the notifier, bytes wait in the socket.
int g_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnQuitSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // Both ends are non-blocking, so a full socket cannot hang the handler; the bytes already
    // waiting are enough to wake the reader.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    ::fcntl(g_pipe[0], F_SETFL, ::fcntl(g_pipe[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(g_pipe[1], F_SETFL, ::fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    notifier_->setEnabled(false);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::OnReadable);

    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    installed_ = true;
    for (int sig : kSignals)
        if (::sigaction(sig, &action, nullptr) != 0)
            installed_ = false;
}

QuitSignals::~QuitSignals() {
    for (int sig : kSignals)
        ::signal(sig, SIG_DFL);
}

void QuitSignals::Start() {
    if (notifier_)
        notifier_->setEnabled(true);
}

void QuitSignals::OnReadable() {
    char buffer[16];
    // Draining everything merges a burst of signals into one Received.
    while (::read(g_pipe[1], buffer, sizeof buffer) > 0) {
    }
    emit Received();
}
