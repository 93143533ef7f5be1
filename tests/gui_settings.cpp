// The settings page and window preferences: refresh period, opacity, list
// colours, autorun, window geometry and the popup menu's commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QUrl>
#include <QWindow>
#include <algorithm>

#include "app/about_links.h"
#include "app/form_scale.h"
#include "app/palette_style.h"
#include "store/profile_store.h"
#include "support/form_fixture.h"

namespace {

const char* const kGuest = "[Users]\nвсе пользователи=0\nгость=1\n";

class Settings : public FormFixture {
protected:
    // Reads the file afresh with a new store on each call, so it sees what the form has written
    // rather than what the form holds. A missing key gives -99, which tells "never written" apart
    // from a stored 0.
    int StoredInt(const char* section, const char* key) {
        ProfileStore file(Data.DataPath());
        file.CurrentSection = section;
        return file.ReadInt(key, -99);
    }
    // Sends a press without a release, so a handler passes only if it acts on the press.
    // sendEvent() delivers before it returns, so a dialog the press opens has already been
    // answered when the next line runs.
    void Press(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                          button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    }
    // The controls that take the list colours. They are of different widget classes, hence the
    // search by name as plain QWidget. Labels and the VDat control are left out on purpose: they
    // must keep their own palette.
    std::vector<QWidget*> ListControls() {
        std::vector<QWidget*> out;
        for (const char* name : {"E1", "Edit1", "CB1", "E2", "IconStyle", "EditIP", "Edit3", "CB5",
                                 "CB6", "C3", "CLB1", "TypeProc1"})
            out.push_back(Find<QWidget>(name));
        return out;
    }
};

// A slider signals only a real change, so the rows must lead to differing values: 12, then 50 held
// to 20, then 0 raised to 1.
TEST_F(Settings, RefreshPeriodIsStoredClampedAndShown) {
    Data.WriteIni(kGuest);
    Create();
    auto* refresh = Find<QSlider>("Refresh");
    auto* panel = Find<QLabel>("StatusPanel1");
    struct Row {
        int set, stored;
        // The two texts look the same on screen but differ in the bytes of their last letter. That
        // shows which code wrote the panel: the value change or the mouse move over the group box.
        const char* changed; // Latin c
        const char* hover;   // Cyrillic с
    } rows[] = {{12, 12, "12 c.", "12 с."}, {50, 20, "20 c.", "20 с."}, {0, 1, "1 c.", "1 с."}};
    for (const auto& r : rows) {
        refresh->setValue(r.set);
        EXPECT_EQ(StoredInt("options", "Refresh"), r.stored);
        // Seconds in the file, milliseconds in the timer: 12 becomes 12000.
        EXPECT_EQ(Form->Timer2->interval(), r.stored * 1000);
        EXPECT_TRUE(Form->Timer2->isActive());
        EXPECT_EQ(panel->text(), QString::fromUtf8(r.changed));
        EXPECT_EQ(Form->StatusText1, r.changed);

        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Find<QWidget>("GroupBox4"), &move);
        EXPECT_EQ(panel->text(), QString::fromUtf8(r.hover));
        EXPECT_EQ(Form->StatusText1, r.hover);
    }
    // The move events above were sent straight to the box and would arrive without tracking. A
    // real mouse with no button held reaches it only if tracking is on, so that is checked apart.
    EXPECT_TRUE(Find<QWidget>("GroupBox4")->hasMouseTracking());
}

TEST_F(Settings, OpacityFollowsTheTrackBar) {
    Data.WriteIni(kGuest);
    Create();
    auto* alpha = Find<QSlider>("TrackAlpha");
    alpha->setValue(255);
    EXPECT_DOUBLE_EQ(Form->windowOpacity(), 1.0);
    EXPECT_EQ(StoredInt("options", "alpha"), 255);
    alpha->setValue(180);
    // 180 / 255 is about 0.706. One step of 1/255 is about 0.004, so the tolerance allows for
    // rounding to a neighbouring step.
    EXPECT_NEAR(Form->windowOpacity(), 180 / 255.0, 0.01);
    EXPECT_EQ(StoredInt("options", "alpha"), 180);
}

