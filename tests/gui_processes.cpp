// The process page through the window: the running-program list with its
// merge, check marks and kept selection, the typical-process view, and the
// kill command.
#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "support/control_helpers.h"
#include "support/form_fixture.h"

using namespace gui_test;

namespace {

QString U(const char* s) {
    return QString::fromUtf8(s);
}

// sendEvent delivers at once, so the widget has handled both the press and the release when this
// returns and the caller can check the result without running the event loop.
void PressKey(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

class Processes : public FormFixture {
protected:
    // The user box then holds "все пользователи", A and B at indexes 0, 1 and 2, with A active, so
    // Pick(form.CB1, 2) switches to B. The extra text must open with its own section header, or
    // its keys would fall into [Users].
    TForm1& CreateWith(const std::string& extra = "") {
        Data.WriteIni("[Users]\nвсе пользователи=0\nA=1\nB=0\n" + extra);
        return Create();
    }
    /// What a click on a check mark does.
    static void Toggle(QListWidgetItem* item) {
        // Changing the item makes the list raise its change signal, so the form's handler runs
        // inside this call and may already have put the mark back when it returns.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

TEST_F(Processes, OneItemPerProgramAsFirstMetInSnapshotOrder) {
    Platform.Processes = {{4, "svchost.exe"},       {8, "explorer.exe"},
                          {12, "SVCHOST.EXE"},      {16, "C:\\WINDOWS\\system32\\svchost.exe"},
                          {20, "/usr/bin/Блокнот"}, {24, "блокнот"}};
    TForm1& form = CreateWith();
    EXPECT_EQ(ItemsOf(Find<QListWidget>(form, "CLB1")),
              (std::vector<QString>{"svchost", "explorer", U("Блокнот")}));
    EXPECT_EQ(form.Run.ActiveProcessKey, "A svchost");

    Platform.SnapshotFails = true;
    form.RefreshProcessList();
    EXPECT_EQ(Find<QListWidget>(form, "CLB1")->count(), 0);
    form.AutoSwitchByTypicalProcess(); // nothing to switch by
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), "A");
}

TEST_F(Processes, CheckMarksAreStoredAndFollowTheActiveUserAtTheNextRefresh) {
    Platform.Processes = {{1, "notepad.exe"}, {2, "calc.exe"}, {3, "mc"}};
    TForm1& form = CreateWith("[A process]\nnotepad=1\nmc=2\n[B process]\ncalc=1\nnotepad=0\n");
    EXPECT_EQ(ChecksOf(Find<QListWidget>(form, "CLB1")), (std::vector<bool>{true, false, false}));

    Pick(Find<QComboBox>(form, "CB1"), 2);
    EXPECT_EQ(ChecksOf(Find<QListWidget>(form, "CLB1")), (std::vector<bool>{true, false, false}));
    form.RefreshProcessList();
    EXPECT_EQ(ChecksOf(Find<QListWidget>(form, "CLB1")), (std::vector<bool>{false, true, false}));

    Toggle(Find<QListWidget>(form, "CLB1")->item(1));
    EXPECT_EQ(Stored("B process", "calc"), "0");
    Toggle(Find<QListWidget>(form, "CLB1")->item(2));
    EXPECT_EQ(Stored("B process", "mc"), "1");
    EXPECT_EQ(Find<QListWidget>(form, "CLB1")->currentRow(), 2); // the toggled line is selected
    form.RefreshProcessList();
    EXPECT_EQ(ChecksOf(Find<QListWidget>(form, "CLB1")), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Stored("A process", "mc"), "2"); // A's set untouched
}

// A ticked program that stopped stays listed, marked, so it can be unticked;
// its minutes are not counted and it switches no user.
TEST_F(Processes, ATickedProgramThatStoppedStaysListedUntilUnticked) {
    Platform.Processes = {{1, "notepad.exe"}, {2, "calc.exe"}};
    TForm1& form = CreateWith("[A process]\ncalc=1\nGame=1\nmail=0\nCALC=1\n"
                              "[A type process]\nGame=1\n[B type process]\nGame=1\n");
    EXPECT_EQ(ItemsOf(Find<QListWidget>(form, "CLB1")),
              (std::vector<QString>{"notepad", "calc", "Game"}));
    EXPECT_EQ(ChecksOf(Find<QListWidget>(form, "CLB1")), (std::vector<bool>{false, true, true}));
    QListWidgetItem* game = Find<QListWidget>(form, "CLB1")->item(2);
    EXPECT_TRUE(game->font().italic());
    EXPECT_EQ(game->toolTip(), U("не запущен"));
    EXPECT_FALSE(Find<QListWidget>(form, "CLB1")->item(1)->font().italic());

    form.AutoSwitchByTypicalProcess();
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), "A")
        << "a program that does not run switches nobody";
    form.Timer1Timer();
    EXPECT_EQ(Stored("A calc", "05.03.2024"), "1");
    EXPECT_EQ(Stored("A Game", "05.03.2024"), kAbsent);

