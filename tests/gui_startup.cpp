// Start-up and shutdown of the window: first run, restores and their
// clamping, the user selection, geometry, the one-time shutdown, the tray
// entry, the colour dialog seed and the single-instance entry.
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cctype>
#include <gtest/gtest.h>
#include <string>

#include "app/radio_group.h"
#include "app/run_application.h"
#include "support/form_fixture.h"
#include "support/quit_request.h"

namespace {

const char* const kAllUsers = "все пользователи";
const char* const kFirstUserPrompt =
    "Введите пользователя во вкладке \"пользователи\" для начала подсчёта. Желательно чтобы "
    "название совпадало с названием windows-пользователя.";

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QSize ScreenSize() {
    return QGuiApplication::primaryScreen()->geometry().size();
}

} // namespace

class Startup : public FormFixture {};

TEST_F(Startup, FirstRunPromptsForAUserAndShutdownWritesColoursPageAndUser) {
    ASSERT_FALSE(Data.DataFileExists());
    TForm1& form = Create();

    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), U("Тавиро 3.9.29"));
    EXPECT_EQ(Stored("Users", kAllUsers), "1");
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), U(kAllUsers));
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Title, U("Тавиро"));
    EXPECT_EQ(Dialogs.Messages[0].Text, U(kFirstUserPrompt));

    // Without a stored size the window opens at least at its scaled minimum,
    // as large as its pages need, centred on the screen.
    EXPECT_EQ(form.minimumSize(), form.Scale.Size({453, 285}));
    EXPECT_GE(form.width(), form.minimumWidth());
    EXPECT_GE(form.height(), form.minimumHeight());
    EXPECT_EQ(form.pos(), QPoint(ScreenSize().width() / 2 - form.width() / 2,
                                 ScreenSize().height() / 2 - form.height() / 2));

    EXPECT_TRUE(Tray.Shown);
    EXPECT_EQ(Tray.ToolTip, U("Тавиро"));
    EXPECT_FALSE(Tray.Icon.pixmap(16).isNull());

    form.N21->trigger();
    const std::pair<const char*, const char*> written[] = {
        {"texticon", "65280"},        {"bgicon", "0"},
        {"textlb", "65280"},          {"bglb", "0"},
        {"ChartUserProcInet", "255"}, {"ChartTraficIN", "255"},
        {"ChartTraficOUT", "48896"},  {"TabIndex", "0"}};
    for (const auto& [key, value] : written)
        EXPECT_EQ(Stored("options", key), value) << key;
    EXPECT_EQ(Stored("Users", kAllUsers), "1");
    EXPECT_FALSE(Tray.Shown);
}

// The prompt comes whenever the list holds exactly one entry, whichever it
// is (a file whose "Users" lost the all-users key holds only the named one).
TEST_F(Startup, PromptExactlyWhenTheUserListHoldsOneEntry) {
    struct Row {
        const char* Users;
        bool Prompt;
    };
    for (const Row row : {Row{"все пользователи=1\n", true}, Row{"гость=1\n", true},
                          Row{"все пользователи=0\nгость=1\n", false}}) {
        Data.WriteIni(std::string("[Users]\n") + row.Users);
        Dialogs.Messages.clear();
        Create();
        EXPECT_EQ(Dialogs.Messages.size(), row.Prompt ? 1u : 0u) << row.Users;
        Destroy();
    }
}

TEST_F(Startup, LaterOfTwoActiveUsersWins) {
    Data.WriteIni("[Users]\nвсе пользователи=0\nA=1\nB=1\n");
    TForm1& form = Create();
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), U("B"));
    EXPECT_EQ(form.Run.ActiveDatsSection, "Dats B");
}

TEST_F(Startup, UsersSectionOfZerosSelectsNobody) {
    Data.WriteIni("[Users]\nвсе пользователи=0\nA=0\n");
    TForm1& form = Create();
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->count(), 2);
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentIndex(), -1);
}

// A restored track bar takes the clamped value; its handler, run because the
// value changed, writes the clamped value back.
struct ClampCase {
    const char* Key;
    const char* StoredText;
    const char* Slider;
    int Shown;
    const char* WrittenBack;
};

class StartupClamp : public FormFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(StartupClamp, RestoredTrackBarIsClampedAndWrittenBack) {
    const ClampCase& c = GetParam();
    Data.WriteIni(std::string("[Users]\nгость=1\n[options]\n") + c.Key + "=" + c.StoredText + "\n");
    Create();
    EXPECT_EQ(Find<QSlider>(c.Slider)->value(), c.Shown);
    EXPECT_EQ(Stored("options", c.Key), c.WrittenBack);
}