TEST(ListPaletteStyle, TheWindowsThemedStylesIgnoreTheListPalette) {
    for (const char* name : {"windowsvista", "WindowsVista", "windows11"})
        EXPECT_TRUE(StyleIgnoresListPalette(QString::fromLatin1(name))) << name;
    // Sharing the beginning of the name is not enough: plain "Windows" must not match, nor must an
    // empty name.
    for (const char* name : {"fusion", "Windows", "breeze", ""})
        EXPECT_FALSE(StyleIgnoresListPalette(QString::fromLatin1(name))) << name;
}

// Under a style that draws closed drop-down lists as themed buttons (Windows'
// own), the lists are drawn by Fusion, in the list colours.
TEST_F(Settings, DropDownListsShowTheListBackgroundUnderEveryStyle) {
    const QString before = QApplication::style()->name();
    // The themed style exists only where its plugin does. Elsewhere the test still runs and checks
    // that the lists keep the application's style.
    const bool themed = QStyleFactory::keys().contains(QStringLiteral("windowsvista"));
    if (themed)
        QApplication::setStyle(QStringLiteral("windowsvista"));
    // Stored colours hold red in the lowest byte: 65535 is 0x00FFFF, so red 255, green 255, blue
    // 0, which is yellow.
    Data.WriteIni(std::string(kGuest) + "[options]\nbglb=65535\n");
    Create();
    for (const char* name : {"CB1", "CB5", "CB6", "C3", "IconStyle", "E2", "EditIP", "Edit3"}) {
        auto* list = Find<QComboBox>(name);
        // A closed drop-down list is painted with the Button role, so setting Base alone would not
        // show the background.
        EXPECT_EQ(list->palette().color(QPalette::Button), QColor(255, 255, 0)) << name;
        if (themed)
            EXPECT_EQ(list->style()->name(), QStringLiteral("fusion")) << name;
        else
            EXPECT_EQ(list->style(), QApplication::style()) << name;
    }
    // The form goes before the style changes back, so no widget of this test lives through the
    // switch. The checks above are EXPECT, not ASSERT: leaving early would pass the themed style
    // on to later tests.
    Destroy();
    if (themed)
        QApplication::setStyle(before);
}

// The list colours never reach the lists' scroll bars: black on black would
// hide them.
TEST_F(Settings, ListScrollBarsKeepTheWindowColours) {
    Data.WriteIni(std::string(kGuest) + "[options]\ntextlb=0\nbglb=0\n");
    Create();
    for (const char* name : {"CLB1", "TypeProc1"}) {
        auto* list = Find<QListWidget>(name);
        // Proves that the list did turn black; otherwise the scroll bar check below would pass
        // without testing anything.
        EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0, 0, 0)) << name;
        // Scroll bars are children of the list and would inherit its palette unless given one of
        // their own.
        for (QScrollBar* bar : {list->verticalScrollBar(), list->horizontalScrollBar()})
            for (auto role : {QPalette::Button, QPalette::Window, QPalette::ButtonText})
                EXPECT_EQ(bar->palette().color(role), QApplication::palette().color(role)) << name;
    }
}

