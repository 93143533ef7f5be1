// The program's StatusNotifierItem. The item lives under its own well-known
// name (or the connection's unique name when that is taken) at
// /StatusNotifierItem, its menu at /MenuBar. A watcher knows items only from
// their registration, so the item registers with every new watcher owner:
// a panel started after the program, or restarted, shows it as well.
#include "tray/gui/dbus/status_notifier_item.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QGuiApplication>

#include "app/log.h"

namespace {
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kItemPath = QStringLiteral("/StatusNotifierItem");
const QString kMenuPath = QStringLiteral("/MenuBar");
} // namespace

StatusNotifierItem::StatusNotifierItem(const QDBusConnection& bus, const QString& id,
                                       const QString& title, QObject* parent)
    : TrayHost(parent), bus_(bus), id_(id), title_(title),
      watcher_(kWatcherService, bus, QDBusServiceWatcher::WatchForOwnerChange) {
    RegisterTrayDbusTypes();
    adaptor_ = new StatusNotifierItemAdaptor(this);
    new DbusMenuAdaptor(&menu_);
    // Watching first, asking second: a watcher that comes in between is
    // heard either way.
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &StatusNotifierItem::OnWatcherOwnerChanged);
    if (!bus_.isConnected())
        return;
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        bus_.connect(kWatcherService, kWatcherPath, kWatcherService, QLatin1String(signal), this,
                     SLOT(OnHostsChanged()));
    const QDBusReply<QString> owner = bus_.interface()->serviceOwner(kWatcherService);
    if (owner.isValid())
        watcherOwner_ = owner.value();
    hostRegistered_ = WatcherPresent() && TrayOnBus(bus_);
}

StatusNotifierItem::~StatusNotifierItem() {
    Hide();
}

namespace {
QDBusMessage HostQuestion() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    return get;
}

bool HostAnswer(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().first().value<QDBusVariant>().variant().toBool();
}
} // namespace

bool StatusNotifierItem::TrayOnBus(const QDBusConnection& bus) {
    if (!bus.isConnected())
        return false;
    const QDBusReply<bool> registered = bus.interface()->isServiceRegistered(kWatcherService);
    return registered.isValid() && registered.value() && HostAnswer(bus.call(HostQuestion()));
}

bool StatusNotifierItem::IsAvailable() const {
    return WatcherPresent() && hostRegistered_;
}

void StatusNotifierItem::AskForHost() {
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(HostQuestion()), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, owner = watcherOwner_](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                if (owner != watcherOwner_)
                    return; // a newer watcher is asked already
                hostRegistered_ = HostAnswer(done->reply());
                emit TrayChanged();
            });
}

void StatusNotifierItem::OnHostsChanged() {
    if (!WatcherPresent())
        return;
    // A tray that joins just after the item registered may have missed it,
    // inside its own start-up: the item is told again, which a tray that
    // has it already takes as the same item.
    if (wanted_ && onBus_)
        RegisterWithWatcher();
    AskForHost();
}

void StatusNotifierItem::Show() {
    wanted_ = true;
    if (!bus_.isConnected())
        return;
    if (!onBus_) {
        bus_.registerObject(kItemPath, this, QDBusConnection::ExportAdaptors);
        bus_.registerObject(kMenuPath, &menu_, QDBusConnection::ExportAdaptors);
        serviceName_ = QStringLiteral("org.kde.StatusNotifierItem-%1-1")
                           .arg(QCoreApplication::applicationPid());
        if (!bus_.registerService(serviceName_))
            serviceName_ = bus_.baseService();
        onBus_ = true;
    }
    if (!watcherOwner_.isEmpty() && registeredWith_ != watcherOwner_)
        RegisterWithWatcher();
}

void StatusNotifierItem::Hide() {
    wanted_ = false;
    if (!onBus_)
        return;
    // Hosts drop an item when its name goes.
    if (serviceName_ != bus_.baseService())
        bus_.unregisterService(serviceName_);
    bus_.unregisterObject(kMenuPath);
    bus_.unregisterObject(kItemPath);
    onBus_ = false;
    registeredWith_.clear();
}