INSTANTIATE_TEST_SUITE_P(Restores, StartupClamp,
                         ::testing::Values(ClampCase{"alpha", "100", "TrackAlpha", 150, "150"},
                                           ClampCase{"alpha", "230", "TrackAlpha", 230, "230"},
                                           ClampCase{"Refresh", "50", "Refresh", 20, "20"},
                                           ClampCase{"Refresh", "x", "Refresh", 5, "x"},
                                           ClampCase{"alarmmin", "0", "TrackMin", 1, "1"},
                                           ClampCase{"alarmmin", "30", "TrackMin", 30, "30"}),
                         [](const ::testing::TestParamInfo<ClampCase>& row) {
                             const std::string stored = row.param.StoredText;
                             const bool number =
                                 std::isdigit(static_cast<unsigned char>(stored[0]));
                             return std::string(row.param.Key) + "_" + (number ? stored : "text");
                         });

TEST_F(Startup, OpacityAndRefreshPeriodFollowTheRestoredValues) {
    Data.WriteIni("[Users]\nгость=1\n[options]\nalpha=100\nRefresh=50\n");
    TForm1& form = Create();
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 150 / 255.0);
    EXPECT_EQ(form.Timer2->interval(), 20000);
    EXPECT_TRUE(form.Timer2->isActive());
    EXPECT_EQ(form.Timer1->interval(), 60000);
}

TEST_F(Startup, MissingAlphaMeansOpaqueAndIsWritten) {
    // The design position 230 differs from the default 255, so the handler runs.
    TForm1& form = Create();
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0);
    EXPECT_EQ(Stored("options", "alpha"), "255");
}

TEST_F(Startup, AlarmSwitchesEnableTheirControls) {
    Data.WriteIni("[Users]\nгость=1\n[options]\ninetdetect=1\ntrafficdetect=0\n"
                  "opovehenie=2\nopovehenie_traffic=7\n");
    TForm1& form = Create();
    EXPECT_TRUE(Find<QCheckBox>(form, "CheckBox1")->isChecked());
    EXPECT_TRUE(form.N8->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(Find<QPushButton>(form, "BitBtn5")),
                       static_cast<QWidget*>(Find<QPushButton>(form, "Play")),
                       static_cast<QWidget*>(Find<QGroupBox>(form, "RG1"))})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(Find<QCheckBox>(form, "CB3")->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(Find<QCheckBox>(form, "CheckBox2")),
                       static_cast<QWidget*>(Find<QCheckBox>(form, "CheckBox4")),
                       static_cast<QWidget*>(Find<QPushButton>(form, "B13")),
                       static_cast<QWidget*>(Find<QPushButton>(form, "SB2")),
                       static_cast<QWidget*>(Find<QGroupBox>(form, "RG2")),
                       static_cast<QWidget*>(Find<QSlider>(form, "TrackMin"))})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(RadioIndex(Find<QButtonGroup>(form, "RG1Group")), 2);
    EXPECT_EQ(Stored("options", "opovehenie"), "2");
    // An index the group does not have selects nothing and writes nothing.
    EXPECT_EQ(RadioIndex(Find<QButtonGroup>(form, "RG2Group")), -1);
    EXPECT_EQ(Stored("options", "opovehenie_traffic"), "7");
}

TEST_F(Startup, StoredPageIsShownAndOutOfRangeKeepsSettings) {
    Data.WriteIni("[Users]\nгость=1\n[options]\nTabIndex=3\n");
    EXPECT_EQ(Create().Page->currentIndex(), 3);
    Destroy();
    Data.WriteIni("[Users]\nгость=1\n[options]\nTabIndex=9\n");
    EXPECT_EQ(Create().Page->currentIndex(), 4);
}

TEST_F(Startup, StoredGeometryBelowTheMinimumGivesTheMinimum) {
    Data.WriteIni("[Users]\nгость=1\n[Window]\nTop=40\nLeft=30\nheight=200\nwidth=300\n");
    TForm1& form = Create();
    EXPECT_EQ(form.size(), form.minimumSize());
    EXPECT_EQ(form.pos(), QPoint(30, 40));
}

TEST_F(Startup, AlarmFileNamesAndPathsAreRestored) {
    Data.WriteIni("[Users]\nгость=1\n[options]\nplayfile=/home/a/звук.wav\n"
                  "playfile_traffic=/x/y/idle.wav\n");
    TForm1& form = Create();
    EXPECT_EQ(Find<QLabel>(form, "PlayFile")->text(), U("звук.wav"));
    EXPECT_EQ(Find<QLabel>(form, "PlayFile")->toolTip(), U("/home/a/звук.wav"));
    EXPECT_EQ(Find<QLabel>(form, "E4")->text(), U("idle.wav"));
    EXPECT_EQ(Find<QLabel>(form, "E4")->toolTip(), U("/x/y/idle.wav"));
}

