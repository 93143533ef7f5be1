// Runs the Qt event loop until a condition holds, for tests that wait on
// answers from another process (a bus service, a compositor).
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>

/// Runs the event loop until done() holds; false after a generous deadline
/// (a wait for an answer, never a measure of speed).
inline bool WaitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(30000);
    QTimer wake;
    wake.start(20);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
