// The two alarms through the window: the idle alarm's play modes driven by
// minute ticks, the connection alarm's driven by refreshes, timers run
// nested inside the open message box, and the alarm controls' handlers.
#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QRadioButton>
#include <gtest/gtest.h>

#include "support/form_fixture.h"
#include "support/net_rows.h"

namespace {

// Each alarm gets a path of its own, so Sounds can count one alarm's plays apart from the other's.
const std::string kIdleWav = "/snd/idle.wav";
const std::string kRingWav = "/snd/ring.wav";

// Fixture for both alarms. A test seeds the options first, then sets the fake platform's addresses
// and interface rows, then creates the window; CreateIdle and CreateConnection do it in that order
// and return a form that has not sounded yet, so the test itself makes the tick or refresh that
// sets the alarm off.
class AlarmForm : public FormFixture {
protected:
    // The [options] section comes last in the text, so callers pass bare key=value lines and these
    // land in it. Interface 1 is configured as the LAN link and interface 2 as the internet link;
    // the NetRow numbers used in the tests refer to these two.
    void Seed(const std::string& options) {
        Data.WriteIni("[Users]\nвсе пользователи=0\nгость=1\n[options]\nphyslaninterface=" +
                      NetAddr(1) + "\nphysinternetinterface=" + NetAddr(2) + "\n" + options);
    }
    int Sounds(const std::string& path) const {
        return static_cast<int>(
            std::count(Platform.SoundsPlayed.begin(), Platform.SoundsPlayed.end(), path));
    }
    /// The idle alarm at a two-minute threshold in `mode`; both links idle.
    TForm1& CreateIdle(int mode, bool watchModem) {
        // The bool is promoted to int here, so detectmodem is written as 0 or 1. With watchModem
        // false just the LAN link can raise the alarm, which keeps the sound counts of the simpler
        // tests to one source.
        Seed("trafficdetect=1\ndetectlan=1\ndetectmodem=" + std::to_string(watchModem) +
             "\nplayfile_traffic=" + kIdleWav + "\nopovehenie_traffic=" + std::to_string(mode) +
             "\nalarmmin=2\n");
        Platform.Addresses = {"10.0.0.2"};
        Platform.Interfaces = {NetRow(1, 10 << 10, 3 << 10), NetRow(2, 4 << 10, 4 << 10)};
        TForm1& form = Create();
        form.Timer2Timer(); // the accounting fills the minute tick's table
        form.Timer1Timer(); // counters move off the zero snapshots: 0
        form.Timer1Timer(); // 1
        // The form is handed over one minute short of alarmmin=2, so the caller's next Timer1Timer
        // is the tick that raises the alarm. If this line fails, the sound counts in the idle
        // tests are off by whole ticks.
        EXPECT_EQ(Find<QLabel>(form, "Label16")->text(), "простой сети 1 мин");
        return form;
    }
    /// The connection alarm armed in `mode`, the host online.
    TForm1& CreateConnection(int mode, const std::string& file = kRingWav) {
        Seed("inetdetect=1\nplayfile=" + file + "\nopovehenie=" + std::to_string(mode) +
             "\nlanip=192.168.0.5\n");
        Platform.Addresses = {"192.168.0.5", "10.64.1.9"};
        Platform.Interfaces = {NetRow(2, 0, 0)};
        return Create();
    }
};

// The third tick brings the idle time to 2 minutes. Mode 0 then plays the file, unticks and stores
// the LAN box as off, and starts the count again from 0, with no message box and no sounding state
// left behind.
TEST_F(AlarmForm, IdleModeOncePlaysOnceAndUnticksTheLinksBox) {
    TForm1& form = CreateIdle(0, false);
    form.Timer1Timer();
    EXPECT_EQ(Sounds(kIdleWav), 1);
    EXPECT_FALSE(Find<QCheckBox>(form, "CheckBox4")->isChecked());
    EXPECT_EQ(Stored("options", "detectlan"), "0");
    EXPECT_EQ(Find<QLabel>(form, "Label16")->text(), "простой сети 0 мин");
    EXPECT_FALSE(form.Run.Idle.IdleAlarmSounding);
    EXPECT_TRUE(Dialogs.Messages.empty());
    // A further refresh and a further tick must add nothing, which shows that neither the refresh
    // repeat nor the minute tick still holds the alarm.
    form.Timer2Timer();
    form.Timer1Timer();
    EXPECT_EQ(Sounds(kIdleWav), 1);
}

TEST_F(AlarmForm, IdleUntilOkRepeatsInsideTheBoxAndBothLinksShareTheLatch) {
    TForm1& form = CreateIdle(1, true);
    int soundsInBox = 0;
    // The callback runs while the box is open, inside the Timer1Timer call below, so it has to be
    // set before that tick. Its refreshes stand for the timer firing while the user has not yet
    // answered.
    Dialogs.InsideNextMessage = [&] {
        form.Timer2Timer();
        form.Timer2Timer();
        soundsInBox = Sounds(kIdleWav);
    };
    form.Timer1Timer();
    ASSERT_EQ(Dialogs.Messages.size(), 1u) << "the modem alarm finds the latch set";
    EXPECT_EQ(Dialogs.Messages[0].Title, "ВНИМАНИЕ");
    EXPECT_EQ(Dialogs.Messages[0].Text,
              "Тавиро определил что данные по сети не передаются уже 2 мин. ! Пока не нажмёте "
              "будет воспроизводиться файл");
    // One sound when the alarm starts plus one for each of the two nested refreshes makes 3. The
    // count is taken inside the box because the modem alarm adds a fourth in the same tick once
    // the box has closed.
    EXPECT_EQ(soundsInBox, 3);
    EXPECT_FALSE(Find<QCheckBox>(form, "CheckBox4")->isChecked());
    EXPECT_EQ(Find<QLabel>(form, "Label16")->text(), "простой сети 0 мин");
    // The modem alarm sounded after the box, without a box of its own, and
    // goes on sounding at every refresh until something stops it.
    EXPECT_EQ(Sounds(kIdleWav), 4);
    EXPECT_TRUE(Find<QCheckBox>(form, "CheckBox2")->isChecked());
    EXPECT_TRUE(form.Run.Idle.IdleAlarmSounding);
    form.Timer2Timer();
    EXPECT_EQ(Sounds(kIdleWav), 5);
    // A loopback address alone counts as no network, so the repeat falls silent although the alarm
    // is still sounding in its state.
    Platform.Addresses = {"127.0.0.1"};
    form.Timer2Timer();
    EXPECT_EQ(Sounds(kIdleWav), 5) << "no repeat without a network address";
    // The address is restored before CB3 is unticked, so the silence that follows can come from
    // the switched-off alarm alone.
    Platform.Addresses = {"10.0.0.2"};
    Find<QCheckBox>(form, "CB3")->setChecked(false);
    form.Timer2Timer();
    EXPECT_EQ(Sounds(kIdleWav), 5) << "the repeat pauses while the alarm is off";
    EXPECT_FALSE(form.Run.Idle.IdleAlarmLatch);
}

// Mode 2 repeats at ticks and refreshes alike until activity is seen. The first tick, the refresh
// and the second tick give 3 sounds; the refresh after the activity gives the fourth, and the next
// tick ends the alarm without a sound.
TEST_F(AlarmForm, IdleMouseModeEndsAtTheTickAfterTheUserWasActive) {
    TForm1& form = CreateIdle(2, false);
    EXPECT_FALSE(Platform.ActivityWatched()) << "nothing is watched before an alarm waits";
    form.Timer1Timer();
    EXPECT_TRUE(Platform.ActivityWatched());
    form.Timer2Timer();
    form.Timer1Timer();
    EXPECT_EQ(Sounds(kIdleWav), 3);
    EXPECT_TRUE(Find<QCheckBox>(form, "CheckBox4")->isChecked());
    ASSERT_TRUE(Platform.FireUserActive());
    form.Timer2Timer(); // the refresh repeat goes on until the alarm's next run
    EXPECT_EQ(Sounds(kIdleWav), 4);
    form.Timer1Timer();
    EXPECT_EQ(Sounds(kIdleWav), 4);
    EXPECT_FALSE(Find<QCheckBox>(form, "CheckBox4")->isChecked());
    EXPECT_FALSE(form.Run.Idle.IdleAlarmSounding);
    EXPECT_EQ(Find<QLabel>(form, "Label16")->text(), "простой сети 0 мин");
    EXPECT_FALSE(Platform.ActivityWatched());
    // The alarm sounded four times on a single watch: repeats must not start the watch again.
    EXPECT_EQ(Platform.ActivityWatchStarts, 1);
}

TEST_F(AlarmForm, WithoutAnActivitySourceTheStatusBarSaysSoOnceARun) {
    const std::string notice = "движение мыши здесь не отслеживается: оповещение выключайте сами";
    // Set before the window exists, so the alarm finds no activity source from its first sounding
    // on.
    Platform.Activity = ActivitySource::None;
    TForm1& form = CreateConnection(2);
    form.Timer2Timer();
    EXPECT_EQ(form.StatusText1, notice);
    // Moving the slider overwrites the notice with "9 мин.". That text serves as a marker: if a
    // later refresh repeated the notice, the marker would be gone.
    Find<QSlider>(form, "TrackMin")->setValue(9);
    form.Timer2Timer();
    EXPECT_EQ(Sounds(kRingWav), 2) << "it sounds on, as nothing can stop it but the user";
    // Disarmed and armed again: the alarm starts afresh, the notice is not repeated.
    Find<QCheckBox>(form, "CheckBox1")->setChecked(false);
    Find<QCheckBox>(form, "CheckBox1")->setChecked(true);
    form.Timer2Timer();
    // The second arming did ask for a watch again, so the missing notice below means it was held
    // back, not that the alarm failed to start.
    EXPECT_EQ(Platform.ActivityWatchStarts, 2);
    EXPECT_EQ(form.StatusText1, "9 мин.");
}

// A waiting alarm can be disarmed by choosing another mode or by unticking its box, and either
// must end the activity watch at once, without waiting for the next refresh.
TEST_F(AlarmForm, DisarmingAWaitingAlarmStopsTheWatch) {
    TForm1& form = CreateConnection(2);
    form.Timer2Timer();
    ASSERT_TRUE(Platform.ActivityWatched());
    Find<QRadioButton>("RG1Item0")->click();
    EXPECT_FALSE(Platform.ActivityWatched()) << "another mode: the alarm no longer waits";
    // Going back to mode 2 does not resume the watch by itself; the alarm has to sound in a
    // refresh before it waits again.
    Find<QRadioButton>("RG1Item2")->click();
    form.Timer2Timer();
    ASSERT_TRUE(Platform.ActivityWatched());
    Find<QCheckBox>(form, "CheckBox1")->setChecked(false);
    EXPECT_FALSE(Platform.ActivityWatched());
}

TEST_F(AlarmForm, IdleLabelsWithoutAddressOrWithAnAbsentLink) {
    CreateIdle(0, false);
    // The row of interface 2 is gone. The refresh has to come before the tick, because the tick
    // reads the table that the refresh fills.
    Platform.Interfaces = {NetRow(1, 10 << 10, 3 << 10)};
    Form->Timer2Timer();
    Form->Timer1Timer();
    EXPECT_EQ(Find<QLabel>(*Form, "Label15")->text(), "не подключён к интернету");
    Platform.Addresses = {"127.0.0.1"};
    // The changed address needs no refresh: the tick alone picks it up. The wording also differs
    // from the absent link's, "неподключён" as one word against "не подключён", so the two cases
    // can be told apart.
    Form->Timer1Timer();
    EXPECT_EQ(Find<QLabel>(*Form, "Label16")->text(), "неподключён к сети");
    EXPECT_EQ(Find<QLabel>(*Form, "Label15")->text(), "неподключён к интернету");
}

TEST_F(AlarmForm, ConnectionAlarmModes) {
    struct Case {
        int mode;
        std::string file;
        // Running totals, not sounds per refresh. In mode 2 the values 1, 2, 2 mean a sound, a
        // repeat, and then silence because the user became active before the third refresh.
        std::vector<int> soundsAfterRefresh; ///< the user is active before the third
        bool tickedAfter;
    };
    // Modes 0 and 1 end after one sound, mode 1 because the fake box returns at once. In mode 2
    // without a file nothing is played and the user's activity does not disarm the alarm, so it
    // stays ticked and stored as on.
    const Case cases[] = {
        {0, kRingWav, {1, 1, 1}, false},
        {1, kRingWav, {1, 1, 1}, false},
        {2, kRingWav, {1, 2, 2}, false},
        {2, "", {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " file '" + c.file + "'");
        // The fake platform outlives the window of each case, so its list of sounds must be
        // emptied or the totals would carry over.
        Platform.SoundsPlayed.clear();
        TForm1& form = CreateConnection(c.mode, c.file);
        ASSERT_TRUE(Find<QCheckBox>(form, "CheckBox1")->isChecked());
        for (std::size_t i = 0; i < c.soundsAfterRefresh.size(); ++i) {
            if (i == 2)
                Platform.FireUserActive();
            form.Timer2Timer();
            // The whole list is counted instead of one path, so a play request with an empty file
            // name would be noticed too.
            EXPECT_EQ(static_cast<int>(Platform.SoundsPlayed.size()), c.soundsAfterRefresh[i]);
        }
        EXPECT_EQ(Find<QCheckBox>(form, "CheckBox1")->isChecked(), c.tickedAfter);
        EXPECT_EQ(form.N8->isChecked(), c.tickedAfter);
        EXPECT_EQ(Stored("options", "inetdetect"), c.tickedAfter ? "1" : "0");
        Destroy();
    }
}

// The refresh that opens the box plays once and the two nested ones once each, giving 3. The box
// must still be ticked while the message is open: disarming comes after the answer, and with it
// the menu item, the Play button, the stored option and the latch.
TEST_F(AlarmForm, ConnectionUntilOkRepeatsInRefreshesNestedInTheBox) {
    TForm1& form = CreateConnection(1);
    bool tickedInBox = false;
    Dialogs.InsideNextMessage = [&] {
        form.Timer2Timer();
        form.Timer2Timer();
        tickedInBox = Find<QCheckBox>(form, "CheckBox1")->isChecked();
    };
    form.Timer2Timer();
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Title, "ВНИМАНИЕ");
    EXPECT_EQ(Dialogs.Messages[0].Text, "Тавиро определил подключение к интернету! Пока не "
                                        "нажмёте будет воспроизводиться файл");
    EXPECT_TRUE(tickedInBox);
    EXPECT_EQ(Sounds(kRingWav), 3);
    EXPECT_FALSE(Find<QCheckBox>(form, "CheckBox1")->isChecked());
    EXPECT_FALSE(form.N8->isChecked());
    EXPECT_FALSE(Find<QPushButton>(form, "Play")->isEnabled());
    EXPECT_EQ(Stored("options", "inetdetect"), "0");
    EXPECT_FALSE(form.Run.Idle.ConnectionAlarmLatch);
}

// Activity reported while offline is kept, not lost. The offline refresh neither sounds nor
// disarms, and the first refresh back online finds the activity and ends the alarm without another
// sound.
TEST_F(AlarmForm, ConnectionAlarmWaitsWhileOfflineAndResumesInItsState) {
    TForm1& form = CreateConnection(2);
    form.Timer2Timer();
    EXPECT_EQ(Sounds(kRingWav), 1);
    Platform.Addresses = {"192.168.0.5"}; // only the LAN address: not online
    ASSERT_TRUE(Platform.FireUserActive());
    form.Timer2Timer();
    EXPECT_EQ(Sounds(kRingWav), 1);
    EXPECT_TRUE(Find<QCheckBox>(form, "CheckBox1")->isChecked())
        << "the user's activity is not looked at offline";
    EXPECT_TRUE(form.Run.Idle.ConnectionAlarmLatch);
    Platform.Addresses = {"192.168.0.5", "10.64.1.9"};
    form.Timer2Timer();
    EXPECT_EQ(Sounds(kRingWav), 1);
    EXPECT_FALSE(Find<QCheckBox>(form, "CheckBox1")->isChecked());
}

TEST_F(AlarmForm, ABoxClosedByTheProgramEndingAcknowledgesNothing) {
    // The idle alarm's box, open in a minute tick when the program ends.
    {
        TForm1& form = CreateIdle(1, false);
        // Shutdown runs while the box is open, so the box returns without an answer from the user.
        // The code after it must not treat that return as an OK.
        Dialogs.InsideNextMessage = [&] { form.Shutdown(); };
        form.Timer1Timer();
        ASSERT_EQ(Dialogs.Messages.size(), 1u);
        EXPECT_TRUE(Find<QCheckBox>(form, "CheckBox4")->isChecked());
        EXPECT_EQ(Stored("options", "detectlan"), "1");
        // An answered box sets this label back to 0; here it keeps the 2 minutes, so the
        // acknowledging step was skipped as a whole.
        EXPECT_EQ(Find<QLabel>(form, "Label16")->text(), "простой сети 2 мин");
    }
    Destroy();
    // The idle box's message would otherwise be counted with the connection alarm's.
    Dialogs.Messages.clear();
    // The connection alarm's box, open in a refresh.
    TForm1& form = CreateConnection(1);
    Dialogs.InsideNextMessage = [&] { form.Shutdown(); };
    form.Timer2Timer();
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_TRUE(Find<QCheckBox>(form, "CheckBox1")->isChecked());
    EXPECT_EQ(Stored("options", "inetdetect"), "1") << "still armed at the next start";
}

TEST_F(AlarmForm, MenuItemAndCheckBoxArmTheConnectionAlarmTogether) {
    Seed("");
    TForm1& form = Create();
    EXPECT_FALSE(Find<QPushButton>(form, "BitBtn5")->isEnabled());
    form.N8->trigger();
    EXPECT_TRUE(Find<QCheckBox>(form, "CheckBox1")->isChecked());
    EXPECT_TRUE(form.N8->isChecked());
    // The casts give the braced list one element type; with mixed widget pointers the loop would
    // not compile.
    for (QWidget* w : {static_cast<QWidget*>(Find<QPushButton>(form, "BitBtn5")),
                       static_cast<QWidget*>(Find<QPushButton>(form, "Play")),
                       static_cast<QWidget*>(Find<QGroupBox>(form, "RG1"))})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(Stored("options", "inetdetect"), "1");
    // The latch is set by hand, as if the alarm had been going, so that the check below proves
    // that disarming from the menu clears it.
    form.Run.Idle.ConnectionAlarmLatch = true;
    form.N8->trigger();
    EXPECT_FALSE(Find<QCheckBox>(form, "CheckBox1")->isChecked());
    EXPECT_FALSE(form.N8->isChecked());
    EXPECT_FALSE(Find<QGroupBox>(form, "RG1")->isEnabled());
    EXPECT_FALSE(form.Run.Idle.ConnectionAlarmLatch);
    EXPECT_EQ(Stored("options", "inetdetect"), "0");
}

TEST_F(AlarmForm, FileButtonsStoreThePathShowTheNameAndPreview) {
    struct Case {
        const char* button;
        const char* key;
        const char* caption;
    };
    const Case cases[] = {{"BitBtn5", "playfile", "PlayFile"}, {"B13", "playfile_traffic", "E4"}};
    // Both alarms are switched on because their file buttons are disabled otherwise, and click()
    // does nothing on a disabled button.
    Seed("inetdetect=1\ntrafficdetect=1\n");
    Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Platform.SoundsPlayed.clear();
        // No answer stands for a cancelled dialog. It is tried first, while the key is still
        // absent, so a stray write of an empty path would show.
        Dialogs.FileAnswers = {std::nullopt};
        Find<QPushButton>(c.button)->click();
        EXPECT_EQ(Stored("options", c.key), kAbsent);
        EXPECT_TRUE(Platform.SoundsPlayed.empty());

        // Stored as the system writes paths.
        const std::string stored =
            QDir::toNativeSeparators(QString::fromUtf8("/home/u/Музыка/звонок.wav")).toStdString();
        Dialogs.FileAnswers = {QString::fromUtf8("/home/u/Музыка/звонок.wav")};
        Find<QPushButton>(c.button)->click();
        EXPECT_EQ(Stored("options", c.key), stored);
        EXPECT_EQ(Find<QLabel>(c.caption)->text(), QString::fromUtf8("звонок.wav"));
        EXPECT_EQ(Platform.SoundsPlayed, std::vector<std::string>{stored});
        EXPECT_EQ(Dialogs.FileDialogTitles.back(), QString::fromUtf8("выберите звуковой файл"));
        EXPECT_EQ(Dialogs.FileDialogFilters.back(), "*.wav");

        // A path the data file cannot hold is not stored, and not shown.
        Dialogs.FileAnswers = {QString::fromUtf8("/home/u/\u266b.wav")};
        // The stored path and caption from the step before must both survive the refused one, so
        // the label never names a file that is not in the options.
        Find<QPushButton>(c.button)->click();
        EXPECT_EQ(Stored("options", c.key), stored);
        EXPECT_EQ(Find<QLabel>(c.caption)->text(), QString::fromUtf8("звонок.wav"));
    }
    // Emptied so that the total of 2 stands for one play from each alarm's preview button.
    Platform.SoundsPlayed.clear();
    Find<QPushButton>(*Form, "Play")->click();
    Find<QPushButton>(*Form, "SB2")->click();
    EXPECT_EQ(Platform.SoundsPlayed.size(), 2u);
}