TEST_F(Startup, HintsBreakLinesWithNewlines) {
    TForm1& form = Create();
    EXPECT_EQ(Find<QGroupBox>(form, "RG1")->toolTip(),
              U("1: проигрывается 1 раз;\n"
                "2: проигрывается пока не подтвердите выключение\n"
                "3: проигрывается пока не подвигаете мышью"));
    EXPECT_EQ(Find<QGroupBox>(form, "RG2")->toolTip(), Find<QGroupBox>(form, "RG1")->toolTip());
    EXPECT_EQ(Find<QGroupBox>(form, "GroupBox4")->toolTip(),
              U("Влияет на обновление всех данных в программе.[5 с. по умолчанию]\n"
                "Чем меньше скорость обновления тем больше загруженность CPU"));
}

TEST_F(Startup, ShutdownRunsOnceForCloseRequestAndMenu) {
    Data.WriteIni("[Users]\nгость=1\n[options]\nTabIndex=1\n");
    Tray.Available = false; // without a tray a close request ends the program
    TForm1& form = Create();
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(form.ShutdownDone);
    EXPECT_EQ(Stored("options", "TabIndex"), "1");
    EXPECT_EQ(Tray.HideCalls, 1);

    form.Page->setCurrentIndex(2);
    form.N21->trigger();
    form.Shutdown();
    EXPECT_EQ(Stored("options", "TabIndex"), "1");
    EXPECT_EQ(Tray.HideCalls, 1);
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_FALSE(form.Timer2->isActive());
}

// With the icon in the tray, the window manager's close button puts the
// window away as "свернуть в значок" does; the notice comes once per run.
TEST_F(Startup, CloseRequestWithATraySendsTheWindowToTheTray) {
    Data.WriteIni("[Users]\nгость=1\n[options]\nTabIndex=1\n");
    TForm1& form = Create();
    Tray.PressLeft();
    ASSERT_TRUE(form.isVisible());
    form.Page->setCurrentIndex(2);
    EXPECT_FALSE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.ShutdownDone);
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_TRUE(Tray.Shown);
    EXPECT_EQ(Stored("options", "TabIndex"), "1");
    ASSERT_EQ(Tray.Notices.size(), 1u);
    EXPECT_EQ(Tray.Notices[0].Title, U("Тавиро"));
    EXPECT_TRUE(Tray.Notices[0].Text.startsWith(U("Тавиро продолжает подсчёт в значке.")));

    Tray.PressLeft();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.close());
    EXPECT_EQ(Tray.Notices.size(), 1u);

    // "выход" still ends the program, with its save.
    form.N21->trigger();
    EXPECT_TRUE(form.ShutdownDone);
    EXPECT_EQ(Stored("options", "TabIndex"), "2");
    EXPECT_FALSE(Tray.Shown);
    // A close after the end (the session's) is let through.
    EXPECT_TRUE(form.close());
}

// A window the window manager minimised comes back with one click.
TEST_F(Startup, TrayPressRestoresAMinimisedWindowAtOnce) {
    Data.WriteIni("[Users]\nгость=1\n");
    TForm1& form = Create();
    Tray.PressLeft();
    form.showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(form.isMinimized());
    Tray.PressLeft();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isMinimized());
    Tray.PressLeft();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Startup, TrayPressTogglesTheWindowAtItsStoredPlace) {
    Data.WriteIni("[Users]\nгость=1\n[Window]\nTop=50\nLeft=60\n");
    TForm1& form = Create();
    Tray.PressLeft();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pos(), QPoint(60, 50));
    Tray.PressLeft();
    EXPECT_FALSE(form.isVisible());
}

// Showing again moves the top first, and that move stores the window's
// bounds: a place the user dragged the window to keeps its left and
// returns to the stored top.
TEST_F(Startup, TrayShowAfterADragReopensWhereTheWindowWasLeft) {
    Data.WriteIni("[Users]\nгость=1\n[Window]\nTop=50\nLeft=60\n");
    TForm1& form = Create();
    Tray.PressLeft();
    QApplication::processEvents();
    form.windowHandle()->setPosition(form.windowHandle()->position() + QPoint(140, 100));
    QApplication::processEvents();
    const QPoint dragged = form.pos();
    ASSERT_EQ(dragged, QPoint(200, 150));
    EXPECT_EQ(Stored("Window", "Top"), "50"); // not while the drag may go on

    // Hidden right after the drag, the window reopens where it was left.
    Tray.PressLeft();
    EXPECT_EQ(Stored("Window", "Top"), "150");
    EXPECT_EQ(Stored("Window", "Left"), "200");
    Tray.PressLeft();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pos(), dragged);
}