    // It runs again: an ordinary row. It stops: marked again. Unticked: gone.
    Platform.Processes.push_back({3, "game.exe"});
    form.RefreshProcessList();
    ASSERT_EQ(Find<QListWidget>(form, "CLB1")->count(), 3);
    EXPECT_EQ(Find<QListWidget>(form, "CLB1")->item(2)->text(), "game");
    EXPECT_FALSE(Find<QListWidget>(form, "CLB1")->item(2)->font().italic());
    Platform.Processes.pop_back();
    form.RefreshProcessList();
    Toggle(Find<QListWidget>(form, "CLB1")->item(2));
    EXPECT_EQ(Stored("A process", "Game"), "0");
    form.RefreshProcessList();
    EXPECT_EQ(ItemsOf(Find<QListWidget>(form, "CLB1")), (std::vector<QString>{"notepad", "calc"}));
}

TEST_F(Processes, ANameTheFileCannotHoldIsListedButNotWatched) {
    Platform.Processes = {{1, "a=b.exe"}, {2, "x]y"}, {3, "notepad.exe"}};
    TForm1& form = CreateWith();
    ASSERT_EQ(ItemsOf(Find<QListWidget>(form, "CLB1")),
              (std::vector<QString>{"a=b", "x]y", "notepad"}));
    const std::string before = Data.ReadIni();
    for (int row : {0, 1}) {
        Toggle(Find<QListWidget>(form, "CLB1")->item(row));
        EXPECT_EQ(Find<QListWidget>(form, "CLB1")->item(row)->checkState(), Qt::Unchecked);
        EXPECT_TRUE(form.StatusPanel1->text().startsWith(
            U("Процесс ") + Find<QListWidget>(form, "CLB1")->item(row)->text()))
            << form.StatusPanel1->text().toStdString();
        EXPECT_EQ(form.StatusText1, form.StatusPanel1->text().toStdString());
    }
    EXPECT_EQ(Data.ReadIni(), before);
}

TEST_F(Processes, TheSelectionFollowsItsProgramAcrossRefreshes) {
    for (std::uint32_t pid = 0; pid < 8; ++pid)
        Platform.Processes.push_back({pid, "p" + std::to_string(pid)});
    TForm1& form = CreateWith();
    Find<QListWidget>(form, "CLB1")->setCurrentRow(-1);
    form.RefreshProcessList();
    EXPECT_EQ(Find<QListWidget>(form, "CLB1")->currentRow(), -1);

    Find<QListWidget>(form, "CLB1")->setCurrentRow(3);
    Platform.Processes.erase(Platform.Processes.begin()); // p0 ends: p3 moves up
    form.RefreshProcessList();
    EXPECT_EQ(Find<QListWidget>(form, "CLB1")->currentItem()->text(), "p3");
    EXPECT_EQ(form.Run.ActiveProcessKey, "A p3");

    // A program that ends leaves the selection on its line, or on the first.
    Platform.Processes.erase(Platform.Processes.begin() + 2); // p3 ends
    form.RefreshProcessList();
    EXPECT_EQ(Find<QListWidget>(form, "CLB1")->currentItem()->text(), "p4");
    Find<QListWidget>(form, "CLB1")->setCurrentRow(5); // p7
    Platform.Processes.pop_back();
    form.RefreshProcessList();
    EXPECT_EQ(Find<QListWidget>(form, "CLB1")->currentRow(), 0);
    // None of the rebuilds picked a program for the chart.
    EXPECT_EQ(form.Run.ActiveProcessKey, "A p7");
}

