// SIGTERM, SIGINT and SIGHUP through a self-pipe read by a socket notifier.
// Only write() runs in the signal handler.
#include "app/quit_signals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Carries termination signals out of the signal handler through a process-wide socket pair: the
// handler writes to end 0, and a notifier on end 1 emits Received from the event loop. The
// constructor readies the pair and notifier before installing handlers, so an early signal has
// somewhere to go and waits there until Start.
int g_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnQuitSignal(int) {
    // write() may change errno, which the interrupted code could be about to read.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

} // namespace

struct QuitSignals::Listener {
    QSocketNotifier* Notifier = nullptr;
    bool Installed = false;
};

QuitSignals::QuitSignals(QObject* parent) : QObject(parent), listener_(new Listener) {
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0)
        return;
    ::fcntl(g_pipe[0], F_SETFL, ::fcntl(g_pipe[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(g_pipe[1], F_SETFL, ::fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
    auto* notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    notifier->setEnabled(false);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        // The read end is non-blocking, so the loop stops once the socket is empty; several
        // waiting signals give one Received.
        while (::read(g_pipe[1], buffer, sizeof buffer) > 0) {
        }
        emit Received();
    });
    listener_->Notifier = notifier;

    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    listener_->Installed = true;
    for (int sig : kSignals)
        if (::sigaction(sig, &action, nullptr) != 0)
            listener_->Installed = false;
}

// Default handling returns, but the pair stays open and a later instance reuses it.
QuitSignals::~QuitSignals() {
    for (int sig : kSignals)
        ::signal(sig, SIG_DFL);
}

bool QuitSignals::IsInstalled() const {
    return listener_->Installed;
}

void QuitSignals::Start() {
    if (listener_->Notifier)
        listener_->Notifier->setEnabled(true);
}
