// The users through the window: adding (and refusing) a name, picking a
// user by list and submenu, deleting a user's data, the Windows-user
// detection, the switch by typical process and the three settings.
#include <filesystem>

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "store/store_problem.h"
#include "support/control_helpers.h"
#include "support/form_fixture.h"

using namespace gui_test;

namespace {

// Name of the all-users entry, stored under [Users] like a user. It has index 0 in the lists
// below, and its Dats section holds the totals that a deletion subtracts from.
const char* const kAll = "все пользователи";

// fromStdString decodes UTF-8, which the Cyrillic names need; plain ASCII names are compared as
// literals without it.
QString U(const std::string& s) {
    return QString::fromStdString(s);
}

class Users : public FormFixture {
protected:
    /// The user list as CB1 shows it.
    std::vector<QString> Entries() { return ItemsOf(Find<QComboBox>(*Form, "CB1")); }
};

TEST_F(Users, AddingAppendsSelectsTheFirstEqualEntryAndRebuildsTheMenu) {
    Data.WriteIni("[Users]\nвсе пользователи=0\nIvan=1\n");
    TForm1& form = Create();
    EXPECT_FALSE(Find<QPushButton>(form, "B1")->isEnabled());

    Find<QLineEdit>(form, "E1")->setText("ivan");
    EXPECT_TRUE(Find<QPushButton>(form, "B1")->isEnabled());
    Find<QPushButton>(form, "B1")->click();
    // A name already present in another letter case: a second entry, the
    // first one selected, its stored value 0.
    EXPECT_EQ(Entries(), (std::vector<QString>{U(kAll), "Ivan", "ivan"}));
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentIndex(), 1);
    EXPECT_EQ(form.Run.ActiveDatsSection, "Dats ivan");
    EXPECT_EQ(Stored("Users", "Ivan"), "0");
    EXPECT_TRUE(Find<QLineEdit>(form, "E1")->text().isEmpty());
    EXPECT_FALSE(Find<QPushButton>(form, "B1")->isEnabled());

    Find<QLineEdit>(form, "E1")->setText(U("Гость Петров"));
    Find<QPushButton>(form, "B1")->click();
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), U("Гость Петров"));
    EXPECT_EQ(Stored("Users", "гость петров"), "0");
    EXPECT_EQ(MenuTexts(form.N7Menu),
              (std::vector<QString>{U(kAll), "Ivan", "ivan", U("Гость Петров")}));
    EXPECT_EQ(MarkedCount(form.N7Menu), 1);
    EXPECT_TRUE(form.N7Menu->actions()[3]->isChecked()); // the new user is active
    EXPECT_TRUE(Dialogs.Messages.empty());
}

void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

TEST_F(Users, EnterInTheNameEditAddsTheUser) {
    Data.WriteIni("[Users]\nвсе пользователи=1\n");
    TForm1& form = Create();
    Find<QLineEdit>(form, "E1")->setText(U("Пётр"));
    PressKey(Find<QLineEdit>(form, "E1"), Qt::Key_Return);
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), U("Пётр"));
    EXPECT_EQ(Stored("Users", "Пётр"), "0");
    EXPECT_TRUE(Find<QLineEdit>(form, "E1")->text().isEmpty());
    // An empty edit adds nobody.
    PressKey(Find<QLineEdit>(form, "E1"), Qt::Key_Enter);
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->count(), 2);
}

TEST_F(Users, ANameTheFileCannotHoldIsRefusedWithAReason) {
    Data.WriteIni("[Users]\nвсе пользователи=0\nгость=1\n");
    TForm1& form = Create();
    const std::string before = Data.ReadIni();
    for (const char* name : {"a=b", "a]b", ";a", "[a", " гость", "гость ", "日本"}) {
        Dialogs.Messages.clear();
        Find<QLineEdit>(form, "E1")->setText(QString::fromUtf8(name));
        Find<QPushButton>(form, "B1")->click();
        ASSERT_EQ(Dialogs.Messages.size(), 1u) << name;
        EXPECT_EQ(Dialogs.Messages[0].Title, U("Тавиро"));
        EXPECT_TRUE(Dialogs.Messages[0].Text.contains("\"=\"")) << name;
        EXPECT_EQ(Find<QLineEdit>(form, "E1")->text(), QString::fromUtf8(name))
            << "kept for correction";
    }
    EXPECT_EQ(Data.ReadIni(), before);
    EXPECT_EQ(Entries(), (std::vector<QString>{U(kAll), U("гость")}));
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), U("гость"));
    EXPECT_EQ(form.N7Menu->actions().size(), 2);
}