TEST_F(Settings, ListColoursReachExactlyTheListsAndCancelChangesNothing) {
    Data.WriteIni(kGuest);
    Create();
    // Start-up applied the stored defaults: bright green on black.
    for (QWidget* w : ListControls()) {
        EXPECT_EQ(w->palette().color(QPalette::Text), QColor(0, 255, 0))
            << w->objectName().toStdString();
        EXPECT_EQ(w->palette().color(QPalette::Base), QColor(0, 0, 0))
            << w->objectName().toStdString();
    }
    // Kept whole, so that a change to any role of a control outside the lists shows up in the
    // later comparison.
    const QPalette datePalette = Find<QWidget>("VDat")->palette();

    // An answer must be queued before the press, because the dialog takes it while the press is
    // handled. With the queue empty a dialog counts as cancelled.
    Dialogs.ColourAnswers.push_back({QColor(0, 0, 255), true});
    Press(Find<QWidget>("LB_Text"), Qt::RightButton); // any button
    Dialogs.ColourAnswers.push_back({QColor(255, 255, 0), true});
    Press(Find<QWidget>("LB_BG"));
    // Blue, QColor(0, 0, 255), is 0xFF0000 as a swatch value, since red sits in the lowest byte;
    // yellow is 0x00FFFF.
    EXPECT_EQ(Find<ColourSwatch>(*Form, "LB_Text")->Colour(), 0xFF0000u);
    EXPECT_EQ(Find<ColourSwatch>(*Form, "LB_BG")->Colour(), 0x00FFFFu);
    for (QWidget* w : ListControls()) {
        EXPECT_EQ(w->palette().color(QPalette::Text), QColor(0, 0, 255))
            << w->objectName().toStdString();
        EXPECT_EQ(w->palette().color(QPalette::Base), QColor(255, 255, 0))
            << w->objectName().toStdString();
    }
    EXPECT_EQ(Find<QWidget>("VDat")->palette(), datePalette);
    EXPECT_NE(Find<QWidget>("Label8")->palette().color(QPalette::Text),
              QColor(0, 0, 255)); // labels keep theirs

    // Cancelled dialogs: swatches and lists stay.
    for (const char* swatch : {"LB_Text", "LB_BG", "Text_color", "bg_color"})
        Press(Find<QWidget>(swatch));
    EXPECT_EQ(Find<ColourSwatch>(*Form, "LB_Text")->Colour(), 0xFF0000u);
    EXPECT_EQ(Find<ColourSwatch>(*Form, "LB_BG")->Colour(), 0x00FFFFu);
    // 65280 is 0x00FF00, the green the icon text starts with.
    EXPECT_EQ(Find<ColourSwatch>(*Form, "Text_color")->Colour(), 65280u);
    EXPECT_EQ(Find<ColourSwatch>(*Form, "bg_color")->Colour(), 0u);
    EXPECT_EQ(Find<QWidget>("CB1")->palette().color(QPalette::Text), QColor(0, 0, 255));
    // Nothing is written before shutdown.
    EXPECT_EQ(StoredInt("options", "textlb"), -99);
}

// Each dialog opens on the colour of the swatch it changes.
TEST_F(Settings, ColourDialogOpensOnTheSwatchsColour) {
    Data.WriteIni(std::string(kGuest) + "[options]\ntextlb=255\nbglb=65535\n");
    Create();
    Dialogs.ColourAnswers.push_back({QColor(0, 0, 255), true});
    Press(Find<QWidget>("Text_color"));
    EXPECT_EQ(Find<ColourSwatch>(*Form, "Text_color")->Colour(), 0xFF0000u);
    Press(Find<QWidget>("LB_BG")); // cancelled
    Press(Find<QWidget>("bg_color"));
    Press(Find<QWidget>("LB_Text"));
    Press(Find<QWidget>("Text_color"));
    // Only the first of the five presses had an answer, yet all of them must record the colour
    // they opened on. The ASSERT also keeps the indexing below in range.
    ASSERT_EQ(Dialogs.ColourSeeds.size(), 5u);
    EXPECT_EQ(Dialogs.ColourSeeds[0], QColor(0, 255, 0)); // the icon text's default
    EXPECT_EQ(Dialogs.ColourSeeds[1], QColor(255, 255, 0));
    EXPECT_EQ(Dialogs.ColourSeeds[2], QColor(0, 0, 0));
    // The stored 255 is 0x0000FF: red only.
    EXPECT_EQ(Dialogs.ColourSeeds[3], QColor(255, 0, 0));
    EXPECT_EQ(Dialogs.ColourSeeds[4], QColor(0, 0, 255)); // the colour just chosen
}

