// SIGTERM, SIGINT and SIGHUP turned into a Qt signal (a self-pipe read by a
// socket notifier), so that a termination request runs the normal shutdown
// on the window thread instead of killing the process mid-write.
#pragma once

#include <QObject>

class QSocketNotifier;

class QuitSignals : public QObject {
    Q_OBJECT
public:
    /// Installs the handlers; a request waits in the pipe until Start().
    explicit QuitSignals(QObject* parent = nullptr);
    /// Restores the default handlers.
    ~QuitSignals() override;

    /// False when the pipe or the handlers could not be set up.
    bool IsInstalled() const { return installed_; }
    /// From now on (once an event loop runs) requests emit Received,
    /// including those that arrived before.
    void Start();

signals:
    void Received();

private:
    void OnReadable();

    QSocketNotifier* notifier_ = nullptr;
    bool installed_ = false;
};