TEST_F(Startup, TrayThatAppearsLaterReceivesTheIcon) {
    Tray.Available = false;
    Create();
    const int before = Tray.ShowCalls;
    Tray.MakeAvailable();
    EXPECT_EQ(Tray.ShowCalls, before + 1);
    EXPECT_TRUE(Tray.Shown);
}

// With the last tray gone a hidden window has no way back but a second
// start: it is shown; a window already open stays as it is.
TEST_F(Startup, WindowComesBackWhenTheOnlyTrayGoesAway) {
    Data.WriteIni("[Users]\nгость=1\n");
    TForm1& form = Create();
    ASSERT_FALSE(form.isVisible());
    Tray.MakeUnavailable();
    EXPECT_TRUE(form.isVisible());
    Tray.MakeUnavailable();
    EXPECT_TRUE(form.isVisible());
}

TEST_F(Startup, ColourDialogStartsFromTheColourBeingChanged) {
    Data.WriteIni("[Users]\nгость=1\n");
    TForm1& form = Create();
    const QColor blue(0, 0, 255);
    Dialogs.ColourAnswers.push_back({blue, true});
    EXPECT_TRUE(form.PickColour(0x00FF00u));
    EXPECT_EQ(form.LastChosenColour, 0xFF0000u);

    // Cancelled: the dialog ends on its seed.
    EXPECT_FALSE(form.PickColour(0x0000FFu));
    EXPECT_EQ(form.LastChosenColour, 0x0000FFu);
    ASSERT_EQ(Dialogs.ColourSeeds.size(), 2u);
    EXPECT_EQ(Dialogs.ColourSeeds[0], QColor(0, 255, 0));
    EXPECT_EQ(Dialogs.ColourSeeds[1], QColor(255, 0, 0));
}

// Two hundred design pixels, scaled by the font like the rest of the window.
TEST_F(Startup, StatusPanelZeroIsTwoHundredPixelsWide) {
    Data.WriteIni("[Users]\nгость=1\n");
    TForm1& form = Create();
    form.show();
    form.resize(form.Scale.Width(200) + 500, 300);
    QApplication::processEvents();
    form.SetStatusText(0, U("всего 2 ч 5 мин"));
    form.SetStatusText(1, U("12 c."));
    EXPECT_EQ(form.StatusPanel0->width(), form.Scale.Width(200));
    EXPECT_GT(form.StatusPanel1->width(), 300);
    EXPECT_EQ(form.StatusText0, "всего 2 ч 5 мин");
    EXPECT_EQ(form.StatusPanel1->text(), U("12 c."));
}

// Names of files, users and programs are shown as they are, even where Qt
// would guess they are rich text (the label then measures the plain text).
TEST_F(Startup, NamesThatLookLikeMarkupAreShownAsTheyAre) {
    Data.WriteIni("[Users]\nгость=1\n[options]\nplayfile=/x/<i>ding<i>.wav\n"
                  "playfile_traffic=/x/<i>ding<i>.wav\n");
    TForm1& form = Create();
    const QString name = U("<i>ding<i>.wav");
    form.SetStatusText(1, name);
    QLabel plain(name);
    plain.setTextFormat(Qt::PlainText);
    for (QLabel* label :
         {Find<QLabel>(form, "PlayFile"), Find<QLabel>(form, "E4"), form.StatusPanel1}) {
        EXPECT_EQ(label->text(), name) << label->objectName().toStdString();
        plain.setFont(label->font());
        EXPECT_EQ(label->sizeHint(), plain.sizeHint()) << label->objectName().toStdString();
    }
}

// The entry: one copy per user; the data file is untouched unless this copy
// runs. A guard that cannot be taken is said, and the program still counts.
struct EntryCase {
    InstanceResult Guard;
    const char* Message; ///< the one box shown, nullptr for none
    bool DataFileWritten;
    int AsksToShow;
    int WatchesForShow;
};

