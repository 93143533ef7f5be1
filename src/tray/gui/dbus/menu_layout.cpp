// QMenu -> the tree of items a tray host draws. The id rides on the action
// itself as a dynamic property: a deleted action takes its id with it, and an
// action made later at the same address gets a new one.
#include "tray/gui/dbus/menu_layout.h"

#include <QActionGroup>

namespace {
// Turns a live QMenu into a tree of plain items and answers questions about such trees.
// BuildMenuLayout walks the actions, numbering each and collecting its properties; FindMenuAction
// goes back from a number to the live action. CompareMenuProperties pairs items by position, so
// SameMenuStructure has to hold for the two trees first. The ids rest on a property of each action
// and one unlocked counter, so this belongs on the GUI thread, like the menus themselves.
const char* const kIdProperty = "_taviro_menu_id";
// One count for the process: ids stay unique whichever exporter handed them out.
int lastMenuId = 0;
} // namespace

// Ids start at 1, because the counter is raised before use, which leaves 0 to the root. A missing
// property fails the conversion and so leads to a new id.
int MenuIdOf(QAction& action) {
    bool ok = false;
    const int id = action.property(kIdProperty).toInt(&ok);
    if (ok && id > 0)
        return id;
    action.setProperty(kIdProperty, ++lastMenuId);
    return lastMenuId;
}

// Searches depth first and hands out no ids, so it finds only actions that MenuIdOf has already
// numbered.
QAction* FindMenuAction(const QMenu& menu, int id) {
    for (QAction* action : menu.actions()) {
        bool ok = false;
        // An action without an id converts to 0 with ok false; without the ok test, a search for 0
        // would return it.
        if (action->property(kIdProperty).toInt(&ok) == id && ok)
            return action;
        if (const QMenu* sub = action->menu())
            if (QAction* found = FindMenuAction(*sub, id))
                return found;
    }
    return nullptr;
}

// For example, "&Save_as && exit" becomes "_Save__as & exit".
QString MenuLabel(const QString& qtText) {
    QString out;
    out.reserve(qtText.size());
    for (qsizetype i = 0; i < qtText.size(); ++i) {
        const QChar c = qtText.at(i);
        if (c == u'&') {
            // The second "&" of a pair is skipped here, or the next round would take it for a
            // shortcut mark. A lone "&" at the end marks no letter and is dropped.
            if (i + 1 < qtText.size() && qtText.at(i + 1) == u'&') {
                out += u'&';
                ++i;
            } else if (i + 1 < qtText.size()) {
                out += u'_';
            }
        } else if (c == u'_') {
            out += QStringLiteral("__");
        } else {
            out += c;
        }
    }
    return out;
}

// A missing key stands for the default, so "enabled" and "visible" appear only when false.
// CompareInto relies on this to report a return to the default as a removal.
QVariantMap MenuItemPropertiesOf(const QAction& action) {
    QVariantMap p;
    if (action.isSeparator()) {
        p.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        p.insert(QStringLiteral("label"), MenuLabel(action.text()));
        if (action.menu())
            p.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
        if (action.isCheckable()) {
            const bool radio = action.actionGroup() && action.actionGroup()->isExclusive();
            p.insert(QStringLiteral("toggle-type"),
                     radio ? QStringLiteral("radio") : QStringLiteral("checkmark"));
            p.insert(QStringLiteral("toggle-state"), action.isChecked() ? 1 : 0);
        }
    }
    if (!action.isEnabled())
        p.insert(QStringLiteral("enabled"), false);
    if (!action.isVisible())
        p.insert(QStringLiteral("visible"), false);
    return p;
}

namespace {

// Numbers the actions as it goes, so building a layout is what makes them findable by id later.
QList<MenuNode> ChildrenOf(const QMenu& menu) {
    QList<MenuNode> children;
    for (QAction* action : menu.actions()) {
        MenuNode node;
        node.Id = MenuIdOf(*action);
        node.Properties = MenuItemPropertiesOf(*action);
        if (const QMenu* sub = action->menu())
            node.Children = ChildrenOf(*sub);
        children.append(std::move(node));
    }
    return children;
}

void CompareInto(const MenuNode& before, const MenuNode& after, MenuPropertyChanges& changes) {
    QVariantMap updated;
    // A key missing from the old map yields an invalid QVariant, which differs from the value now
    // set, so new properties count as updated too. Disabling an item puts "enabled" in Updated;
    // enabling it again puts the name in Removed.
    for (auto it = after.Properties.cbegin(); it != after.Properties.cend(); ++it)
        if (before.Properties.value(it.key()) != it.value())
            updated.insert(it.key(), it.value());
    QStringList removed;
    for (auto it = before.Properties.cbegin(); it != before.Properties.cend(); ++it)
        if (!after.Properties.contains(it.key()))
            removed.append(it.key());
    if (!updated.isEmpty())
        changes.Updated.append({after.Id, updated});
    if (!removed.isEmpty())
        changes.Removed.append({after.Id, removed});
    // Children are matched by index, not id, and surplus ones on either side are ignored.
    for (qsizetype i = 0; i < after.Children.size() && i < before.Children.size(); ++i)
        CompareInto(before.Children.at(i), after.Children.at(i), changes);
}

} // namespace

// The root keeps the default id 0, which no action can have.
MenuNode BuildMenuLayout(const QMenu& menu) {
    MenuNode root;
    root.Properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    root.Children = ChildrenOf(menu);
    return root;
}

// The result points into the given tree and is valid only as long as that tree is neither changed
// nor destroyed.
const MenuNode* FindMenuNode(const MenuNode& root, int id) {
    if (root.Id == id)
        return &root;
    for (const MenuNode& child : root.Children)
        if (const MenuNode* found = FindMenuNode(child, id))
            return found;
    return nullptr;
}

// Order counts: two items that swap places make the trees differ.
bool SameMenuStructure(const MenuNode& a, const MenuNode& b) {
    if (a.Id != b.Id || a.Children.size() != b.Children.size())
        return false;
    for (qsizetype i = 0; i < a.Children.size(); ++i)
        if (!SameMenuStructure(a.Children.at(i), b.Children.at(i)))
            return false;
    return true;
}

MenuPropertyChanges CompareMenuProperties(const MenuNode& before, const MenuNode& after) {
    MenuPropertyChanges changes;
    CompareInto(before, after, changes);
    return changes;
}

// Names the item does not have are left out rather than returned with invalid values.
QVariantMap FilterMenuProperties(const QVariantMap& properties, const QStringList& names) {
    if (names.isEmpty())
        return properties;
    QVariantMap out;
    for (const QString& name : names)
        if (properties.contains(name))
            out.insert(name, properties.value(name));
    return out;
}

MenuNode TrimMenuNode(const MenuNode& node, int depth, const QStringList& names) {
    MenuNode out;
    out.Id = node.Id;
    out.Properties = FilterMenuProperties(node.Properties, names);
    // Depth 1 hands 0 to the children, which are then copied without their own. A negative depth
    // stays at -1 and never reaches 0, so the whole tree is copied.
    if (depth != 0)
        for (const MenuNode& child : node.Children)
            out.Children.append(TrimMenuNode(child, depth < 0 ? -1 : depth - 1, names));
    return out;
}