TEST_F(Settings, TextColourWaitsForTheNextRefresh) {
    Data.WriteIni(std::string(kGuest) + "[options]\nIcon=1\n");
    Create();
    Form->Timer2Timer();
    // Counted after a first refresh, so that the icon drawn at start-up is not taken for the
    // effect of the new colour.
    const int changes = Tray.IconChanges;
    Dialogs.ColourAnswers.push_back({QColor(255, 0, 0), true});
    Press(Find<QWidget>("Text_color"));
    EXPECT_EQ(Tray.IconChanges, changes);
    Form->Timer2Timer();
    EXPECT_EQ(Tray.IconChanges, changes + 1);
}

TEST_F(Settings, AutorunIsRememberedForTheUserAndRegisteredThroughThePlatform) {
    Data.WriteIni(kGuest);
    Create();
    ProfileStore file(Data.DataPath());
    auto* cb2 = Find<QCheckBox>("CB2");
    EXPECT_EQ(Platform.SetAutorunCalls, 0);

    cb2->setChecked(true);
    EXPECT_TRUE(Platform.Autorun);
    file.CurrentSection = "options";
    // The key ends in the user's name, so each user has a separate entry. The default passed here
    // is the opposite of the expected value, so a missing key fails the check too.
    EXPECT_TRUE(file.ReadBool("autorun гость", false));

    cb2->setChecked(false);
    EXPECT_FALSE(Platform.Autorun);
    EXPECT_FALSE(file.ReadBool("autorun гость", true));
    EXPECT_EQ(Platform.SetAutorunCalls, 2);

    // A refused registration still records the user's wish.
    Platform.AutorunFails = true;
    cb2->setChecked(true);
    EXPECT_TRUE(file.ReadBool("autorun гость", false));
    // Still false from the unchecking above: the refused call left the platform as it was while
    // the file took the wish.
    EXPECT_FALSE(Platform.Autorun);
}

TEST_F(Settings, StoredAutorunRegistersAgainAtStartUp) {
    Data.WriteIni(std::string(kGuest) + "[options]\nautorun гость=1\n");
    Create();
    EXPECT_TRUE(Find<QCheckBox>("CB2")->isChecked());
    // Restoring the tick must register once, not once for the tick and again for the stored value.
    EXPECT_EQ(Platform.SetAutorunCalls, 1);
    EXPECT_TRUE(Platform.Autorun);
}

TEST_F(Settings, GeometryIsStoredWithTheBoundsAfterEachChange) {
    // A stored size above the minimum, which the font scales.
    const QSize size = ScaleForFont(QApplication::font()).Size({453, 285}) + QSize(100, 50);
    Data.WriteIni(std::string(kGuest) + "[Window]\nTop=40\nLeft=30\nheight=" +
                  std::to_string(size.height()) + "\nwidth=" + std::to_string(size.width()) + "\n");
    Create();
    ASSERT_EQ(Form->Bounds(), QRect(QPoint(30, 40), size));
    auto stored = [this] {
        return QRect(StoredInt("Window", "Left"), StoredInt("Window", "Top"),
                     StoredInt("Window", "width"), StoredInt("Window", "height"));
    };

    // The user drags the border wider (through the window system): once the
    // drag pauses the file holds the new size.
    Form->show();
    QCoreApplication::processEvents();
    Form->SaveUserGeometry(); // whatever the window system did on showing
    QWindow* window = Form->windowHandle();
    ASSERT_NE(window, nullptr);
    // Resizing the QWindow instead of the form takes the route of a user's drag, which is saved
    // with a delay.
    window->resize(900, 600);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Form->GeometrySaveDelay->isActive()); // not at every step of a drag
    // Stands in for the delay running out, so the test need not wait for the timer.
    Form->SaveUserGeometry();
    EXPECT_EQ(stored(), QRect(Form->x(), Form->y(), 900, 600));
    // Puts the window back at a known place, as the window system may have moved it when it was
    // shown; the positions expected below build on this.
    Form->MoveLeftChecked(30);
    Form->MoveTopChecked(40);

    // A move the program makes stores the place it moves to; the minimum
    // size applies to what a resize stores.
    Form->MoveTopChecked(90);
    EXPECT_EQ(Form->y(), 90);
    // No SaveUserGeometry() comes before this: moves made by the program are written at once.
    EXPECT_EQ(stored(), QRect(30, 90, 900, 600));
    Form->ResizeChecked(100, 100);
    EXPECT_EQ(stored(), QRect(QPoint(30, 90), Form->minimumSize()));
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->Bounds(), stored());
}