class Entry : public FormFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(Entry, SingleInstanceGuardDecides) {
    const EntryCase& c = GetParam();
    Platform.Instance = c.Guard;
    Platform.InstanceFailure = "папка /run/x доступна другим пользователям";
    Data.WriteIni("[Users]\nвсе пользователи=0\nгость=1\n");
    const std::string before = Data.ReadIni();
    EXPECT_EQ(RunApplication(Platform, Dialogs, Tray, Clock, false), 0);
    if (c.Message) {
        ASSERT_EQ(Dialogs.Messages.size(), 1u);
        EXPECT_EQ(Dialogs.Messages[0].Title, U("Тавиро"));
        EXPECT_EQ(Dialogs.Messages[0].Text, U(c.Message));
    } else {
        EXPECT_TRUE(Dialogs.Messages.empty());
    }
    EXPECT_EQ(Data.ReadIni() != before, c.DataFileWritten);
    EXPECT_EQ(Platform.AskToShowCalls, c.AsksToShow);
    EXPECT_EQ(Platform.WatchShowRequestsCalls, c.WatchesForShow);
}

INSTANTIATE_TEST_SUITE_P(
    Guard, Entry,
    ::testing::Values(EntryCase{InstanceResult::Failed,
                                "Тавиро не смог проверить, не запущена ли уже другая его копия: "
                                "папка /run/x доступна другим пользователям.\n"
                                "Программа работает без этой проверки.",
                                true, 0, 0},
                      EntryCase{InstanceResult::AlreadyRunning, "Тавиро уже запущен", false, 1, 0},
                      EntryCase{InstanceResult::First, nullptr, true, 0, 1}),
    [](const ::testing::TestParamInfo<EntryCase>& row) {
        switch (row.param.Guard) {
        case InstanceResult::Failed:
            return std::string("Failed");
        case InstanceResult::AlreadyRunning:
            return std::string("AlreadyRunning");
        case InstanceResult::First:
            break;
        }
        return std::string("First");
    });

// A second start brings the running copy's window up whether it was hidden
// (its page then drawn as on a tray click), minimised or behind others, and
// never hides it.
TEST_F(Startup, ShowRequestFromASecondStartBringsTheWindowUp) {
    Data.WriteIni("[Users]\nгость=1\n[Dats гость]\n01.03.2026=125\n[options]\nTabIndex=0\n");
    Clock.Set(2026, 3, 10);
    bool checked = false;
    QTimer::singleShot(0, [&] {
        TForm1* form = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TForm1*>(w))
                form = f;
        ASSERT_NE(form, nullptr);
        form->Shutdown(); // ends the loop once this check returns
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->StatusText0, "");

        ASSERT_TRUE(Platform.SendShowRequest());
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->StatusText0, "всего 2 ч 5 мин");

        form->showMinimized();
        ASSERT_TRUE(Platform.SendShowRequest());
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->windowState() & Qt::WindowMinimized);
        checked = true;
    });
    EXPECT_EQ(RunApplication(Platform, Dialogs, Tray, Clock, true), 0);
    EXPECT_TRUE(checked);
}

// A termination request while start-up waits in its first-user prompt (no
// event loop of the program's own runs yet) closes the prompt and runs the
// shutdown, with its save, as soon as start-up is done.
TEST_F(Startup, TerminationDuringTheFirstUserPromptRunsTheShutdownAtOnce) {
    Data.WriteIni("");
    bool asked = false;
    bool closedByRequest = false;
    Dialogs.InsideNextMessage = [&] {
        asked = true;
        PostQuitRequest();
        // The prompt waits in its own loop until something ends it; the
        // guard only keeps a broken build from waiting for ever.
        QEventLoop prompt;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &prompt, [&prompt] { prompt.exit(1); });
        guard.start(30000);
        closedByRequest = prompt.exec() == 0;
    };
    EXPECT_EQ(RunApplication(Platform, Dialogs, Tray, Clock, true), 0);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(closedByRequest);
    EXPECT_EQ(Stored("options", "TabIndex"), "0");
    EXPECT_EQ(Stored("Users", "все пользователи"), "1");
    EXPECT_FALSE(Tray.Shown);
    // The request ended every loop of this thread; a fresh run clears that.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QApplication::exec();
}

// Options missing from the file are written back at start, all of them in
// one change of the file.
TEST_F(Startup, MissingOptionsAreWrittenBackInOneChangeOfTheFile) {
    Data.WriteIni("[Users]\nгость=1\n[Dats гость]\n01.01.2024=5\n");
    TForm1& form = Create();
    const StoreWrites writes = form.Run.Store.Writes();
    EXPECT_EQ(writes.Replaces + writes.InPlace, 1u);
    EXPECT_EQ(Stored("Dats гость", "01.01.2024"), "5");
}
