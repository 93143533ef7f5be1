// The D-Bus tray's pieces that need no bus: an icon as the pictures a tray
// reads (sizes, byte order), a menu as the items a tray draws (labels,
// states, submenus, ids that last), what a change of the menu tells the
// trays, and the events trays send.
#include <gtest/gtest.h>

#include <QActionGroup>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>

#include "app/program_icon.h"
#include "tray/gui/dbus/dbus_menu.h"
#include "tray/gui/dbus/icon_pixmaps.h"
#include "tray/gui/dbus/menu_layout.h"

namespace {

// Keeps the sizes in the order given, repeats included, so a test can check sorting and the
// dropping of duplicates. ARGB32 preserves alpha, which the fully transparent squares need.
QIcon IconOfSizes(std::initializer_list<std::pair<int, QRgb>> sizes) {
    QIcon icon;
    for (const auto& [size, colour] : sizes) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(colour);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

TEST(TrayIconPixmaps, EverySizeOnceSmallestFirstInTheProtocolsByteOrder) {
    // Four pictures go in unsorted, 32, 16, 22, 16, and three must come out: 16, 22, 32.
    const QIcon icon = IconOfSizes({{32, qRgb(0x12, 0x34, 0x56)},
                                    {16, qRgba(0, 0, 0, 0)},
                                    {22, qRgb(0xFF, 0x00, 0x00)},
                                    {16, qRgba(0, 0, 0, 0)}});
    const QList<IconPixmap> pictures = IconPixmaps(icon);
    ASSERT_EQ(pictures.size(), 3);
    // The bytes are alpha first whatever the machine's own order: qRgb(0x12, 0x34, 0x56) has alpha
    // 0xFF and becomes FF 12 34 56. Copying the raw pixels on a little-endian machine would give
    // 56 34 12 FF.
    const struct {
        int Size;
        QByteArray FirstPixel; // A, R, G, B
    } expected[] = {
        {16, Bytes({0x00, 0x00, 0x00, 0x00})},
        {22, Bytes({0xFF, 0xFF, 0x00, 0x00})},
        {32, Bytes({0xFF, 0x12, 0x34, 0x56})},
    };
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(expected[i].Size);
        EXPECT_EQ(pictures[i].Width, expected[i].Size);
        EXPECT_EQ(pictures[i].Height, expected[i].Size);
        // Four bytes a pixel with no padding between rows, so 16 x 16 gives 1024 bytes.
        ASSERT_EQ(pictures[i].Argb.size(), expected[i].Size * expected[i].Size * 4);
        // The squares are of one colour, so the first and last pixel only prove the byte order
        // within a pixel. The order of the pixels has its own test below.
        EXPECT_EQ(pictures[i].Argb.left(4), expected[i].FirstPixel);
        EXPECT_EQ(pictures[i].Argb.right(4), expected[i].FirstPixel);
    }
}

TEST(TrayIconPixmaps, RowsRunTopToBottomAndPixelsLeftToRight) {
    // Each pixel has its own red value, so the expected bytes spell out the reading order. RGB32
    // carries no alpha, and the output must still say opaque, 0xFF.
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(1, 0, 0));
    image.setPixel(1, 0, qRgb(2, 0, 0));
    image.setPixel(0, 1, qRgb(3, 0, 0));
    image.setPixel(1, 1, qRgb(4, 0, 0));
    const IconPixmap picture = ToIconPixmap(image);
    EXPECT_EQ(picture.Argb, Bytes({0xFF, 1, 0, 0, 0xFF, 2, 0, 0, 0xFF, 3, 0, 0, 0xFF, 4, 0, 0}));
}

TEST(TrayIconPixmaps, TheProgramIconGivesAllItsSizesAndANullIconNone) {
    QList<int> sizes;
    for (const IconPixmap& picture : IconPixmaps(ProgramIcon()))
        sizes.append(picture.Width);
    EXPECT_EQ(sizes, QList<int>({16, 22, 24, 32, 48, 64, 128}));
    EXPECT_TRUE(IconPixmaps(QIcon()).isEmpty());
}

