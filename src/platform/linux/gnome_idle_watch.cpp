// The user's activity from GNOME's idle monitor: a "user active" watch fires
// once at the next input, and is placed again after each firing.
#include "platform/linux/activity_sources.h"
#include "platform/linux/dbus_proxies.h"

#include <QDBusReply>

namespace platform_linux {
namespace {

const QString kConnectionName = QStringLiteral("taviro-activity-gnome");
constexpr int kCallTimeoutMs = 3000;

class GnomeIdleWatch final : public ActivitySourceWatch {
public:
    GnomeIdleWatch(const QDBusConnection& bus, ActivityCallback onActive)
        : onActive_(std::move(onActive)), monitor_(bus) {
        monitor_.setTimeout(kCallTimeoutMs);
        QObject::connect(&monitor_, &MutterIdleMonitorProxy::WatchFired, &monitor_,
                         [this](uint id) { Fired(id); });
    }
    ~GnomeIdleWatch() override {
        // The monitor drops the watches of a connection that closes.
        QDBusConnection::disconnectFromBus(kConnectionName);
    }
    ActivitySource Source() const override { return ActivitySource::GnomeIdleMonitor; }

    bool PlaceWatch() {
        QDBusReply<uint> reply = monitor_.call(QStringLiteral("AddUserActiveWatch"));
        if (!reply.isValid())
            return false;
        watchId_ = reply.value();
        return true;
    }

private:
    void Fired(uint id) {
        if (id != watchId_)
            return;
        PlaceWatch();
        onActive_();
    }

    ActivityCallback onActive_;
    MutterIdleMonitorProxy monitor_;
    uint watchId_ = 0;
};

} // namespace

std::unique_ptr<ActivitySourceWatch> StartGnomeIdleWatch(ActivityCallback onActive) {
    QDBusConnection bus = ConnectSessionBus(kConnectionName);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(kConnectionName);
        return nullptr;
    }
    auto watch = std::make_unique<GnomeIdleWatch>(bus, std::move(onActive));
    if (!watch->PlaceWatch())
        return nullptr;
    return watch;
}

} // namespace platform_linux
