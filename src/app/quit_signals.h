// Requests to end the program from outside, turned into one Qt signal so
// that they run the normal shutdown on the window thread instead of killing
// the process mid-write. On Linux these are SIGTERM, SIGINT and SIGHUP
// (quit_signals_posix.cpp); on Windows the end of the session and a close
// request such as taskkill's (quit_signals_windows.cpp). CMake builds the
// one file that fits the target system.
#pragma once

#include <QObject>
#include <memory>

class QuitSignals : public QObject {
    Q_OBJECT
public:
    /// Starts listening; a request waits until Start().
    explicit QuitSignals(QObject* parent = nullptr);
    /// Stops listening.
    ~QuitSignals() override;

    /// False when the requests cannot be heard on this system.
    bool IsInstalled() const;
    /// From now on (once an event loop runs) requests emit Received,
    /// including those that arrived before.
    void Start();

signals:
    void Received();

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
};
