// A QMenu as the item tree a tray host draws for it: every action an item
// with the properties hosts read (label with "_" marking the shortcut letter,
// enabled, visible, separator, check mark or radio state, submenu), defaults
// left out. Item 0 is the menu itself. Each action keeps its id for as long
// as it lives, so a host's click reaches the action it saw.
#pragma once

#include <QAction>
#include <QList>
#include <QMenu>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct MenuNode {
    int Id = 0;
    QVariantMap Properties;
    QList<MenuNode> Children;
};

/// The action's id, given now if it has none.
int MenuIdOf(QAction& action);
/// The action with this id in the menu or its submenus, or null.
QAction* FindMenuAction(const QMenu& menu, int id);

/// A Qt menu text in the hosts' form: "&x" -> "_x", "&&" -> "&", "_" -> "__".
QString MenuLabel(const QString& qtText);

/// The action's properties, without those at their default.
QVariantMap MenuItemPropertiesOf(const QAction& action);

/// The menu and its submenus as items; the root has id 0.
MenuNode BuildMenuLayout(const QMenu& menu);

/// The item with this id, or null.
const MenuNode* FindMenuNode(const MenuNode& root, int id);

/// The same items in the same places in both trees (properties aside).
bool SameMenuStructure(const MenuNode& a, const MenuNode& b);

/// What changed between two trees of the same structure: per item the
/// properties now set or changed, and those gone back to their default.
struct MenuPropertyChanges {
    QList<QPair<int, QVariantMap>> Updated;
    QList<QPair<int, QStringList>> Removed;
    bool IsEmpty() const { return Updated.isEmpty() && Removed.isEmpty(); }
};
MenuPropertyChanges CompareMenuProperties(const MenuNode& before, const MenuNode& after);

/// The tree cut to `depth` levels below its root (-1: all) with only the
/// named properties (empty: all).
MenuNode TrimMenuNode(const MenuNode& node, int depth, const QStringList& names);

/// The properties, only those named (empty: all).
QVariantMap FilterMenuProperties(const QVariantMap& properties, const QStringList& names);
