// The tray menu over D-Bus. What hosts were last told is kept as a tree;
// any change of the menu's actions is compared against it once the program
// is back in its loop, and the hosts get either a new layout (items added,
// removed or moved) or just the properties that changed.
#include "tray/gui/dbus/dbus_menu.h"

#include <QActionEvent>
#include <QDBusError>
#include <QGuiApplication>

// Mirrors one QMenu tree to D-Bus hosts and carries their events back to its actions. Action
// events from the watched menus start a zero-interval timer; Refresh then rebuilds the tree,
// compares it with the published one and emits the matching signal. Queries are answered from the
// published tree after any waiting refresh, while clicks and openings look up the live action by
// the same id. The adaptor at the end forwards the signals and turns unknown ids into D-Bus errors
// or id lists.
DbusMenu::DbusMenu(QObject* parent) : QObject(parent) {
    refreshSoon_.setSingleShot(true);
    refreshSoon_.setInterval(0);
    connect(&refreshSoon_, &QTimer::timeout, this, &DbusMenu::Refresh);
    published_ = MenuNode{};
}

void DbusMenu::SetMenu(QMenu* menu) {
    menu_ = menu;
    published_ = menu ? BuildMenuLayout(*menu) : MenuNode{};
    if (menu)
        WatchMenus(menu);
    // The new tree is in place before the signal, so a host that asks at once gets it. Parent 0 is
    // the root: the whole layout is to be fetched again.
    emit LayoutUpdated(++revision_, 0);
}

// Action events go to the menu that holds the action, so each submenu needs the filter too.
void DbusMenu::WatchMenus(QMenu* menu) {
    // Installing twice moves the filter to the front; it runs once either way.
    menu->installEventFilter(this);
    for (QAction* action : menu->actions())
        if (QMenu* sub = action->menu())
            WatchMenus(sub);
}

bool DbusMenu::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ActionAdded:
    case QEvent::ActionRemoved:
    case QEvent::ActionChanged:
        // Starting a running timer only restarts it, so a burst of changes in one turn of the loop
        // costs one comparison.
        refreshSoon_.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Returns true when hosts were sent a signal. It is also called directly, hence the stop: the
// waiting run would only compare again.
bool DbusMenu::Refresh() {
    refreshSoon_.stop();
    const MenuNode now = menu_ ? BuildMenuLayout(*menu_) : MenuNode{};
    if (!SameMenuStructure(published_, now)) {
        published_ = now;
        // New items may bring submenus that have no filter yet.
        if (menu_)
            WatchMenus(menu_);
        emit LayoutUpdated(++revision_, 0);
        return true;
    }
    // Compared before the published tree is overwritten, since the difference needs the old
    // values. An action event that alters nothing in the tree ends here without a signal.
    const MenuPropertyChanges changes = CompareMenuProperties(published_, now);
    published_ = now;
    if (changes.IsEmpty())
        return false;
    QList<MenuItemProperties> updated;
    for (const auto& [id, properties] : changes.Updated)
        updated.append({id, properties});
    QList<MenuItemPropertyNames> removed;
    for (const auto& [id, names] : changes.Removed)
        removed.append({id, names});
    emit ItemsPropertiesUpdated(updated, removed);
    return true;
}

std::optional<uint> DbusMenu::Layout(int parentId, int depth, const QStringList& names,
                                     MenuNode& out) {
    // A change still waiting for the loop is told first, so the revision
    // handed out belongs to the items handed out.
    if (refreshSoon_.isActive())
        Refresh();
    const MenuNode* node = FindMenuNode(published_, parentId);
    if (!node)
        return std::nullopt;
    out = TrimMenuNode(*node, depth, names);
    return revision_;
}

// Unknown ids are left out, so the answer can be shorter than the request.
QList<MenuItemProperties> DbusMenu::GroupProperties(const QList<int>& ids,
                                                    const QStringList& names) {
    if (refreshSoon_.isActive())
        Refresh();
    QList<MenuItemProperties> out;
    for (int id : ids)
        if (const MenuNode* node = FindMenuNode(published_, id))
            out.append({id, FilterMenuProperties(node->Properties, names)});
    return out;
}

std::optional<QVariant> DbusMenu::Property(int id, const QString& name) {
    if (refreshSoon_.isActive())
        Refresh();
    const MenuNode* node = FindMenuNode(published_, id);
    // Checked first because value() gives an invalid variant for an absent name, which must not
    // pass as a found property.
    if (!node || !node->Properties.contains(name))
        return std::nullopt;
    return node->Properties.value(name);
}

QMenu* DbusMenu::MenuOfItem(int id) const {
    if (!menu_)
        return nullptr;
    // The root has no action of its own, so id 0 is answered with the menu itself.
    if (id == 0)
        return menu_;
    const QAction* action = FindMenuAction(*menu_, id);
    return action ? action->menu() : nullptr;
}