TEST(TrayMenuLabel, ShortcutMarksAndUnderscoresInTheHostsForm) {
    // One "&" marks a shortcut and becomes "_", "&&" is a literal "&", and a literal "_" is
    // doubled so that it isn't taken for a mark. In "a&&&b" the first two give "&" and the third
    // marks the b, hence "a&_b". A final "&" has nothing to mark and is dropped.
    const struct {
        const char* Qt;
        const char* Host;
    } cases[] = {
        {"выход", "выход"},
        {"&Open", "_Open"},
        {"Save &As", "Save _As"},
        {"A&&B", "A&B"},
        {"snake_case", "snake__case"},
        {"a&&&b", "a&_b"},
        {"end&", "end"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuLabel(QString::fromUtf8(c.Qt)), QString::fromUtf8(c.Host)) << c.Qt;
}

// A menu with one of each kind of item.
struct SampleMenu {
    // Members initialise in declaration order, so the menu must come first, and the order of the
    // actions is the order of the items. Tests index by it: Children[2] is the disabled item and
    // the last child is the submenu.
    QMenu Menu;
    QAction* Open = Menu.addAction(QStringLiteral("&Open"));
    QAction* Separator = Menu.addSeparator();
    QAction* Disabled = Menu.addAction(QStringLiteral("disabled"));
    QAction* Hidden = Menu.addAction(QStringLiteral("hidden"));
    QAction* Check = Menu.addAction(QStringLiteral("check"));
    QMenu* Sub = Menu.addMenu(QStringLiteral("sub"));
    // The group is both a child of Sub and a member. Declared after Menu, it is destroyed first
    // and leaves its parent. The other way round, Sub would delete an object it did not allocate.
    QActionGroup Group{Sub};
    QAction* RadioA = Sub->addAction(QStringLiteral("a"));
    QAction* RadioB = Sub->addAction(QStringLiteral("b"));

    SampleMenu() {
        Disabled->setEnabled(false);
        Hidden->setVisible(false);
        Check->setCheckable(true);
        Check->setChecked(true);
        Group.setExclusive(true);
        // Membership of an exclusive group is what separates a "radio" item from a "checkmark"
        // one. Both actions look the same otherwise.
        for (QAction* radio : {RadioA, RadioB}) {
            radio->setCheckable(true);
            Group.addAction(radio);
        }
        RadioB->setChecked(true);
    }
};

QVariantMap Props(std::initializer_list<std::pair<const char*, QVariant>> entries) {
    QVariantMap out;
    for (const auto& [key, value] : entries)
        out.insert(QString::fromLatin1(key), value);
    return out;
}

TEST(TrayMenuLayout, EveryKindOfItemWithItsProperties) {
    SampleMenu m;
    // Whole property maps are compared, so a property at its default must be absent: an enabled,
    // visible item carries neither "enabled" nor "visible".
    const MenuNode root = BuildMenuLayout(m.Menu);
    EXPECT_EQ(root.Id, 0);
    EXPECT_EQ(root.Properties, Props({{"children-display", QStringLiteral("submenu")}}));
    const QString submenu = QStringLiteral("submenu");
    const struct {
        const char* Name;
        QVariantMap Properties;
    } expected[] = {
        {"open", Props({{"label", QStringLiteral("_Open")}})},
        {"separator", Props({{"type", QStringLiteral("separator")}})},
        {"disabled", Props({{"label", QStringLiteral("disabled")}, {"enabled", false}})},
        // Qt disables what it hides.
        {"hidden",
         Props({{"label", QStringLiteral("hidden")}, {"enabled", false}, {"visible", false}})},
        {"check", Props({{"label", QStringLiteral("check")},
                         {"toggle-type", QStringLiteral("checkmark")},
                         {"toggle-state", 1}})},
        {"sub", Props({{"label", QStringLiteral("sub")}, {"children-display", submenu}})},
    };
    // The hidden item counts too. It stays in the layout marked as not visible, so showing it
    // later is a property change and not a new layout.
    ASSERT_EQ(root.Children.size(), std::size(expected));
    for (qsizetype i = 0; i < root.Children.size(); ++i)
        EXPECT_EQ(root.Children[i].Properties, expected[i].Properties) << expected[i].Name;

    const MenuNode& sub = root.Children.last();
    ASSERT_EQ(sub.Children.size(), 2);
    EXPECT_EQ(sub.Children[0].Properties, Props({{"label", QStringLiteral("a")},
                                                 {"toggle-type", QStringLiteral("radio")},
                                                 {"toggle-state", 0}}));
    EXPECT_EQ(sub.Children[1].Properties.value(QStringLiteral("toggle-state")), 1);
}

TEST(TrayMenuLayout, IdsAreDistinctLastAsLongAsTheActionAndFindTheirAction) {
    SampleMenu m;
    const MenuNode first = BuildMenuLayout(m.Menu);
    const MenuNode again = BuildMenuLayout(m.Menu);
    EXPECT_TRUE(SameMenuStructure(first, again));
    QList<int> ids;
    for (const MenuNode& child : first.Children)
        ids.append(child.Id);
    for (const MenuNode& child : first.Children.last().Children)
        ids.append(child.Id);
    // Eight ids in all, six from the menu and two from the submenu. They must be positive because
    // 0 is the root, which has no action of its own.
    for (int id : ids) {
        EXPECT_GT(id, 0);
        EXPECT_EQ(ids.count(id), 1) << id;
    }
    // The search goes down into submenus.
    EXPECT_EQ(FindMenuAction(m.Menu, MenuIdOf(*m.RadioB)), m.RadioB);
    EXPECT_EQ(FindMenuAction(m.Menu, 0), nullptr);

    // A replaced action is a new item: a click meant for the old one must
    // not reach its successor.
    const int oldId = MenuIdOf(*m.Open);
    // The id is read before the delete. The new action may get the old one's address, so an id
    // derived from the pointer could repeat.
    delete m.Open;
    QAction* successor = m.Menu.addAction(QStringLiteral("&Open"));
    EXPECT_NE(MenuIdOf(*successor), oldId);
    EXPECT_EQ(FindMenuAction(m.Menu, oldId), nullptr);
    EXPECT_FALSE(SameMenuStructure(first, BuildMenuLayout(m.Menu)));
}

TEST(TrayMenuLayout, PropertyChangesListWhatIsSetAndWhatWentBackToItsDefault) {
    SampleMenu m;
    const MenuNode before = BuildMenuLayout(m.Menu);
    // Each edit takes a different way: enabling returns to a default, disabling leaves one,
    // unchecking goes from 1 to 0 where both values are written out, and the new text changes a
    // label on an item that stays hidden.
    m.Disabled->setEnabled(true);
    m.Open->setEnabled(false);
    m.Check->setChecked(false);
    m.Hidden->setText(QStringLiteral("shown_now"));
    const MenuNode after = BuildMenuLayout(m.Menu);
    ASSERT_TRUE(SameMenuStructure(before, after));

    const MenuPropertyChanges changes = CompareMenuProperties(before, after);
    // The lists are compared in order, so changes must come in menu order, whatever the order of
    // the edits above.
    const QList<QPair<int, QVariantMap>> updated = {
        {MenuIdOf(*m.Open), Props({{"enabled", false}})},
        {MenuIdOf(*m.Hidden), Props({{"label", QStringLiteral("shown__now")}})},
        {MenuIdOf(*m.Check), Props({{"toggle-state", 0}})},
    };
    const QList<QPair<int, QStringList>> removed = {
        {MenuIdOf(*m.Disabled), {QStringLiteral("enabled")}},
    };
    EXPECT_EQ(changes.Updated, updated);
    EXPECT_EQ(changes.Removed, removed);
    EXPECT_TRUE(CompareMenuProperties(after, after).IsEmpty());
}

TEST(TrayMenuLayout, TrimmedToADepthAndToTheNamedProperties) {
    SampleMenu m;
    const MenuNode root = BuildMenuLayout(m.Menu);
    // Depth 0 is the node alone, 1 adds its direct children, and -1 sets no limit.
    EXPECT_TRUE(TrimMenuNode(root, 0, {}).Children.isEmpty());
    const MenuNode one = TrimMenuNode(root, 1, {QStringLiteral("label")});
    ASSERT_EQ(one.Children.size(), root.Children.size());
    EXPECT_TRUE(one.Children.last().Children.isEmpty());
    // This item also has "enabled" set to false, which the filter must leave out.
    EXPECT_EQ(one.Children[2].Properties, Props({{"label", QStringLiteral("disabled")}}));
    EXPECT_EQ(TrimMenuNode(root, -1, {}).Children.last().Children.size(), 2);
}

// The published menu, driven as a tray drives it, without a bus.
class PublishedMenu : public ::testing::Test {
protected:
    SampleMenu M;
    // Declared after the sample menu, so it is destroyed before the menu it points to.
    DbusMenu Published;
    QList<uint> LayoutRevisions;
    QList<QPair<QList<MenuItemProperties>, QList<MenuItemPropertyNames>>> PropertyUpdates;

    void SetUp() override {
        Published.SetMenu(&M.Menu);
        // Connected after SetMenu, so the lists hold only what the tests themselves cause.
        QObject::connect(&Published, &DbusMenu::LayoutUpdated, &Published,
                         [this](uint revision, int) { LayoutRevisions.append(revision); });
        QObject::connect(&Published, &DbusMenu::ItemsPropertiesUpdated, &Published,
                         [this](const QList<MenuItemProperties>& updated,
                                const QList<MenuItemPropertyNames>& removed) {
                             PropertyUpdates.append({updated, removed});
                         });
    }
    static void RunLoop() { QCoreApplication::processEvents(); }
};

// How often the action was triggered while it lives.
struct TriggerCount {
    int Count = 0;
    explicit TriggerCount(QAction* action) {
        QObject::connect(action, &QAction::triggered, action, [this] { ++Count; });
    }
};

TEST_F(PublishedMenu, AClickTriggersAnEnabledVisibleActionFromTheLoop) {
    // Pointers to members let the table name the actions apart from any one menu. The fixture's
    // own M supplies the object in the loop.
    const struct {
        QAction* SampleMenu::*Action;
        bool Triggers;
    } cases[] = {
        {&SampleMenu::Open, true},      {&SampleMenu::Check, true},   {&SampleMenu::RadioA, true},
        {&SampleMenu::Disabled, false}, {&SampleMenu::Hidden, false},
    };
    for (const auto& c : cases) {
        QAction* action = M.*c.Action;
        SCOPED_TRACE(action->text().toStdString());
        TriggerCount triggered(action);
        // True means the id is known, not that anything was triggered: the disabled and hidden
        // items answer true as well. Only the unknown id below gives false.
        ASSERT_TRUE(Published.HandleEvent(MenuIdOf(*action), QStringLiteral("clicked")));
        // Triggering waits for the loop so that the host's call returns first. A slot that opens a
        // modal box would otherwise hold that call up.
        EXPECT_EQ(triggered.Count, 0) << "triggered inside the host's call";
        RunLoop();
        EXPECT_EQ(triggered.Count, c.Triggers ? 1 : 0);
    }
    EXPECT_FALSE(M.Check->isChecked()) << "a click toggles a check mark";
    EXPECT_TRUE(M.RadioA->isChecked());
    EXPECT_FALSE(Published.HandleEvent(987654, QStringLiteral("clicked")));
}

TEST_F(PublishedMenu, ChangedActionsReachTheHostsOnceTheLoopRuns) {
    // Two edits before the loop runs must arrive as a single signal, with the new label under
    // updated and the item back at its default under removed. The structure is the same, so no
    // layout revision is sent.
    M.Open->setText(QStringLiteral("&Open now"));
    M.Disabled->setEnabled(true);
    RunLoop();
    ASSERT_EQ(PropertyUpdates.size(), 1);
    const auto& [updated, removed] = PropertyUpdates[0];
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated[0].Id, MenuIdOf(*M.Open));
    EXPECT_EQ(updated[0].Properties, Props({{"label", QStringLiteral("_Open now")}}));
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0].Id, MenuIdOf(*M.Disabled));
    EXPECT_TRUE(LayoutRevisions.isEmpty());

    // Items added to a submenu: a new layout, with a new revision.
    MenuNode old;
    const uint oldRevision = *Published.Layout(0, -1, {}, old);
    M.Sub->addAction(QStringLiteral("c"));
    RunLoop();
    ASSERT_EQ(LayoutRevisions.size(), 1);
    MenuNode now;
    const uint revision = *Published.Layout(0, -1, {}, now);
    EXPECT_GT(revision, oldRevision);
    // The revision in the signal is the one a following Layout call returns, so a host can tell
    // whether the layout it holds is out of date.
    EXPECT_EQ(LayoutRevisions[0], revision);
    EXPECT_EQ(now.Children.last().Children.size(), 3);
}