void StatusNotifierItem::RegisterWithWatcher() {
    registeredWith_ = watcherOwner_;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kWatcherService, kWatcherPath, kWatcherService,
                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceName_;
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, owner = watcherOwner_](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                if (!done->isError())
                    return;
                qCWarning(lcTaviro).noquote()
                    << "the tray watcher did not take the icon:" << done->error().message();
                // Tried again when the watcher next changes hands or the
                // icon is shown again.
                if (registeredWith_ == owner)
                    registeredWith_.clear();
            });
}

void StatusNotifierItem::OnWatcherOwnerChanged(const QString&, const QString&,
                                               const QString& newOwner) {
    watcherOwner_ = newOwner;
    registeredWith_.clear();
    hostRegistered_ = false;
    if (newOwner.isEmpty()) {
        emit TrayChanged();
        return;
    }
    if (wanted_ && onBus_)
        RegisterWithWatcher();
    AskForHost();
}

void StatusNotifierItem::Notify(const QString& title, const QString& text) {
    if (!bus_.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Application, no notice replaced, no icon, summary, body, no actions,
    // no hints, the server's own timeout.
    call << QCoreApplication::applicationName() << 0u << QString() << title << text << QStringList()
         << QVariantMap() << -1;
    bus_.asyncCall(call);
}

void StatusNotifierItem::SetIcon(const QIcon& icon) {
    // The window sets the icon on every refresh; the same icon is not
    // converted again.
    if (!pixmaps_.isEmpty() && icon.cacheKey() == iconKey_)
        return;
    iconKey_ = icon.cacheKey();
    QList<IconPixmap> pixmaps = IconPixmaps(icon);
    if (pixmaps == pixmaps_)
        return;
    pixmaps_ = std::move(pixmaps);
    if (onBus_)
        emit adaptor_->NewIcon();
}

void StatusNotifierItem::SetToolTip(const QString& text) {
    if (text == toolTip_)
        return;
    toolTip_ = text;
    if (onBus_)
        emit adaptor_->NewToolTip();
}

void StatusNotifierItem::SetMenu(QMenu* menu) {
    menu_.SetMenu(menu);
}

SniToolTip StatusNotifierItem::ToolTip() const {
    // Hosts show the title in bold above the description: the first line
    // (the active user) is the title, the figures below it the description.
    SniToolTip tip;
    const qsizetype lineEnd = toolTip_.indexOf(u'\n');
    tip.Title = lineEnd < 0 ? toolTip_ : toolTip_.left(lineEnd);
    tip.Description = lineEnd < 0 ? QString() : toolTip_.mid(lineEnd + 1);
    return tip;
}

void StatusNotifierItem::Activate() {
    // From the loop, after the host has its answer: the window's handlers
    // may open boxes that wait.
    QMetaObject::invokeMethod(
        this, [this] { emit LeftPressed(); }, Qt::QueuedConnection);
}

void StatusNotifierItem::ContextMenu(int x, int y) {
    // Hosts that read Menu draw the menu themselves; the few that ask the
    // item instead get the program's own menu where a program may place a
    // menu on the screen. Elsewhere (Wayland) it would open at a place of
    // the window system's choosing, away from the tray: nothing opens.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const QPoint at = (x == 0 && y == 0) ? QCursor::pos() : QPoint(x, y);
    QMetaObject::invokeMethod(
        this, [this, at] { emit RightPressed(at); }, Qt::QueuedConnection);
}

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(StatusNotifierItem* item)
    : QDBusAbstractAdaptor(item), item_(*item) {}

QDBusObjectPath StatusNotifierItemAdaptor::Menu() const {
    return QDBusObjectPath(kMenuPath);
}

void StatusNotifierItemAdaptor::Activate(int, int) {
    item_.Activate();
}

void StatusNotifierItemAdaptor::ContextMenu(int x, int y) {
    item_.ContextMenu(x, y);
}

// The middle button and the wheel do nothing, as on the X11 tray.
void StatusNotifierItemAdaptor::SecondaryActivate(int, int) {}
void StatusNotifierItemAdaptor::Scroll(int, const QString&) {}