// False means only that the id is not published. Other event names, or a click whose action is
// gone, still count as handled.
bool DbusMenu::HandleEvent(int id, const QString& eventId) {
    if (!FindMenuNode(published_, id))
        return false;
    if (eventId == QLatin1String("clicked")) {
        // The guarded pointer turns null if the action is deleted before the queued call runs.
        QPointer<QAction> action = menu_ ? FindMenuAction(*menu_, id) : nullptr;
        // Triggered from the loop, after the host has its answer: the action
        // may end the program, which takes this object off the bus.
        QMetaObject::invokeMethod(
            this,
            [action] {
                // Tested when the call runs, not when it is queued, since the action may have been
                // disabled or hidden in between.
                if (action && action->isEnabled() && action->isVisible() && !action->menu())
                    action->trigger();
            },
            Qt::QueuedConnection);
    } else if (eventId == QLatin1String("opened")) {
        // The host draws the menu and the QMenu itself is not shown here, so its signal is emitted
        // by hand for the slots that depend on it.
        if (QMenu* menu = MenuOfItem(id))
            emit menu->aboutToShow();
    } else if (eventId == QLatin1String("closed")) {
        if (QMenu* menu = MenuOfItem(id))
            emit menu->aboutToHide();
    }
    return true;
}

// Slots on aboutToShow may change the items, so the refresh runs at once and its result tells the
// host whether to update. A change that was already waiting counts as well.
std::optional<bool> DbusMenu::PrepareToShow(int id) {
    if (!FindMenuNode(published_, id))
        return std::nullopt;
    if (QMenu* menu = MenuOfItem(id))
        emit menu->aboutToShow();
    return Refresh();
}

// The menu object is also the QObject parent and deletes the adaptor with itself, so the reference
// stays valid.
DbusMenuAdaptor::DbusMenuAdaptor(DbusMenu* menu) : QDBusAbstractAdaptor(menu), menu_(*menu) {
    connect(menu, &DbusMenu::LayoutUpdated, this, &DbusMenuAdaptor::LayoutUpdated);
    connect(menu, &DbusMenu::ItemsPropertiesUpdated, this,
            &DbusMenuAdaptor::ItemsPropertiesUpdated);
}

QString DbusMenuAdaptor::TextDirection() const {
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                                 : QStringLiteral("ltr");
}

uint DbusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                MenuNode& layout) {
    const std::optional<uint> revision =
        menu_.Layout(parentId, recursionDepth, propertyNames, layout);
    if (!revision) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no menu item %1").arg(parentId));
        return 0;
    }
    return *revision;
}

QList<MenuItemProperties> DbusMenuAdaptor::GetGroupProperties(const QList<int>& ids,
                                                              const QStringList& propertyNames) {
    return menu_.GroupProperties(ids, propertyNames);
}

QDBusVariant DbusMenuAdaptor::GetProperty(int id, const QString& name) {
    const std::optional<QVariant> value = menu_.Property(id, name);
    if (!value) {
        sendErrorReply(QDBusError::InvalidArgs,
                       QStringLiteral("menu item %1 has no property %2").arg(id).arg(name));
        // The error is the host's answer. The 0 only fills the return value, as an invalid variant
        // has no D-Bus form.
        return QDBusVariant(QVariant(0));
    }
    return QDBusVariant(*value);
}

void DbusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    if (!menu_.HandleEvent(id, eventId))
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no menu item %1").arg(id));
}

// An unknown id does not stop the rest: with events for 3, 99 and 4, where 99 is unknown, 3 and 4
// are handled and 99 is returned.
QList<int> DbusMenuAdaptor::EventGroup(const QList<MenuEvent>& events) {
    QList<int> idErrors;
    for (const MenuEvent& event : events)
        if (!menu_.HandleEvent(event.Id, event.EventId))
            idErrors.append(event.Id);
    return idErrors;
}

bool DbusMenuAdaptor::AboutToShow(int id) {
    const std::optional<bool> changed = menu_.PrepareToShow(id);
    if (!changed) {
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no menu item %1").arg(id));
        return false;
    }
    return *changed;
}

// A change is credited to the id whose refresh published it. If one is waiting when 3 and 5 are
// asked for, 3 is listed, and 5 only if its own opening changes something more.
QList<int> DbusMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    QList<int> updatesNeeded;
    for (int id : ids) {
        const std::optional<bool> changed = menu_.PrepareToShow(id);
        if (!changed)
            idErrors.append(id);
        else if (*changed)
            updatesNeeded.append(id);
    }
    return updatesNeeded;
}