TEST_F(Users, AFailedWriteIsNotTakenForABadName) {
    // A folder that does not exist: the data file can be neither read nor written.
    Platform.DataPath = Data.Folder() + "/missing/taviro.ini";
    TForm1& form = Create();
    Dialogs.Messages.clear(); // the first-user prompt
    Find<QLineEdit>(form, "E1")->setText(U("гость"));
    Find<QPushButton>(form, "B1")->click();
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_EQ(Entries(), (std::vector<QString>{U(kAll), U("гость")}));
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), U("гость"));
    EXPECT_TRUE(Find<QLineEdit>(form, "E1")->text().isEmpty());
}

// A data file that stops taking writes while the program runs: the users
// handlers say so in the status bar, once for that cause.
TEST_F(Users, AWriteThatFailsIsToldOnceInTheStatusBar) {
    Data.WriteIni("[Users]\nвсе пользователи=0\nIvan=1\n");
    TForm1& form = Create();
    form.SetStatusText(1, U("before"));
    // Something that is no file takes the data file's name.
    std::filesystem::remove(Data.DataPath());
    std::filesystem::create_directory(Data.DataPath());
    static std::vector<std::string> logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& m) {
            if (context.category && std::string(context.category) == "taviro")
                logged.push_back(m.toStdString());
        });
    Find<QLineEdit>(form, "E1")->setText(U("гость"));
    Find<QPushButton>(form, "B1")->click();
    qInstallMessageHandler(previous);
    EXPECT_EQ(Entries(), (std::vector<QString>{U(kAll), "Ivan", U("гость")}));
    const std::string told = StoreProblemText(StoreProblemCause::NotRegularFile);
    EXPECT_EQ(form.StatusText1, told);
    EXPECT_EQ(Find<QLabel>("StatusPanel1")->text().toStdString(), told);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(told), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find(Data.DataPath()), std::string::npos) << logged[0];

    form.SetStatusText(1, U("after"));
    Pick(Find<QComboBox>(form, "CB1"), 1);
    EXPECT_EQ(form.StatusText1, "after") << "each cause is told once";
}

TEST_F(Users, TheAllUsersEntryInAnotherLetterCaseIsNeitherDeletedNorCountedTwice) {
    Data.WriteIni("[Users]\nвсе пользователи=1\nгость=0\n"
                  "[Dats все пользователи]\n05.03.2024=30\n"
                  "[Dats все пользователи internet]\n05.03.2024=3\n");
    TForm1& form = Create();
    form.Run.Store.TodayKey = "05.03.2024";
    Find<QLineEdit>(form, "E1")->setText(U("ВСЕ ПОЛЬЗОВАТЕЛИ"));
    Find<QPushButton>(form, "B1")->click();
    ASSERT_EQ(Entries(), (std::vector<QString>{U(kAll), U("гость"), U("ВСЕ ПОЛЬЗОВАТЕЛИ")}));
    Pick(Find<QComboBox>(form, "CB1"), 2);
    EXPECT_FALSE(Find<QPushButton>(form, "B2")->isEnabled());
    const std::string before = Data.ReadIni();

    form.CountMinute(); // the pause, as for the all-users entry
    Find<QPushButton>(form, "B2")->setEnabled(true);
    Find<QPushButton>(form, "B2")->click();
    form.N1->trigger();
    EXPECT_EQ(Data.ReadIni(), before);
    EXPECT_EQ(Entries(), (std::vector<QString>{U(kAll), U("гость"), U("ВСЕ ПОЛЬЗОВАТЕЛИ")}));

    Find<QCheckBox>(form, "NEZamorozit")->setChecked(true);
    form.CountMinute();
    EXPECT_EQ(Stored("Dats все пользователи", "05.03.2024"), "31");
}

TEST_F(Users, PickingStoresTheUserAndFollowsTheAllUsersRule) {
    Data.WriteIni("[Users]\nвсе пользователи=0\nA=1\nB=0\n");
    TForm1& form = Create();
    Pick(Find<QComboBox>(form, "CB1"), 2);
    EXPECT_EQ(form.Run.ActiveDatsSection, "Dats B");
    EXPECT_EQ(Stored("Users", kAll), "0");
    EXPECT_EQ(Stored("Users", "A"), "0");
    EXPECT_EQ(Stored("Users", "B"), "1");
    EXPECT_TRUE(Find<QPushButton>(form, "B2")->isEnabled());

    Pick(Find<QComboBox>(form, "CB1"), 0);
    EXPECT_FALSE(Find<QPushButton>(form, "B2")->isEnabled());
    EXPECT_EQ(Stored("Users", kAll), "1");
    EXPECT_EQ(Stored("Users", "B"), "0");
}