// Through the window system, as a user's drag arrives: one geometry change,
// which Qt hands over as a resize followed by a move; a drag of the caption
// is a move alone. Each is stored as the window is after it, and a drag that
// the shutdown interrupts is stored by the shutdown.
TEST_F(Settings, UserMovesAndResizesAreStoredAsTheWindowIsAfterThem) {
    Data.WriteIni(std::string(kGuest) + "[Window]\nTop=40\nLeft=30\nheight=300\nwidth=500\n");
    Create();
    Form->show();
    QCoreApplication::processEvents();
    Form->SaveUserGeometry(); // whatever the window system did on showing
    QWindow* window = Form->windowHandle();
    ASSERT_NE(window, nullptr);
    auto stored = [this] {
        return QRect(StoredInt("Window", "Left"), StoredInt("Window", "Top"),
                     StoredInt("Window", "width"), StoredInt("Window", "height"));
    };

    // Moves the top left corner out by 20 and 10 while the bottom right stays, so position and
    // size change in one step.
    window->setGeometry(window->geometry().adjusted(-20, -10, 0, 0));
    QCoreApplication::processEvents();
    Form->SaveUserGeometry();
    EXPECT_EQ(stored(), Form->Bounds());

    window->setPosition(window->position() + QPoint(15, 5));
    QCoreApplication::processEvents();
    Form->SaveUserGeometry();
    EXPECT_EQ(stored(), Form->Bounds());

    window->resize(window->size() + QSize(0, 8));
    QCoreApplication::processEvents();
    // Taken before Shutdown(), with the save still pending, so the file is compared with the
    // window as the drag left it.
    const QRect last = Form->Bounds();
    Form->Shutdown();
    EXPECT_EQ(stored(), last);
}

TEST_F(Settings, GeometryKeysAreWrittenTopLeftHeightWidth) {
    Data.WriteIni(kGuest); // no Window section yet
    Create();
    const QRect before = Form->Bounds();
    // Only the left edge changes, yet all four keys must be written, adjacent and in this order,
    // for the text search below to succeed.
    Form->MoveLeftChecked(before.x() + 7);
    std::string ini = Data.ReadIni();
    std::erase(ini, '\r'); // line ends are the store's business
    const std::string expected = "[Window]\nTop=" + std::to_string(before.y()) +
                                 "\nLeft=" + std::to_string(before.x() + 7) +
                                 "\nheight=" + std::to_string(before.height()) +
                                 "\nwidth=" + std::to_string(before.width()) + "\n";
    EXPECT_NE(ini.find(expected), std::string::npos) << ini;
}

TEST_F(Settings, MenuHideItemIsEnabledOnlyWhileTheWindowShows) {
    Data.WriteIni(kGuest);
    Create();
    // Stands in for opening the menu, which is when the item's state is brought up to date.
    emit Form->PopupMenu1->aboutToShow();
    EXPECT_FALSE(Form->N4->isEnabled());
    Form->show();
    emit Form->PopupMenu1->aboutToShow();
    EXPECT_TRUE(Form->N4->isEnabled());
    Form->N4->trigger();
    EXPECT_FALSE(Form->isVisible());
}

// A D-Bus tray reads the items without opening the menu first: their state
// follows the window as it changes.
TEST_F(Settings, MenuHideItemFollowsTheWindowWithoutTheMenuOpening) {
    Data.WriteIni(kGuest);
    Create();
    EXPECT_FALSE(Form->N4->isEnabled());
    Form->show();
    EXPECT_TRUE(Form->N4->isEnabled());
    Form->hide();
    EXPECT_FALSE(Form->N4->isEnabled());
}

// Without a tray a hidden window could not be brought back: it is minimised.
TEST_F(Settings, MenuHideWithoutATrayMinimisesTheWindow) {
    Data.WriteIni(kGuest);
    Tray.Available = false;
    Create();
    Form->show();
    Form->N4->trigger();
    // Qt counts a minimised window as visible, so both checks hold together; a hidden one would
    // fail this one.
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Form->isMinimized());
}

