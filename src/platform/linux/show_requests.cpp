// The show-window channel between two starts of the program.
#include "platform/linux/show_requests.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform_linux {
namespace {

constexpr char kAnswer = 'y';
// A listener that ran out of descriptors leaves the connection queued, and
// the notifier would fire again at once: it rests this long instead.
constexpr int kRetryAfterMs = 1000;

// The socket is reached through the folder already opened and checked, not
// through its path again, so a folder swapped in meanwhile is never used.
bool AddressIn(int folderFd, sockaddr_un& address, socklen_t& length) {
    std::string path =
        "/proc/self/fd/" + std::to_string(folderFd) + "/" + std::string(kShowSocketName);
    if (path.size() >= sizeof address.sun_path)
        return false;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return true;
}

bool PeerIsUs(int fd) {
    ucred cred{};
    socklen_t length = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 && cred.uid == geteuid();
}

std::string ErrorText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

std::unique_ptr<ShowRequestListener>
ShowRequestListener::Start(int folderFd, std::function<void()> onRequest, std::string& why) {
    if (!QCoreApplication::instance()) {
        why = "нет цикла событий для запросов показа окна";
        return nullptr;
    }
    sockaddr_un address{};
    socklen_t length = 0;
    if (!AddressIn(folderFd, address, length)) {
        why = "слишком длинный путь к сокету показа окна";
        return nullptr;
    }
    if (unlinkat(folderFd, kShowSocketName, 0) != 0 && errno != ENOENT) {
        why = ErrorText("не удалось убрать старый сокет показа окна");
        return nullptr;
    }
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = ErrorText("не удалось создать сокет показа окна");
        return nullptr;
    }
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || listen(fd, 8) != 0) {
        why = ErrorText("не удалось открыть сокет показа окна");
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<ShowRequestListener>(
        new ShowRequestListener(folderFd, fd, std::move(onRequest)));
}

ShowRequestListener::ShowRequestListener(int folderFd, int socketFd,
                                         std::function<void()> onRequest)
    : folderFd_(folderFd), socketFd_(socketFd), onRequest_(std::move(onRequest)),
      notifier_(std::make_unique<QSocketNotifier>(socketFd, QSocketNotifier::Read)) {
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { AcceptPending(); });
}

ShowRequestListener::~ShowRequestListener() {
    notifier_.reset();
    close(socketFd_);
    // The guard is held until the process ends, so the name is still ours.
    unlinkat(folderFd_, kShowSocketName, 0);
}

void ShowRequestListener::AcceptPending() {
    int requests = 0;
    for (;;) {
        int client = accept4(socketFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                notifier_->setEnabled(false);
                QTimer::singleShot(kRetryAfterMs, notifier_.get(),
                                   [this] { notifier_->setEnabled(true); });
            }
            break;
        }
        // The folder already keeps others out; the check holds even where
        // it was opened up by hand. Nothing is read from the caller.
        if (PeerIsUs(client)) {
            (void)!send(client, &kAnswer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            ++requests;
        }
        close(client);
    }
    if (requests > 0 && onRequest_)
        onRequest_();
}

bool AskListenerToShow(int folderFd, int timeoutMs) {
    sockaddr_un address{};
    socklen_t length = 0;
    if (folderFd < 0 || !AddressIn(folderFd, address, length))
        return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool answered = false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && PeerIsUs(fd)) {
        pollfd wait{fd, POLLIN, 0};
        int ready;
        do
            ready = poll(&wait, 1, timeoutMs);
        while (ready < 0 && errno == EINTR);
        char answer = 0;
        answered = ready == 1 && recv(fd, &answer, 1, 0) == 1 && answer == kAnswer;
    }
    close(fd);
    return answered;
}

} // namespace platform_linux