// The file is stored as the system writes paths; the dialog answers with "/".
TEST_F(AlarmForm, SoundPathIsStoredWithTheSystemsSeparators) {
    Seed("inetdetect=1\n");
    Create();
    // Built on the system's root, so that on Windows the answer has a drive letter and forward
    // slashes. On Linux the native form equals the answer, so there the comparison cannot show a
    // missing conversion.
    const QString answer = QDir::rootPath() + QStringLiteral("snd/ring.wav");
    Dialogs.FileAnswers = {answer};
    Find<QPushButton>(*Form, "BitBtn5")->click();
    EXPECT_EQ(QString::fromStdString(Stored("options", "playfile")),
              QDir::toNativeSeparators(answer));
    EXPECT_EQ(Find<QLabel>(*Form, "PlayFile")->text(), "ring.wav");
    EXPECT_EQ(Platform.SoundsPlayed.back(), Stored("options", "playfile"));
}

// A sound that cannot play says so in the status bar, and why.
TEST_F(AlarmForm, SoundThatCannotPlaySaysWhyInTheStatusBar) {
    // FileMissing appears twice on purpose: with a path the text names the file, without one it
    // says that no file was chosen. The texts name just the file, not its folder.
    const struct {
        SoundProblem problem;
        const char* file;
        const char* text;
    } cases[] = {
        {SoundProblem::NoOutput, "/snd/ring.wav",
         "Звук не проигран: нет вывода звука (нет звукового устройства или не запущен звуковой "
         "сервер)"},
        {SoundProblem::FileMissing, "/snd/ring.wav",
         "Звук не проигран: файл \"ring.wav\" не найден или не читается, прозвучал системный "
         "сигнал"},
        {SoundProblem::FileMissing, "",
         "Звук не проигран: звуковой файл не выбран, прозвучал "
         "системный сигнал"},
        {SoundProblem::Unplayable, "/snd/ring.wav",
         "Звук не проигран: файл \"ring.wav\" не удалось воспроизвести (нужен файл WAV)"},
    };
    for (const auto& c : cases) {
        Destroy(); // a window going away drops the report of the one after it
        Seed(std::string("inetdetect=1\nplayfile=") + c.file + "\n");
        TForm1& form = Create();
        Platform.SoundFails = c.problem;
        Find<QPushButton>(form, "Play")->click();
        EXPECT_EQ(form.StatusPanel1->text(), QString::fromUtf8(c.text)) << c.file;
    }
    // The connection alarm's sound says so too.
    Destroy();
    TForm1& form = CreateConnection(0);
    Platform.SoundFails = SoundProblem::NoOutput;
    // A failed play is recorded as well, and the Play clicks above used the same path as kRingWav,
    // so they have to be cleared before counting.
    Platform.SoundsPlayed.clear();
    form.Timer2Timer();
    EXPECT_EQ(Sounds(kRingWav), 1);
    // The prefix runs on to "нет", which of the texts above just the one for NoOutput has, so it
    // also proves that the right problem is reported.
    EXPECT_TRUE(form.StatusPanel1->text().startsWith(QString::fromUtf8("Звук не проигран: нет")));
}