// A refresh changes only the rows whose program came or went, and the marks
// that changed: the other rows keep their items, so that the line under the
// pointer is still the one the user meant to tick.
TEST_F(Processes, RefreshesKeepTheRowsOfProgramsThatStillRun) {
    Platform.Processes = {{1, "a"}, {2, "b"}, {3, "c"}};
    TForm1& form = CreateWith("[A process]\nc=1\n");
    QListWidget* list = Find<QListWidget>(form, "CLB1");
    const QListWidgetItem* b = list->item(1);
    const QListWidgetItem* c = list->item(2);
    int changes = 0;
    QObject::connect(list->model(), &QAbstractItemModel::dataChanged, [&changes] { ++changes; });

    form.RefreshProcessList();
    EXPECT_EQ(changes, 0) << "an unchanged list is left alone";

    Platform.Processes = {{2, "b"}, {3, "c"}, {4, "d"}};
    ASSERT_EQ(form.Run.MarkWatched("A", "b", true), NameWrite::Stored);
    form.RefreshProcessList();
    EXPECT_EQ(ItemsOf(list), (std::vector<QString>{"b", "c", "d"}));
    EXPECT_EQ(ChecksOf(list), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(list->item(0), b);
    EXPECT_EQ(list->item(1), c);
}

TEST_F(Processes, ClickingALineShowsItsChart) {
    Platform.Processes = {{1, "notepad.exe"}, {2, "calc.exe"}};
    TForm1& form = CreateWith();
    Find<QListWidget>(form, "CLB1")->setCurrentRow(1);
    emit Find<QListWidget>(form, "CLB1")->itemClicked(Find<QListWidget>(form, "CLB1")->item(1));
    EXPECT_EQ(form.Run.ActiveProcessKey, "A calc");
}

TEST_F(Processes, ALineSelectedWithTheKeyboardShowsItsChart) {
    Platform.Processes = {{1, "notepad.exe"}, {2, "calc.exe"}, {3, "mc"}};
    TForm1& form = CreateWith();
    form.show();
    form.Page->setCurrentIndex(1);
    Find<QListWidget>(form, "CLB1")->setFocus();
    Find<QListWidget>(form, "CLB1")->setCurrentRow(0);
    PressKey(Find<QListWidget>(form, "CLB1"), Qt::Key_Down);
    EXPECT_EQ(Find<QListWidget>(form, "CLB1")->currentRow(), 1);
    EXPECT_EQ(form.Run.ActiveProcessKey, "A calc");
    PressKey(Find<QListWidget>(form, "CLB1"), Qt::Key_End);
    EXPECT_EQ(form.Run.ActiveProcessKey, "A mc");
}

// Any program with recorded minutes can be charted, running or not, without
// touching the running-program list; the chart's deletion acts on it.
TEST_F(Processes, TheHistoryOfAnyRecordedProgramIsChartedAndDeletedFrom) {
    Dialogs.AnswerWhenNoneLeft = true; // "да" to the deletion
    Platform.Processes = {{1, "notepad.exe"}};
    TForm1& form = CreateWith("[A process]\nnotepad=1\nGame=0\nmail=1\n"
                              "[A notepad]\n01.03.2024=30\n"
                              "[A Game]\n01.03.2024=120\n02.03.2024=60\n01.02.2024=5\n"
                              "[B process]\nchess=1\n[B chess]\n03.03.2024=7\n");
    form.show();
    form.Page->setCurrentIndex(1); // the process page lists them when shown
    // Sorted ignoring case; "mail" has no day on record.
    EXPECT_EQ(ItemsOf(Find<QComboBox>(form, "ProgramHistory")),
              (std::vector<QString>{"Game", "notepad"}));
    EXPECT_EQ(Find<QComboBox>(form, "ProgramHistory")->currentText(), "notepad")
        << "the charted program";

    Pick(Find<QComboBox>(form, "ProgramHistory"), 0);
    EXPECT_EQ(form.Run.ActiveProcessKey, "A Game");
    EXPECT_EQ(Find<MonthChartView>(form, "Chart2")->Values(0), (QList<qreal>{120, 60}));
    // The ticked "mail" is not running: listed after the running ones.
    EXPECT_EQ(ItemsOf(Find<QListWidget>(form, "CLB1")), (std::vector<QString>{"notepad", "mail"}));
    form.Chart2ClickSeries(1);
    EXPECT_EQ(form.StatusText1, "Процесс Game работал 1 ч. 0 мин.");

    form.Timer2Timer();
    EXPECT_EQ(form.Run.ActiveProcessKey, "A Game") << "a refresh keeps the pick";
    EXPECT_EQ(Find<QComboBox>(form, "ProgramHistory")->currentText(), "Game");

    Find<QPushButton>(form, "BitBtn1")->click(); // the days of March of the charted program
    EXPECT_EQ(Stored("A Game", "01.03.2024"), kAbsent);
    EXPECT_EQ(Stored("A Game", "01.02.2024"), "5");
    EXPECT_EQ(Stored("A notepad", "01.03.2024"), "30");

    // A click on a running program charts it again, named as the list shows it.
    Find<QListWidget>(form, "CLB1")->setCurrentRow(0);
    emit Find<QListWidget>(form, "CLB1")->itemClicked(Find<QListWidget>(form, "CLB1")->item(0));
    EXPECT_EQ(Find<QComboBox>(form, "ProgramHistory")->currentText(), "notepad");
    form.Chart2ClickSeries(0);
    EXPECT_EQ(form.StatusText1, "Процесс notepad работал 0 ч. 30 мин.");

    Pick(Find<QComboBox>(form, "CB1"), 2);
    EXPECT_EQ(ItemsOf(Find<QComboBox>(form, "ProgramHistory")), std::vector<QString>{"chess"});
}

TEST_F(Processes, TheTypicalViewAddsRemovesAndReloads) {
    Platform.Processes = {{1, "notepad.exe"}, {2, "calc.exe"}};
    TForm1& form = CreateWith("[A type process]\nmc=0\n");
    EXPECT_EQ(Find<QListWidget>(form, "TypeProc1")->count(), 0); // hidden window: not loaded yet
    form.show();
    form.LoadTypicalProcesses();
    EXPECT_EQ(ItemsOf(Find<QListWidget>(form, "TypeProc1")), std::vector<QString>{"mc"});

    Find<QPushButton>(form, "B5")->click();
    EXPECT_EQ(Find<QPushButton>(form, "B5")->text(), U("все процессы"));
    EXPECT_TRUE(Find<QListWidget>(form, "CLB1")->isHidden());
    for (QWidget* w : std::initializer_list<QWidget*>{
             Find<QComboBox>(form, "E2"), Find<QPushButton>(form, "B3"),
             Find<QPushButton>(form, "B4"), Find<QListWidget>(form, "TypeProc1")})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(ItemsOf(Find<QComboBox>(form, "E2")), (std::vector<QString>{"notepad", "calc"}));
    EXPECT_FALSE(Find<QPushButton>(form, "B3")->isEnabled());

    Pick(Find<QComboBox>(form, "E2"), 1);
    EXPECT_TRUE(Find<QPushButton>(form, "B3")->isEnabled());
    Find<QPushButton>(form, "B3")->click();
    EXPECT_EQ(Stored("A type process", "calc"), "0");
    EXPECT_EQ(Find<QComboBox>(form, "E2")->currentIndex(), -1);
    EXPECT_FALSE(Find<QPushButton>(form, "B3")->isEnabled());
    Pick(Find<QComboBox>(form, "E2"), 1);
    Find<QPushButton>(form, "B3")->click(); // listed twice until the next reload
    EXPECT_EQ(ItemsOf(Find<QListWidget>(form, "TypeProc1")),
              (std::vector<QString>{"mc", "calc", "calc"}));

    Find<QListWidget>(form, "TypeProc1")->setCurrentRow(2);
    form.LoadTypicalProcesses();
    EXPECT_EQ(ItemsOf(Find<QListWidget>(form, "TypeProc1")), (std::vector<QString>{"mc", "calc"}));
    EXPECT_EQ(Find<QListWidget>(form, "TypeProc1")->currentRow(), -1);
    Find<QPushButton>(form, "B4")->click(); // nothing selected: nothing happens
    EXPECT_EQ(Find<QListWidget>(form, "TypeProc1")->count(), 2);

    Find<QListWidget>(form, "TypeProc1")->setCurrentRow(0);
    Find<QPushButton>(form, "B4")->click();
    EXPECT_EQ(Stored("A type process", "mc"), kAbsent);
    EXPECT_EQ(ItemsOf(Find<QListWidget>(form, "TypeProc1")), std::vector<QString>{"calc"});
    EXPECT_EQ(Find<QListWidget>(form, "TypeProc1")->currentRow(), 0);
    Find<QPushButton>(form, "B4")->click();
    EXPECT_EQ(Find<QListWidget>(form, "TypeProc1")->count(), 0);
    EXPECT_FALSE(Find<QPushButton>(form, "B4")->isEnabled());

    Find<QPushButton>(form, "B5")->click();
    EXPECT_EQ(Find<QPushButton>(form, "B5")->text(), U("типичные процессы"));
    EXPECT_FALSE(Find<QListWidget>(form, "CLB1")->isHidden());
    EXPECT_TRUE(Find<QComboBox>(form, "E2")->isHidden());
    EXPECT_EQ(Find<QComboBox>(form, "E2")->count(), 0);
}

TEST_F(Processes, KillingTriesEveryExactInstanceAndShowsTheLastResult) {
    Platform.Processes = {{10, "notepad.exe"}, {11, "NOTEPAD.EXE"}, {12, "notepad.exe"}};
    TForm1& form = CreateWith();
    ASSERT_EQ(ItemsOf(Find<QListWidget>(form, "CLB1")), std::vector<QString>{"notepad"});
    Find<QListWidget>(form, "CLB1")->setCurrentRow(0);
    Platform.RefuseTerminate = {12};
    Find<QAction>(form, "N11")->trigger();
    EXPECT_EQ(Platform.TerminateAttempts, (std::vector<std::uint32_t>{10, 12}));
    EXPECT_EQ(form.StatusPanel1->text(), U("Процесс notepad убить неудалось"));
    EXPECT_EQ(form.StatusText1, "Процесс notepad убить неудалось");

    Platform.RefuseTerminate = {};
    Find<QAction>(form, "N11")->trigger();
    EXPECT_EQ(form.StatusPanel1->text(), U("Процесс notepad убит"));

    // A menu opened on a program that has ended since kills nothing, and
    // shows the last kill's message again.
    form.SetStatusText(1, "всего 2 ч 5 мин");
    Find<QAction>(form, "N11")->setData("calc");
    Find<QAction>(form, "N11")->trigger();
    EXPECT_EQ(form.StatusPanel1->text(), U("Процесс notepad убит"));
    Find<QAction>(form, "N11")->setData(QVariant());
    Find<QListWidget>(form, "CLB1")->setCurrentRow(-1);
    Find<QAction>(form, "N11")->trigger();
    EXPECT_EQ(Platform.TerminateAttempts, (std::vector<std::uint32_t>{10, 12, 12}));
}

TEST_F(Processes, KillingHitsTheProgramTheMenuWasOpenedOnAfterARebuild) {
    Platform.Processes = {{10, "notepad.exe"}, {20, "calc.exe"}};
    TForm1& form = CreateWith();
    Find<QListWidget>(form, "CLB1")->setCurrentRow(1);
    ASSERT_EQ(Find<QListWidget>(form, "CLB1")->currentItem()->text(), "calc");
    Find<QAction>(form, "N11")->setData("calc");
    // A refresh under the open menu: mc started and now holds calc's line.
    Platform.Processes = {{10, "notepad.exe"}, {30, "mc"}, {20, "calc.exe"}};
    form.RefreshProcessList();
    // The selection also follows its program now, and the kill the menu's.
    ASSERT_EQ(Find<QListWidget>(form, "CLB1")->currentItem()->text(), "calc");
    Find<QListWidget>(form, "CLB1")->setCurrentRow(1);
    Find<QAction>(form, "N11")->trigger();
    Find<QAction>(form, "N11")->setData(QVariant());
    EXPECT_EQ(Platform.TerminateAttempts, std::vector<std::uint32_t>{20});
    EXPECT_EQ(form.StatusText1, "Процесс calc убит");
}

} // namespace

