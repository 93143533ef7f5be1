// The user's activity from logind: the session's IdleHint, which the desktop
// sets after its own idle delay (often minutes), turning back to false.
#include "platform/linux/activity_sources.h"
#include "platform/linux/dbus_proxies.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <unistd.h>

namespace platform_linux {
namespace {

// Reports the user's return from idleness through a callback. StartLogindIdleWatch opens a system
// bus connection under its own name, lets FindSession choose the object to follow, builds the
// watch and reads the hint once as the starting state. After that, property change signals reach
// Changed, which compares the new hint with the stored one. A failed connection or first read
// gives a null watch.
const QString kConnectionName = QStringLiteral("taviro-activity-logind");
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kIdleHint = QStringLiteral("IdleHint");
constexpr int kCallTimeoutMs = 3000;

class LogindIdleWatch final : public ActivitySourceWatch {
public:
    LogindIdleWatch(const QDBusConnection& bus, const QString& path, const QString& interface,
                    ActivityCallback onActive)
        : onActive_(std::move(onActive)), interface_(interface), properties_(kService, path, bus) {
        properties_.setTimeout(kCallTimeoutMs);
        // Subscribed before ReadHint runs, so a change that falls between the first read and the
        // first signal is not missed.
        QObject::connect(&properties_, &PropertiesProxy::PropertiesChanged, &properties_,
                         [this](const QString& iface, const QVariantMap& changed,
                                const QStringList&) { Changed(iface, changed); });
    }
    ~LogindIdleWatch() override { QDBusConnection::disconnectFromBus(kConnectionName); }
    ActivitySource Source() const override { return ActivitySource::LogindIdleHint; }

    bool ReadHint() {
        QDBusReply<QDBusVariant> reply =
            properties_.call(QStringLiteral("Get"), interface_, kIdleHint);
        if (!reply.isValid())
            return false;
        // With the user already idle here, the first false that a signal brings counts as
        // activity.
        idle_ = reply.value().variant().toBool();
        return true;
    }

private:
    void Changed(const QString& iface, const QVariantMap& changed) {
        const auto hint = changed.find(kIdleHint);
        if (iface != interface_ || hint == changed.end())
            return;
        const bool wasIdle = idle_;
        idle_ = hint->toBool();
        // Only the step from true to false counts: hints of true, false, false call back once, and
        // going idle calls nothing.
        if (wasIdle && !idle_)
            onActive_();
    }

    ActivityCallback onActive_;
    QString interface_;
    PropertiesProxy properties_;
    bool idle_ = false;
};

// This process's own session; all sessions together (the manager's hint)
// when the program runs outside one.
void FindSession(const QDBusConnection& bus, QString& path, QString& interface) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kManagerPath, kManagerInterface,
                                                       QStringLiteral("GetSessionByPID"));
    // The method takes an unsigned 32-bit id; a plain pid_t would go out as a signed one and not
    // match its signature.
    call << static_cast<uint>(getpid());
    QDBusReply<QDBusObjectPath> session = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (session.isValid()) {
        path = session.value().path();
        interface = kSessionInterface;
    } else {
        path = kManagerPath;
        interface = kManagerInterface;
    }
}

} // namespace

std::unique_ptr<ActivitySourceWatch> StartLogindIdleWatch(ActivityCallback onActive) {
    QDBusConnection bus =
        QDBusConnection::connectToBus(QDBusConnection::SystemBus, kConnectionName);
    if (!bus.isConnected()) {
        // Qt keeps even a failed connection under its name; removing it lets a later start connect
        // afresh.
        QDBusConnection::disconnectFromBus(kConnectionName);
        return nullptr;
    }
    QString path;
    QString interface;
    FindSession(bus, path, interface);
    auto watch = std::make_unique<LogindIdleWatch>(bus, path, interface, std::move(onActive));
    // The watch destroyed on this return disconnects the named connection in its destructor.
    if (!watch->ReadHint())
        return nullptr;
    return watch;
}

} // namespace platform_linux