TEST_F(AlarmForm, IdleAlarmControlsStoreTheirValues) {
    Seed("");
    TForm1& form = Create();
    // A hand-made move event with no button pressed stands for the pointer passing over the box.
    // sendEvent delivers it before returning, so the status text can be checked on the next line.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(Find<QCheckBox>(form, "CB3"), &move);
    EXPECT_EQ(form.StatusText1, "0") << "no threshold stored yet";

    Find<QSlider>(form, "TrackMin")->setValue(7);
    EXPECT_EQ(Stored("options", "alarmmin"), "7");
    // Moving the slider shows the value with its unit, while hovering over CB3 shows the bare
    // stored number. The different texts reveal which handler wrote last.
    EXPECT_EQ(form.StatusText1, "7 мин.");
    QCoreApplication::sendEvent(Find<QCheckBox>(form, "CB3"), &move);
    EXPECT_EQ(form.StatusText1, "7");

    // Set by hand, so that the check after ticking CB3 proves that arming starts with a cleared
    // latch.
    form.Run.Idle.IdleAlarmLatch = true;
    Find<QCheckBox>(form, "CB3")->setChecked(true);
    EXPECT_FALSE(form.Run.Idle.IdleAlarmLatch);
    EXPECT_EQ(Stored("options", "trafficdetect"), "1");
    // The element type is spelled out so that the different widget pointers convert to QWidget*;
    // it could not be deduced from the mixed list.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Find<QCheckBox>(form, "CheckBox2"), Find<QCheckBox>(form, "CheckBox4"),
             Find<QPushButton>(form, "B13"), Find<QLabel>(form, "E4"),
             Find<QPushButton>(form, "SB2"), Find<QGroupBox>(form, "RG2"),
             Find<QSlider>(form, "TrackMin")})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    Find<QCheckBox>(form, "CheckBox1")
        ->setChecked(true); // RG1 is out of reach while the alarm is off
    // Both latches are set after both alarms are armed, since arming may clear them; the checks
    // below then show that the mode buttons do it. The number of the item clicked is the mode that
    // is stored.
    form.Run.Idle.IdleAlarmLatch = form.Run.Idle.ConnectionAlarmLatch = true;
    Find<QRadioButton>("RG2Item2")->click();
    Find<QRadioButton>("RG1Item1")->click();
    EXPECT_EQ(Stored("options", "opovehenie_traffic"), "2");
    EXPECT_EQ(Stored("options", "opovehenie"), "1");
    EXPECT_FALSE(form.Run.Idle.IdleAlarmLatch);
    EXPECT_FALSE(form.Run.Idle.ConnectionAlarmLatch);

    // Each link box has its own key, CheckBox2 detectmodem and CheckBox4 detectlan. A swapped pair
    // would pass here, as both are set to 1; the first idle test tells them apart by unticking
    // CheckBox4 alone.
    Find<QCheckBox>(form, "CheckBox2")->setChecked(true);
    Find<QCheckBox>(form, "CheckBox4")->setChecked(true);
    EXPECT_EQ(Stored("options", "detectmodem"), "1");
    EXPECT_EQ(Stored("options", "detectlan"), "1");
}

} // namespace
