// Where the window opens and how it is seen through: a stored place that is
// off every screen comes back onto the nearest one; where the window system
// keeps the window's position to itself (Wayland) the place is neither
// restored nor stored, only the size is; where it ignores window opacity the
// program draws the translucency. Runs on two offscreen screens of different
// sizes, side by side and not top-aligned.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QScreen>
#include <QTemporaryFile>
#include <QWindow>
#include <string>
#include <vector>

#include "app/form_scale.h"
#include "app/screen_placement.h"
#include "app/window_system.h"
#include "support/form_fixture.h"

namespace {

const char* const kGuest = "[Users]\nвсе пользователи=0\nгость=1\n";

// The window's smallest size in the tests' font: its design minimum scaled.
QSize MinimumSize() {
    return ScaleForFont(QApplication::font()).Size({453, 285});
}

std::string SizeKeys(QSize size) {
    return "height=" + std::to_string(size.height()) + "\nwidth=" + std::to_string(size.width()) +
           "\n";
}

// The screens of this program (see main): A at the origin, B to its right,
// larger and reaching higher.
const QRect kScreenA(0, 0, 1024, 768);
const QRect kScreenB(1024, -200, 1920, 1080);

// ---- The rule alone, over tables of screens -------------------------------

struct PlacementRow {
    const char* name;
    QRect bounds;
    std::vector<QRect> areas;
    QPoint expected;
};

void PrintTo(const PlacementRow& row, std::ostream* os) {
    *os << row.name;
}

class Placement : public ::testing::TestWithParam<PlacementRow> {};

TEST_P(Placement, TitleRowEndsOnAScreen) {
    const PlacementRow& row = GetParam();
    EXPECT_EQ(PlaceOnScreens(row.bounds, row.areas), row.expected);
}

// One screen whose bottom panel takes 28 pixels.
const std::vector<QRect> kOne{QRect(0, 0, 1024, 740)};
const std::vector<QRect> kTwo{kScreenA, kScreenB};

INSTANTIATE_TEST_SUITE_P(
    Screens, Placement,
    ::testing::Values(
        PlacementRow{"OnScreenStays", {100, 50, 453, 285}, kOne, {100, 50}},
        PlacementRow{"HangingOffTheRightButGrabbableStays",
                     {1024 - 61, 50, 453, 285},
                     kOne,
                     {1024 - 61, 50}},
        PlacementRow{"TooLittleTitleLeftOnTheRightComesBack",
                     {1024 - 59, 50, 453, 285},
                     kOne,
                     {1024 - 453, 50}},
        PlacementRow{"TitleAboveTheTopComesDown", {-3, -30, 453, 285}, kOne, {0, 0}},
        PlacementRow{"FarRightComesBack", {3000, 100, 453, 285}, kOne, {1024 - 453, 100}},
        PlacementRow{"TitleUnderThePanelComesUp", {10, 730, 453, 285}, kOne, {10, 740 - 285}},
        PlacementRow{"FarBelowComesUp", {10, 5000, 453, 285}, kOne, {10, 740 - 285}},
        PlacementRow{"LargerThanTheScreenGoesToItsCorner", {-500, -500, 1200, 900}, kOne, {0, 0}},
        PlacementRow{"NoScreensLeaveItAlone", {-5000, -5000, 453, 285}, {}, {-5000, -5000}},
        PlacementRow{"OnTheSecondScreenStays", {1500, -100, 453, 285}, kTwo, {1500, -100}},
        PlacementRow{"AcrossBothWithEnoughOnOneStays", {1000, 0, 453, 285}, kTwo, {1000, 0}},
        PlacementRow{
            "AboveTheSmallScreenButOnTheLargeStays", {1100, -150, 453, 285}, kTwo, {1100, -150}},
        PlacementRow{"AboveTheSmallScreenOnlyComesDown", {100, -150, 453, 285}, kTwo, {100, 0}},
        PlacementRow{
            "RightOfTheSecondGoesOntoIt", {4000, 0, 453, 285}, kTwo, {1024 + 1920 - 453, 0}},
        PlacementRow{
            "BelowTheFirstGoesOntoTheNearerFirst", {100, 900, 453, 285}, kTwo, {100, 768 - 285}},
        PlacementRow{"LeftOfEverythingGoesOntoTheFirst", {-2000, 300, 453, 285}, kTwo, {0, 300}},
        PlacementRow{"BelowBothGoesOntoTheOneItsTitleTouches",
                     {900, 860, 453, 285},
                     kTwo,
                     {1024, 880 - 285}},
        PlacementRow{"TooLittleOnEitherSideOfTheSeamGoesOntoTheOneHoldingMore",
                     {1024 - 40, 100, 70, 285},
                     kTwo,
                     {1024 - 70, 100}}),
    [](const ::testing::TestParamInfo<PlacementRow>& row) { return std::string(row.param.name); });

// ---- The window ----------------------------------------------------------

class WindowPlacement : public FormFixture {
protected:
    // Where a window goes depends on its size, which the font scales: these
    // cases use a small font, so the window stays near its design size.
    WindowPlacement() : font_(QApplication::font()) {
        QFont small = font_;
        small.setPixelSize(8);
        QApplication::setFont(small);
    }
    ~WindowPlacement() override {
        Destroy();
        SetWindowSystemForTests(std::nullopt);
        QApplication::setFont(font_);
    }
    const QFont font_;
    /// The window system as Qt's Wayland plugin reports it.
    static void OnWayland() {
        SetWindowSystemForTests(TraitsOfPlatform(QStringLiteral("wayland")));
    }
    void ShowAndSettle() {
        Form->show();
        QCoreApplication::processEvents();
    }
};

TEST_F(WindowPlacement, TheTestRunsOnTwoScreens) {
    const std::vector<QRect> areas = AvailableScreenAreas();
    ASSERT_EQ(areas, (std::vector<QRect>{kScreenA, kScreenB}));
}

struct StoredPlaceRow {
    const char* name;
    int top, left;
    QPoint expected;
    /// The expected place is that far from the screen's right or bottom
    /// edge: the window's width or height is taken off it.
    bool fromRight = false, fromBottom = false;
    QPoint Expected() const {
        const QSize size = MinimumSize();
        return expected - QPoint(fromRight ? size.width() : 0, fromBottom ? size.height() : 0);
    }
};

void PrintTo(const StoredPlaceRow& row, std::ostream* os) {
    *os << row.name;
}

class StoredPlace : public WindowPlacement, public ::testing::WithParamInterface<StoredPlaceRow> {
protected:
    std::string WindowSection() const {
        const StoredPlaceRow& row = GetParam();
        return "[Window]\nTop=" + std::to_string(row.top) + "\nLeft=" + std::to_string(row.left) +
               "\n" + SizeKeys(MinimumSize());
    }
};

// At start the stored place is taken as it is unless the title row would be
// on no screen; the window system's own moves store nothing until shown.
TEST_P(StoredPlace, IsKeptOnAScreenAtStart) {
    Data.WriteIni(kGuest + WindowSection());
    EXPECT_EQ(Create().pos(), GetParam().Expected());
}

// Showing from the tray reads the stored place again (a file edited or left
// by another desktop meanwhile); the place it ends at is stored.
TEST_P(StoredPlace, IsKeptOnAScreenWhenTheTrayShowsTheWindow) {
    Data.WriteIni(kGuest + std::string("[Window]\n") + SizeKeys(MinimumSize()));
    Create();
    // With the window's top already at the stored one the stored left is
    // read as it is (a changed top stores the current left first).
    Form->MoveTopChecked(GetParam().top);
    Form->Run.SaveWindowBounds(
        {GetParam().top, GetParam().left, MinimumSize().height(), MinimumSize().width()});
    Tray.PressLeft();
    const QPoint expected = GetParam().Expected();
    EXPECT_EQ(Form->pos(), expected);
    EXPECT_EQ(Stored("Window", "Top"), std::to_string(expected.y()));
    EXPECT_EQ(Stored("Window", "Left"), std::to_string(expected.x()));
}

INSTANTIATE_TEST_SUITE_P(
    Places, StoredPlace,
    ::testing::Values(StoredPlaceRow{"OnTheFirst", 100, 200, {200, 100}},
                      StoredPlaceRow{"OnTheSecond", -150, 2000, {2000, -150}},
                      StoredPlaceRow{"InventedByAWaylandRun", -30, -3, {0, 0}},
                      StoredPlaceRow{"ScreenGoneToTheRight", 300, 5000, {1024 + 1920, 300}, true},
                      StoredPlaceRow{"ScreenGoneBelow", 1000, 100, {100, 768}, false, true}),
    [](const ::testing::TestParamInfo<StoredPlaceRow>& row) {
        return std::string(row.param.name);
    });

TEST_F(WindowPlacement, PlatformNamesTellWhereTheProgramKnowsItsPlace) {
    for (const char* name : {"wayland", "wayland-egl", "wayland-xcomposite-glx"}) {
        const WindowSystemTraits traits = TraitsOfPlatform(QString::fromLatin1(name));
        EXPECT_FALSE(traits.KnowsWindowPosition) << name;
        EXPECT_FALSE(traits.AppliesWindowOpacity) << name;
    }
    for (const char* name : {"xcb", "windows", "offscreen", "minimal"})
        EXPECT_EQ(TraitsOfPlatform(QString::fromLatin1(name)), WindowSystemTraits{}) << name;
}

// Where the place is unknown, start-up restores the size alone: a move would
// be ignored, and a stored place of another desktop must not be lost.
TEST_F(WindowPlacement, UnknownPlaceIsNotRestoredAtStart) {
    OnWayland();
    const QSize size = MinimumSize() + QSize(47, 15);
    Data.WriteIni(std::string(kGuest) + "[Window]\nTop=5000\nLeft=-900\n" + SizeKeys(size));
    TForm1& form = Create();
    EXPECT_EQ(form.size(), size);
    EXPECT_EQ(form.pos(), QPoint(0, 0)); // never moved
    EXPECT_EQ(Stored("Window", "Top"), "5000");
    EXPECT_EQ(Stored("Window", "Left"), "-900");
}

// Every way a size reaches the file stores it, and none writes a place: the
// user's resize, the program's own, the tray's show, a move by the window
// system, the shutdown. A file without a place gets none.
TEST_F(WindowPlacement, UnknownPlaceIsNeverStoredWhileTheSizeIs) {
    OnWayland();
    for (const std::string& place : {std::string("Top=40\nLeft=30\n"), std::string()}) {
        SCOPED_TRACE(place);
        const QSize m = MinimumSize();
        Data.WriteIni(kGuest + ("[Window]\n" + place) + SizeKeys(m + QSize(47, 15)));
        Create();
        const std::string top = place.empty() ? kAbsent : "40";
        const std::string left = place.empty() ? kAbsent : "30";
        auto placeKept = [&] {
            EXPECT_EQ(Stored("Window", "Top"), top);
            EXPECT_EQ(Stored("Window", "Left"), left);
        };

        Tray.PressLeft();
        QCoreApplication::processEvents();
        ASSERT_TRUE(Form->isVisible());
        Form->SaveUserGeometry(); // whatever the window system did on showing
        QWindow* window = Form->windowHandle();
        ASSERT_NE(window, nullptr);

        window->setPosition(window->position() + QPoint(15, 5)); // the window system's move
        QCoreApplication::processEvents();
        EXPECT_FALSE(Form->GeometrySaveDelay->isActive());

        window->resize(m + QSize(247, 115)); // the user's drag of the border
        QCoreApplication::processEvents();
        Form->SaveUserGeometry();
        EXPECT_EQ(Stored("Window", "width"), std::to_string(m.width() + 247));
        EXPECT_EQ(Stored("Window", "height"), std::to_string(m.height() + 115));
        placeKept();

        Form->ResizeChecked(m.width() + 147, m.height() + 65);
        EXPECT_EQ(Stored("Window", "width"), std::to_string(m.width() + 147));
        placeKept();

        Tray.PressLeft(); // hidden
        Tray.PressLeft(); // shown where the window system puts it
        window->resize(m + QSize(197, 75));
        QCoreApplication::processEvents();
        Form->Shutdown();
        EXPECT_EQ(Stored("Window", "width"), std::to_string(m.width() + 197));
        EXPECT_EQ(Stored("Window", "height"), std::to_string(m.height() + 75));
        placeKept();
        Destroy();
    }
}

// ---- Translucency ----------------------------------------------------------

/// The alpha of the window's own pixels, drawn as the window system gets
/// them: a point of the status bar's empty background.
int DrawnAlpha(TForm1& form) {
    const QImage image = form.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QPoint at = form.StatusBar->geometry().center();
    return qAlpha(image.pixel(at));
}

TEST_F(WindowPlacement, WhereTheWindowSystemAppliesOpacityItDoes) {
    Data.WriteIni(std::string(kGuest) + "[options]\nalpha=180\n");
    TForm1& form = Create();
    EXPECT_EQ(form.OwnOpacity, nullptr);
    EXPECT_NEAR(form.windowOpacity(), 180 / 255.0, 0.01);
    EXPECT_EQ(form.Page->graphicsEffect(), nullptr);
    EXPECT_FALSE(form.testAttribute(Qt::WA_TranslucentBackground));
}

// Elsewhere the window is drawn translucent by the program, from start-up
// on and at each move of the track bar; the window system's opacity stays
// at opaque so that nothing would blend twice.
TEST_F(WindowPlacement, WhereTheWindowSystemIgnoresOpacityTheProgramDrawsIt) {
    OnWayland();
    Data.WriteIni(std::string(kGuest) + "[options]\nalpha=150\n");
    TForm1& form = Create();
    ASSERT_NE(form.OwnOpacity, nullptr);
    EXPECT_TRUE(form.testAttribute(Qt::WA_TranslucentBackground));
    ShowAndSettle();
    EXPECT_NEAR(DrawnAlpha(form), 150, 3);
    for (QWidget* part :
         {static_cast<QWidget*>(form.Page), static_cast<QWidget*>(form.StatusBar)}) {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(part->graphicsEffect());
        ASSERT_NE(effect, nullptr) << part->objectName().toStdString();
        EXPECT_NEAR(effect->opacity(), 150 / 255.0, 0.001);
    }

    for (int alpha : {200, 255, 170}) {
        Find<QSlider>(form, "TrackAlpha")->setValue(alpha);
        EXPECT_EQ(Stored("options", "alpha"), std::to_string(alpha));
        EXPECT_NEAR(DrawnAlpha(form), alpha, 3) << alpha;
        EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform's screens come from a configuration file, named
    // here relative to the working folder: the platform's options are split
    // at colons, which a Windows path has.
    QTemporaryFile screens(QStringLiteral("taviro-screens-XXXXXX.json"));
    if (!screens.open())
        return 2;
    screens.write(R"({"screens": [
        {"name": "A", "x": 0, "y": 0, "width": 1024, "height": 768},
        {"name": "B", "x": 1024, "y": -200, "width": 1920, "height": 1080}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" +
                QDir::current().relativeFilePath(screens.fileName()).toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