TEST_F(Users, TheSubmenuPicksLikeTheListAndMarksOneItem) {
    Data.WriteIni("[Users]\nвсе пользователи=1\nR&D=0\nгость=0\n");
    TForm1& form = Create();
    const QList<QAction*> items = form.N7Menu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1]->text(), "R&&D"); // shown as R&D, not as a shortcut
    // The active user is marked from the start, and after a pick in the list.
    EXPECT_TRUE(items[0]->isChecked());
    Pick(Find<QComboBox>(form, "CB1"), 1);
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_EQ(MarkedCount(form.N7Menu), 1);
    Pick(Find<QComboBox>(form, "CB1"), 0);

    items[1]->trigger();
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), "R&D");
    EXPECT_EQ(Stored("Users", "R&D"), "1");
    items[2]->trigger();
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), U("гость"));
    EXPECT_EQ(form.Run.ActiveDatsSection, "Dats гость");
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_EQ(MarkedCount(form.N7Menu), 1);
    EXPECT_EQ(Stored("Users", "R&D"), "0");
}

TEST_F(Users, DeletingSubtractsTheMinutesAndDropsTheShownLinksTraffic) {
    Dialogs.AnswerWhenNoneLeft = true; // "да" to every deletion
    Data.WriteIni("[Users]\nвсе пользователи=0\nA=1\nB=0\n"
                  "[Dats A]\n01.03.2024=10\n02.03.2024=20\n03.03.2024=4\n"
                  "[Dats все пользователи]\n01.03.2024=30\n02.03.2024=25\n"
                  "[Dats A internet]\n01.03.2024=3\n"
                  "[Dats A lan trafficIN]\n05.03.2024=100\n"
                  "[Dats A modem trafficIN]\n05.03.2024=70\n");
    TForm1& form = Create();
    ASSERT_EQ(Find<QComboBox>(form, "C3")->currentText(), U("сеть"));
    form.Run.Traffic.Lan.DayTotalAtBaselineIn = 100;
    form.Run.Traffic.Lan.DayTotalAtBaselineOut = 9;
    form.Run.Traffic.Modem.DayTotalAtBaselineIn = 70;

    Find<QPushButton>(form, "B2")->click();

    EXPECT_EQ(Stored("Dats все пользователи", "01.03.2024"), "20");
    EXPECT_EQ(Stored("Dats все пользователи", "02.03.2024"), "5");
    EXPECT_EQ(Stored("Dats все пользователи", "03.03.2024"), "-4");
    EXPECT_EQ(Stored("Dats A", "01.03.2024"), kAbsent);
    EXPECT_EQ(Stored("Dats A internet", "01.03.2024"), kAbsent);
    EXPECT_EQ(Stored("Dats A lan trafficIN", "05.03.2024"), kAbsent);
    EXPECT_EQ(Stored("Dats A modem trafficIN", "05.03.2024"), "70");
    EXPECT_EQ(Stored("Users", "A"), kAbsent);
    EXPECT_EQ(form.Run.Traffic.Lan.DayTotalAtBaselineIn, 0);
    EXPECT_EQ(form.Run.Traffic.Lan.DayTotalAtBaselineOut, 0);
    EXPECT_EQ(form.Run.Traffic.Modem.DayTotalAtBaselineIn, 70);

    EXPECT_EQ(Entries(), (std::vector<QString>{U(kAll), "B"}));
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentIndex(), 0);
    EXPECT_FALSE(Find<QPushButton>(form, "B2")->isEnabled());
    EXPECT_EQ(form.Run.ActiveDatsSection, "Dats все пользователи");
    EXPECT_EQ(MenuTexts(form.N7Menu), (std::vector<QString>{U(kAll), "B"}));
    // The new selection is not stored until a pick or the shutdown.
    EXPECT_EQ(Stored("Users", kAll), "0");
}

TEST_F(Users, DeletingFromTheMenuWithTheModemShownAndNeverTheAllUsersEntry) {
    Dialogs.AnswerWhenNoneLeft = true; // "да" to every deletion
    Data.WriteIni(
        "[Users]\nвсе пользователи=0\nB=1\n[options]\nwhoonline=1\n"
        "[Dats B modem trafficOUT]\n05.03.2024=7\n[Dats B lan trafficOUT]\n05.03.2024=8\n");
    TForm1& form = Create();
    ASSERT_EQ(Find<QComboBox>(form, "C3")->currentText(), U("интернет"));
    form.Run.Traffic.Modem.DayTotalAtBaselineOut = 7;
    form.N1->trigger();
    EXPECT_EQ(Stored("Dats B modem trafficOUT", "05.03.2024"), kAbsent);
    EXPECT_EQ(Stored("Dats B lan trafficOUT", "05.03.2024"), "8");
    EXPECT_EQ(form.Run.Traffic.Modem.DayTotalAtBaselineOut, 0);
    EXPECT_EQ(Stored("Users", "B"), kAbsent);

    const std::string before = Data.ReadIni();
    Find<QPushButton>(form, "B2")->setEnabled(true);
    Find<QPushButton>(form, "B2")->click(); // the all-users entry is selected now
    EXPECT_EQ(Data.ReadIni(), before);
    EXPECT_EQ(Entries(), std::vector<QString>{U(kAll)});
}