namespace {

// The process page acts on the one (user, program) pair its chart shows, and
// keeps showing the chosen program through a kill and a change of user.
TEST_F(Processes, ThePageFollowsTheActiveUserAndKeepsItsProgramThroughAKill) {
    Clock.Set(2024, 3, 10);
    Platform.Processes = {{10, "notepad.exe"}, {20, "calc.exe"}};
    TForm1& form = CreateWith("[A calc]\n05.03.2024=11\n[B calc]\n05.03.2024=22\n");
    form.show();
    Find<QListWidget>(form, "CLB1")->setCurrentRow(1);
    ASSERT_EQ(form.Run.ActiveProcessKey, "A calc");

    Find<QAction>(form, "N11")->trigger(); // calc ends and leaves the list
    form.Timer2Timer();
    EXPECT_EQ(form.Run.ShownProcess(), "calc");
    EXPECT_EQ(form.Run.ActiveProcessKey, "A calc");

    Find<QComboBox>(form, "CB1")->setCurrentIndex(Find<QComboBox>(form, "CB1")->findText("B"));
    form.CB1Select();
    EXPECT_EQ(form.Run.ActiveProcessKey, "B calc");
    EXPECT_EQ(form.Run.BarSeries1.YValue(0), 22);
    // The export and the deletion act on that pair too.
    const std::string csv =
        form.Run.ExportChartCsv(ExportChart::Processes, "B", "", ExportMonth{3, 2024});
    EXPECT_NE(csv.find("2024-03-05,22"), std::string::npos) << csv;
    EXPECT_EQ(csv.find(",11"), std::string::npos) << csv;
    Find<QDateEdit>(form, "PDat")->setDate(QDate(2024, 3, 1));
    Dialogs.QuestionAnswers = {true}; // "да" to the deletion's question
    Find<QPushButton>(form, "BitBtn1")->click();
    EXPECT_EQ(Stored("B calc", "05.03.2024"), kAbsent);
    EXPECT_EQ(Stored("A calc", "05.03.2024"), "11");

    // A user with no days of the program is told so on the process page.
    form.Page->setCurrentWidget(form.TabSheet2);
    Find<QLineEdit>(form, "E1")->setText("C");
    Find<QPushButton>(form, "B1")->click();
    EXPECT_EQ(form.Run.ActiveProcessKey, "C calc");
    EXPECT_EQ(form.StatusText1, "у пользователя C нет данных программы calc");
    form.hide();
}

} // namespace