TEST_F(PublishedMenu, ALayoutAskedForBeforeTheLoopRanIsAlreadyCurrent) {
    M.Menu.addAction(QStringLiteral("late"));
    MenuNode now;
    // The loop has not run, so the added item has not been announced yet. Layout must take in
    // pending changes itself, or a host would draw an outdated menu.
    ASSERT_TRUE(Published.Layout(0, 1, {QStringLiteral("label")}, now));
    EXPECT_EQ(now.Children.last().Properties.value(QStringLiteral("label")),
              QStringLiteral("late"));
    EXPECT_FALSE(Published.Layout(987654, -1, {}, now));
}

TEST_F(PublishedMenu, AboutToShowLetsTheMenuUpdateItsItemsAndSaysWhetherItDid) {
    // As the window does: an item's state is settled when the menu opens.
    int shown = 0;
    QObject::connect(&M.Menu, &QMenu::aboutToShow, &M.Menu, [&] {
        ++shown;
        M.Open->setEnabled(false);
    });
    // True because the slot disabled an item. On the second call below the slot runs again but
    // changes nothing, hence false, and an unknown id gives no value at all.
    EXPECT_EQ(Published.PrepareToShow(0), std::optional<bool>(true));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Published.Property(MenuIdOf(*M.Open), QStringLiteral("enabled")),
              std::optional<QVariant>(false));
    EXPECT_EQ(Published.PrepareToShow(0), std::optional<bool>(false));
    EXPECT_EQ(Published.PrepareToShow(987654), std::nullopt);

    int subShown = 0;
    QObject::connect(M.Sub, &QMenu::aboutToShow, M.Sub, [&] { ++subShown; });
    // A submenu is addressed by the id of its menuAction. Unlike a click, "opened" acts within the
    // call, so the loop need not run before the count is checked.
    EXPECT_TRUE(Published.HandleEvent(MenuIdOf(*M.Sub->menuAction()), QStringLiteral("opened")));
    EXPECT_EQ(subShown, 1);
}

TEST_F(PublishedMenu, AnotherMenuIsANewLayout) {
    QMenu other;
    other.addAction(QStringLiteral("only"));
    Published.SetMenu(&other);
    // Replacing the menu is announced at once, without a pass of the loop.
    EXPECT_EQ(LayoutRevisions.size(), 1);
    MenuNode now;
    Published.Layout(0, -1, {}, now);
    ASSERT_EQ(now.Children.size(), 1);
    // With no menu the root can still be asked for and has no children. This also detaches the
    // local menu, which is destroyed before the fixture's Published.
    Published.SetMenu(nullptr);
    Published.Layout(0, -1, {}, now);
    EXPECT_TRUE(now.Children.isEmpty());
}

} // namespace