TEST_F(Users, TheWindowsUserIsMadeActiveByCaseBlindNameOnlyWhenAsked) {
    Data.WriteIni("[Users]\nвсе пользователи=1\nIvan=0\n");
    Platform.User = "ivan";
    TForm1& form = Create();
    const std::string before = Data.ReadIni();
    form.DetectWindowsUser();
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), "Ivan");
    EXPECT_EQ(form.Run.ActiveDatsSection, "Dats Ivan");
    EXPECT_EQ(Data.ReadIni(), before); // nothing stored until shutdown
    // The status bar says why, and where the rule is turned off; the menu follows.
    const QString why = U("Активный пользователь \"Ivan\" выбран по имени пользователя "
                          "системы. Отключается на вкладке \"настройка\" → \"Тавиро\": "
                          "\"определять пользователя windows…\"");
    EXPECT_EQ(form.StatusPanel1->text(), why);
    EXPECT_TRUE(form.N7Menu->actions()[1]->isChecked());
    // Said again only when the rule changes the user again.
    form.SetStatusText(1, "x");
    form.DetectWindowsUser();
    EXPECT_EQ(form.StatusPanel1->text(), "x");
    Pick(Find<QComboBox>(form, "CB1"), 0);
    form.DetectWindowsUser();
    EXPECT_EQ(form.StatusPanel1->text(), why);

    Pick(Find<QComboBox>(form, "CB1"), 0);
    Find<QCheckBox>(form, "CheckBox3")->setChecked(false);
    form.DetectWindowsUser();
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentIndex(), 0);
    EXPECT_EQ(Stored("options", "detectwinuser"), "0");

    Find<QCheckBox>(form, "CheckBox3")->setChecked(true);
    Platform.User = "n/a";
    form.DetectWindowsUser();
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentIndex(), 0);
    Platform.User = "IVAN";
    form.DetectWindowsUser();
    form.Shutdown();
    EXPECT_EQ(Stored("Users", "Ivan"), "1");
    EXPECT_EQ(Stored("Users", kAll), "0");
}

TEST_F(Users, ARunningTypicalProcessSwitchesToTheLaterMatchingUser) {
    Data.WriteIni("[Users]\nвсе пользователи=0\nA=1\nB=0\n"
                  "[A type process]\nnotepad=0\n[B type process]\nnotepad=0\n"
                  "[options]\ndetectwinuser=1\n");
    Platform.User = "a";
    Platform.Processes = {{1, "bash"}, {2, "notepad.exe"}};
    TForm1& form = Create();

    // One refresh: the Windows user first, then the typical process wins.
    form.DetectWindowsUser();
    form.AutoSwitchByTypicalProcess();
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), "B");
    EXPECT_EQ(form.Run.ActiveDatsSection, "Dats B");
    EXPECT_EQ(form.Run.ActiveProcessKey, "B notepad");
    EXPECT_EQ(Stored("Users", "B"), "0");

    Pick(Find<QComboBox>(form, "CB1"), 1);
    Find<QCheckBox>(form, "AutoUser")->setChecked(true);
    form.AutoSwitchByTypicalProcess();
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), "A");

    Find<QCheckBox>(form, "AutoUser")->setChecked(false);
    Platform.Processes = {{3, "Notepad.exe"}};
    form.RefreshProcessList();
    form.AutoSwitchByTypicalProcess();
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), "A"); // letter case must match
}

TEST_F(Users, TheThreeSettingsAreStoredWhenClicked) {
    Data.WriteIni("[Users]\nвсе пользователи=1\n");
    TForm1& form = Create();
    const std::pair<QCheckBox*, const char*> boxes[] = {
        {Find<QCheckBox>(form, "NEZamorozit"), "nezamorozit"},
        {Find<QCheckBox>(form, "AutoUser"), "autouser"},
        {Find<QCheckBox>(form, "CheckBox3"), "detectwinuser"}};
    for (const auto& [box, key] : boxes) {
        box->click();
        EXPECT_EQ(Stored("options", key), box->isChecked() ? "1" : "0") << key;
        box->click();
        EXPECT_EQ(Stored("options", key), box->isChecked() ? "1" : "0") << key;
    }
}

} // namespace