TEST_F(Settings, AboutBoxAndLinksOfABuildThatNamesThem) {
    Data.WriteIni(kGuest);
    Create();
    // Set after Create() to replace whatever links the build carries, so the result does not
    // depend on its configuration.
    Form->Links = {"https://taviro.test/", "author@taviro.test"};
    Form->N5->trigger();
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Title, QString::fromUtf8("Тавиро"));
    EXPECT_EQ(Dialogs.Messages[0].Text,
              QString::fromUtf8("Тавиро 3.9.29\nсайт: https://taviro.test/\n"
                                "письмо автору: author@taviro.test"));

    emit Form->PopupMenu1->aboutToShow();
    EXPECT_TRUE(Form->N10->isVisible());
    Form->N9->trigger();
    Form->N10->trigger();
    EXPECT_EQ(Platform.UrlsOpened,
              (std::vector<std::string>{"https://taviro.test/", "mailto:author@taviro.test"}));
}

// Without a page the page item opens the README installed beside the
// program; without an address the mail item is hidden and starts nothing.
TEST_F(Settings, AboutBoxAndLinksOfABuildThatNamesNone) {
    Data.WriteIni(kGuest);
    // The space in the folder name makes the test cover the encoding of the file address.
    const QString prefix = QString::fromStdString(Data.Folder()) + QStringLiteral("/my prefix");
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/share/doc/taviro")));
    QFile readme(prefix + QStringLiteral("/share/doc/taviro/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
    readme.close();
    // The README is looked for relative to the program: from bin/taviro up to the prefix, then
    // down to share/doc/taviro.
    Platform.ExePath = (prefix + QStringLiteral("/bin/taviro")).toStdString();
    Create();
    Form->Links = {};

    Form->N5->trigger();
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, QString::fromUtf8("Тавиро 3.9.29"));
    emit Form->PopupMenu1->aboutToShow();
    EXPECT_FALSE(Form->N10->isVisible());
    // Triggered although hidden, and before the page item: the single address expected below then
    // proves that it opened nothing.
    Form->N10->trigger();
    Form->N9->trigger();
    EXPECT_EQ(
        Platform.UrlsOpened,
        (std::vector<std::string>{
            QUrl::fromLocalFile(readme.fileName()).toString(QUrl::FullyEncoded).toStdString()}));
}

struct PageTargetCase {
    const char* Name;
    const char* Page;
    // The complete set of paths that count as present; the lookup never touches the disk.
    std::vector<std::string> Existing;
    std::string Expected;
};

TEST(AboutPageItem, LeadsToThePageTheReadmeOrTheManual) {
    const std::string docReadme = TAVIRO_DOC_DIR "/README.md";
    // The rows follow the order of preference: a configured page wins even over an installed
    // README, the README beside the program wins over that of the build's prefix, and the manual
    // page is the last resort.
    const PageTargetCase rows[] = {
        {"page configured",
         "https://taviro.test/",
         {"/usr/share/doc/taviro/README.md"},
         "https://taviro.test/"},
        {"README beside the program",
         "",
         {"/opt/t 1/share/doc/taviro/README.md", docReadme},
         "file:///opt/t%201/share/doc/taviro/README.md"},
        {"README of the build's prefix",
         "",
         {docReadme},
         QUrl::fromLocalFile(QString::fromStdString(docReadme)).toString().toStdString()},
        {"nothing installed", "", {}, "man:taviro(1)"},
    };
    for (const PageTargetCase& row : rows) {
        const auto exists = [&](const std::string& path) {
            return std::find(row.Existing.begin(), row.Existing.end(), path) != row.Existing.end();
        };
        // "/opt/t 1/bin/taviro" leads to "/opt/t 1/share/doc/taviro/README.md", whose space
        // becomes %20 in the result.
        EXPECT_EQ(PageItemTarget({row.Page, ""}, "/opt/t 1/bin/taviro", exists), row.Expected)
            << row.Name;
    }
}

} // namespace
