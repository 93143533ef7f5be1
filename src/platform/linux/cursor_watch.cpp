// The user's activity under X11: the pointer's position, looked at now and
// then while an alarm waits for the user.
#include "platform/linux/activity_sources.h"

#include <QCursor>
#include <QPoint>
#include <QTimer>

namespace platform_linux {
namespace {

// Often enough that a move and a return are rarely missed, rare enough to
// cost nothing.
constexpr int kPollMs = 500;

class CursorWatch final : public ActivitySourceWatch {
public:
    explicit CursorWatch(ActivityCallback onActive)
        : onActive_(std::move(onActive)), last_(QCursor::pos()) {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Look(); });
        timer_.start(kPollMs);
    }
    ActivitySource Source() const override { return ActivitySource::Cursor; }

private:
    void Look() {
        const QPoint now = QCursor::pos();
        if (now == last_)
            return;
        last_ = now;
        onActive_();
    }

    ActivityCallback onActive_;
    QPoint last_;
    QTimer timer_;
};

} // namespace

std::unique_ptr<ActivitySourceWatch> StartCursorWatch(ActivityCallback onActive) {
    return std::make_unique<CursorWatch>(std::move(onActive));
}

} // namespace platform_linux
