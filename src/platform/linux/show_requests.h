// The show-window channel between two starts of the program: a local stream
// socket inside the guard's private folder. A connection carries no data in
// either direction but one answer byte, so whoever connects can make the
// program do nothing but show its window.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace platform_linux {

/// The socket's name in the guard's folder.
inline constexpr const char* kShowSocketName = "taviro-show";

/// How long a second start waits for the running copy's answer.
inline constexpr int kShowAnswerTimeoutMs = 5000;

class ShowRequestListener {
public:
    /// Listens on kShowSocketName in the open folder folderFd, replacing
    /// whatever an earlier copy left there (the caller holds the guard, so
    /// no live copy uses it). Needs a Qt event loop in the calling thread;
    /// onRequest runs there once per batch of requests from the same user.
    /// Nothing (why saying what failed) when the socket cannot be opened.
    static std::unique_ptr<ShowRequestListener> Start(int folderFd, std::function<void()> onRequest,
                                                      std::string& why);
    ~ShowRequestListener();
    ShowRequestListener(const ShowRequestListener&) = delete;
    ShowRequestListener& operator=(const ShowRequestListener&) = delete;

private:
    ShowRequestListener(int folderFd, int socketFd, std::function<void()> onRequest);
    void AcceptPending();

    int folderFd_;
    int socketFd_;
    std::function<void()> onRequest_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

/// Connects to the listener in folderFd and waits up to timeoutMs for its
/// answer. True when a copy of the same user answered.
bool AskListenerToShow(int folderFd, int timeoutMs);

} // namespace platform_linux
