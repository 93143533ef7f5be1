// The date deletion commands of the four chart pages: what each removes from
// the data file, what it keeps, the all-users guard, and the changes the
// traffic commands make to the link's accounting state.
#include <QPushButton>
#include <QSignalBlocker>
#include <gtest/gtest.h>

#include "charts/deletion_count.h"
#include "store/profile_store.h"
#include "support/form_fixture.h"

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The clock stands on 5 March 2024.
class Deletion : public FormFixture {
protected:
    TForm1& Open(bool allUsersActive, const std::string& days) {
        Data.WriteIni(std::string("[Users]\nвсе пользователи=") + (allUsersActive ? "1" : "0") +
                      "\nгость=" + (allUsersActive ? "0" : "1") + "\n" + days);
        // These cases answer "да"; the questions have cases of their own.
        Dialogs.AnswerWhenNoneLeft = true;
        TForm1& form = Create();
        form.show();
        return form;
    }
    std::vector<std::string> Keys(const std::string& section) const {
        ProfileStore reader(Data.DataPath());
        reader.CurrentSection = section;
        std::vector<std::string> keys;
        reader.ReadSectionKeys(keys);
        return keys;
    }
    static void SetMonth(QDateEdit* picker, int month, int year) {
        picker->setDate(QDate(year, month, 1));
    }
    void SelectProcess(const char* name) {
        Find<QListWidget>(*Form, "CLB1")->addItem(U(name));
        Find<QListWidget>(*Form, "CLB1")
            ->setCurrentRow(Find<QListWidget>(*Form, "CLB1")->count() - 1);
    }
    void SelectProcessQuietly(const char* name) {
        const QSignalBlocker quiet(Find<QListWidget>(*Form, "CLB1"));
        SelectProcess(name);
    }
    static void ChooseLink(TForm1& form, const char* item) {
        Find<QComboBox>(form, "C3")
            ->setCurrentIndex(Find<QComboBox>(form, "C3")->findText(U(item)));
    }
};

using KeyList = std::vector<std::string>;

// Two days of March 2024, plus the same month of another year and another month of the same year.
// Removing March 2024 must leave the last two, so a command comparing only the month or only the
// year would be caught.
const char* const kMonths = "01.03.2024=1\n15.03.2024=2\n01.03.2023=3\n01.04.2024=4\n";
const KeyList kMonthsLeft = {"01.03.2023", "01.04.2024"};

} // namespace

TEST_F(Deletion, UsersMonthRemovesOnlyThatMonthOfTheUser) {
    TForm1& form = Open(false, std::string("[Dats гость]\n") + kMonths + "broken=9\n" +
                                   "[Dats все пользователи]\n" + kMonths);
    SetMonth(Find<QDateEdit>(form, "VDat"), 3, 2024);
    Find<QPushButton>(form, "BitBtn2")->click();
    EXPECT_EQ(Keys("Dats гость"), (KeyList{"01.03.2023", "01.04.2024", "broken"}));
    EXPECT_EQ(Keys("Dats все пользователи").size(), 4u);
    EXPECT_EQ(form.Run.Series1.Count(), 0);
    EXPECT_EQ(form.StatusText1, "в данных неверная дата: broken");
}

TEST_F(Deletion, UsersAllErasesTheUsersSectionOnly) {
    TForm1& form = Open(false, std::string("[Dats гость]\n") + kMonths +
                                   "[Dats все пользователи]\n" + kMonths);
    Find<QPushButton>(form, "BitBtn3")->click();
    EXPECT_TRUE(Keys("Dats гость").empty());
    EXPECT_EQ(Keys("Dats все пользователи").size(), 4u);
}

TEST_F(Deletion, ProcessMonthRemovesTheDaysOfTheProgramTheChartShows) {
    TForm1& form =
        Open(false, std::string("[гость notepad]\n") + kMonths + "[гость calc]\n" + kMonths);
    SetMonth(Find<QDateEdit>(form, "PDat"), 3, 2024);
    Find<QPushButton>(form, "BitBtn1")->click(); // no program shown yet
    EXPECT_EQ(Keys("гость notepad").size(), 4u);

    SelectProcess("notepad");
    // The list's selection moves without a pick (as under the kill menu):
    // the chart still shows notepad, and notepad's days go.
    SelectProcessQuietly("calc");
    Find<QPushButton>(form, "BitBtn1")->click();
    EXPECT_EQ(Keys("гость notepad"), kMonthsLeft);
    EXPECT_EQ(Keys("гость calc").size(), 4u);
}

TEST_F(Deletion, ProcessAllErasesEveryListedProcessAndKeepsTheTicks) {
    TForm1& form = Open(false, "[гость process]\nnotepad=1\ncalc=0\n"
                               "[гость notepad]\n01.03.2024=5\n"
                               "[гость calc]\n01.02.2024=6\n"
                               "[другой notepad]\n01.03.2024=7\n");
    Find<QPushButton>(form, "BitBtn4")->click();
    EXPECT_TRUE(Keys("гость notepad").empty());
    EXPECT_TRUE(Keys("гость calc").empty());
    EXPECT_EQ(Keys("гость process"), (KeyList{"notepad", "calc"}));
    EXPECT_EQ(Stored("гость process", "notepad"), "1");
    EXPECT_EQ(Keys("другой notepad").size(), 1u);
}

TEST_F(Deletion, InternetMonthAndAll) {
    TForm1& form = Open(false, std::string("[Dats гость internet]\n") + kMonths +
                                   "[Dats все пользователи internet]\n" + kMonths);
    SetMonth(Find<QDateEdit>(form, "IDat"), 2, 2024);
    Find<QPushButton>(form, "BitBtn6")->click();
    EXPECT_EQ(Keys("Dats гость internet").size(), 4u);
    SetMonth(Find<QDateEdit>(form, "IDat"), 3, 2024);
    Find<QPushButton>(form, "BitBtn6")->click();
    EXPECT_EQ(Keys("Dats гость internet"), kMonthsLeft);
    Find<QPushButton>(form, "BitBtn7")->click();
    EXPECT_TRUE(Keys("Dats гость internet").empty());
    EXPECT_EQ(Keys("Dats все пользователи internet").size(), 4u);
}

TEST_F(Deletion, AllUsersEntryRemovesNothing) {
    const std::string days = std::string("[Dats все пользователи]\n") + kMonths +
                             "[Dats все пользователи internet]\n" + kMonths +
                             "[все пользователи process]\nnotepad=1\n"
                             "[все пользователи notepad]\n" +
                             kMonths + "[Dats все пользователи lan trafficIN]\n" + kMonths +
                             "[Dats все пользователи lan trafficOUT]\n" + kMonths;
    TForm1& form = Open(true, days);
    SelectProcess("notepad");
    for (QDateEdit* picker : {Find<QDateEdit>(form, "VDat"), Find<QDateEdit>(form, "PDat"),
                              Find<QDateEdit>(form, "IDat"), Find<QDateEdit>(form, "TDat")})
        SetMonth(picker, 3, 2024);
    form.Run.Traffic.Lan.DayTotalAtBaselineIn = 11;
    form.Run.Traffic.Lan.CurrentKbIn = 500;
    const std::string before = Data.ReadIni();
    // Each button on its own page: a deletion that did nothing redraws
    // nothing, so the page's status texts stay as they were; the process
    // page's commands say why they cannot act.
    const std::string before1 = "before";
    const std::string why = "у записи \"все пользователи\" даты не удаляются";
    const struct {
        const char* Button;
        int Tab;
        const std::string& Status1;
    } buttons[] = {{"BitBtn2", 0, before1},  {"BitBtn3", 0, before1}, {"BitBtn1", 1, why},
                   {"BitBtn4", 1, why},      {"BitBtn6", 2, before1}, {"BitBtn7", 2, before1},
                   {"BitBtn11", 3, before1}, {"BitBtn12", 3, before1}};
    for (const auto& b : buttons) {
        Find<QTabWidget>(form, "Page")->setCurrentIndex(b.Tab);
        form.SetStatusText(0, U("before"));
        form.SetStatusText(1, U("before"));
        Find<QPushButton>(form, b.Button)->click();
        EXPECT_EQ(Data.ReadIni(), before) << b.Button;
        EXPECT_EQ(form.StatusText0, "before") << b.Button;
        EXPECT_EQ(form.StatusText1, b.Status1) << b.Button;
    }
    EXPECT_EQ(form.Run.Traffic.Lan.DayTotalAtBaselineIn, 11);
    EXPECT_EQ(form.Run.Traffic.Lan.BaselineKbIn, 0);
}

TEST_F(Deletion, TrafficMonthOfTodayRestartsTodaysCountOfThatLink) {
    const std::string days = std::string("[Dats гость modem trafficIN]\n") + kMonths +
                             "[Dats гость modem trafficOUT]\n" + kMonths +
                             "[Dats гость lan trafficIN]\n" + kMonths;
    TForm1& form = Open(false, days);
    ChooseLink(form, "интернет");
    LinkState& modem = form.Run.Traffic.Modem;
    modem.CurrentKbIn = 900;
    modem.CurrentKbOut = 800;
    modem.BaselineKbIn = 100;
    modem.DayTotalAtBaselineIn = 50;
    modem.DayTotalAtBaselineOut = 40;
    form.Run.Traffic.Lan.DayTotalAtBaselineIn = 30;

    // Another month keeps the kilobytes counted today.
    SetMonth(Find<QDateEdit>(form, "TDat"), 4, 2024);
    Find<QPushButton>(form, "BitBtn11")->click();
    EXPECT_EQ(Keys("Dats гость modem trafficIN"),
              (KeyList{"01.03.2024", "15.03.2024", "01.03.2023"}));
    EXPECT_EQ(modem.DayTotalAtBaselineIn, 50);
    EXPECT_EQ(modem.BaselineKbIn, 100);

    SetMonth(Find<QDateEdit>(form, "TDat"), 3, 2024);
    Find<QPushButton>(form, "BitBtn11")->click();
    EXPECT_EQ(Keys("Dats гость modem trafficIN"), (KeyList{"01.03.2023"}));
    EXPECT_EQ(Keys("Dats гость modem trafficOUT"), (KeyList{"01.03.2023"}));
    EXPECT_EQ(Keys("Dats гость lan trafficIN").size(), 4u);
    EXPECT_EQ(modem.DayTotalAtBaselineIn, 0);
    EXPECT_EQ(modem.DayTotalAtBaselineOut, 0);
    EXPECT_EQ(modem.BaselineKbIn, 900);
    EXPECT_EQ(modem.BaselineKbOut, 800);
    EXPECT_EQ(form.Run.Traffic.Lan.DayTotalAtBaselineIn, 30);
}

TEST_F(Deletion, TrafficAllClearsTheDayTotalsButKeepsTheBaseline) {
    const std::string days = std::string("[Dats гость lan trafficIN]\n") + kMonths +
                             "[Dats гость lan trafficOUT]\n" + kMonths +
                             "[Dats гость modem trafficIN]\n" + kMonths;
    TForm1& form = Open(false, days);
    ChooseLink(form, "сеть");
    LinkState& lan = form.Run.Traffic.Lan;
    lan.CurrentKbIn = 900;
    lan.BaselineKbIn = 100;
    lan.BaselineKbOut = 200;
    lan.DayTotalAtBaselineIn = 50;
    lan.DayTotalAtBaselineOut = 40;
    form.Run.Traffic.Modem.DayTotalAtBaselineIn = 30;

    Find<QPushButton>(form, "BitBtn12")->click();
    EXPECT_TRUE(Keys("Dats гость lan trafficIN").empty());
    EXPECT_TRUE(Keys("Dats гость lan trafficOUT").empty());
    EXPECT_EQ(Keys("Dats гость modem trafficIN").size(), 4u);
    EXPECT_EQ(lan.DayTotalAtBaselineIn, 0);
    EXPECT_EQ(lan.DayTotalAtBaselineOut, 0);
    EXPECT_EQ(lan.BaselineKbIn, 100);
    EXPECT_EQ(lan.BaselineKbOut, 200);
    EXPECT_EQ(form.Run.Traffic.Modem.DayTotalAtBaselineIn, 30);
}

// Every deletion asks first, in Russian, naming what goes and how many days;
// "нет" (the default) keeps everything, "да" deletes.
TEST_F(Deletion, EachCommandAsksFirstAndNoKeepsEverything) {
    const std::string days = std::string("[Dats гость]\n") + kMonths +
                             "[гость process]\nnotepad=1\n" + "[гость notepad]\n" + kMonths +
                             "[Dats гость internet]\n" + kMonths +
                             "[Dats гость modem trafficIN]\n" + kMonths +
                             "[Dats гость modem trafficOUT]\n02.03.2024=1\n15.03.2024=1\n";
    const struct {
        const char* button;
        const char* section;
        const char* question;
    } rows[] = {
        {"BitBtn2", "Dats гость", "Удалить время пользователя \"гость\" за март 2024 (2 дня)?"},
        {"BitBtn3", "Dats гость", "Удалить всё время пользователя \"гость\" (4 дня)?"},
        {"BitBtn1", "гость notepad",
         "Удалить время программы \"notepad\" пользователя \"гость\" за март 2024 (2 дня)?"},
        {"BitBtn4", "гость notepad", "Удалить время всех программ пользователя \"гость\" (4 дня)?"},
        {"BitBtn6", "Dats гость internet",
         "Удалить время в интернете пользователя \"гость\" за март 2024 (2 дня)?"},
        {"BitBtn7", "Dats гость internet",
         "Удалить всё время в интернете пользователя \"гость\" (4 дня)?"},
        // A day stored received and sent counts once.
        {"BitBtn11", "Dats гость modem trafficIN",
         "Удалить трафик (интернет) пользователя \"гость\" за март 2024 (3 дня)?"},
        {"BitBtn12", "Dats гость modem trafficIN",
         "Удалить весь трафик (интернет) пользователя \"гость\" (5 дней)?"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        Destroy();
        TForm1& form = Open(false, days);
        Dialogs.AnswerWhenNoneLeft = false;
        SetMonth(Find<QDateEdit>(form, "VDat"), 3, 2024);
        SetMonth(Find<QDateEdit>(form, "PDat"), 3, 2024);
        SetMonth(Find<QDateEdit>(form, "IDat"), 3, 2024);
        SetMonth(Find<QDateEdit>(form, "TDat"), 3, 2024);
        ChooseLink(form, "интернет");
        SelectProcess("notepad");
        const std::string before = Data.ReadIni();
        Dialogs.Questions.clear();
        Find<QPushButton>(row.button)->click();
        ASSERT_EQ(Dialogs.Questions.size(), 1u);
        EXPECT_EQ(Dialogs.Questions[0].Title, U("Тавиро"));
        EXPECT_EQ(Dialogs.Questions[0].Text, U(row.question) + U("\nУдалённое не вернуть."));
        EXPECT_EQ(Data.ReadIni(), before);

        Dialogs.QuestionAnswers = {true};
        Find<QPushButton>(row.button)->click();
        EXPECT_LT(Keys(row.section).size(), 4u);
    }
}

// Nothing to lose, nothing asked: no stored day, or the all-users entry.
TEST_F(Deletion, NothingToDeleteAsksNothing) {
    TForm1& form = Open(false, "[Dats гость]\n01.04.2024=1\n");
    SetMonth(Find<QDateEdit>(form, "VDat"), 3, 2024);
    Find<QPushButton>(form, "BitBtn2")->click();
    Find<QPushButton>(form, "BitBtn7")->click();
    EXPECT_TRUE(Dialogs.Questions.empty());
    EXPECT_EQ(Keys("Dats гость").size(), 1u);

    Destroy();
    Open(true, std::string("[Dats все пользователи]\n") + kMonths);
    Find<QPushButton>(*Form, "BitBtn3")->click();
    EXPECT_TRUE(Dialogs.Questions.empty());
    EXPECT_EQ(Keys("Dats все пользователи").size(), 4u);
}

// Deleting a user (the page's button and the menu's item) asks too.
TEST_F(Deletion, DeletingAUserAsksFirstNamingHisDays) {
    Data.WriteIni(std::string("[Users]\nвсе пользователи=0\nгость=1\n[Dats гость]\n") + kMonths);
    TForm1& form = Create();
    Find<QPushButton>(form, "B2")->click();
    form.N1->trigger();
    ASSERT_EQ(Dialogs.Questions.size(), 2u);
    EXPECT_EQ(
        Dialogs.Questions[0].Text,
        U("Удалить пользователя \"гость\" со всем его временем (4 дня)?\nУдалённое не вернуть."));
    EXPECT_EQ(Find<QComboBox>(form, "CB1")->currentText(), U("гость"));
    EXPECT_EQ(Stored("Users", "гость"), "1");

    Dialogs.QuestionAnswers = {true};
    Find<QPushButton>(form, "B2")->click();
    EXPECT_EQ(Stored("Users", "гость"), kAbsent);
    EXPECT_TRUE(Keys("Dats гость").empty());
}

TEST(DaysPhrase, RussianPluralOfDays) {
    const std::pair<int, const char*> rows[] = {
        {0, "0 дней"},   {1, "1 день"},   {2, "2 дня"},      {4, "4 дня"},
        {5, "5 дней"},   {11, "11 дней"}, {12, "12 дней"},   {14, "14 дней"},
        {21, "21 день"}, {22, "22 дня"},  {111, "111 дней"}, {101, "101 день"}};
    for (const auto& [n, text] : rows)
        EXPECT_EQ(DaysPhrase(n), text);
}

// A section that appears twice (a hand edit): "удалить все" erases every copy,
// or the next copy's days would come back; the file holds no copy after.
TEST_F(Deletion, EraseAllRemovesEveryCopyOfASectionThatAppearsTwice) {
    TForm1& form =
        Open(false, std::string("[Dats гость]\n") + kMonths + "[Dats все пользователи]\n" +
                        kMonths + "[Dats гость]\n02.03.2024=7\n[DATS ГОСТЬ]\n03.03.2024=8\n" +
                        "[Dats гость internet]\n01.03.2024=5\n" +
                        "[Dats гость internet]\n02.03.2024=6\n");
    Find<QPushButton>(form, "BitBtn3")->click();
    Find<QPushButton>(form, "BitBtn7")->click();
    EXPECT_TRUE(Keys("Dats гость").empty());
    EXPECT_TRUE(Keys("Dats гость internet").empty());
    EXPECT_EQ(Keys("Dats все пользователи").size(), 4u);
    const std::string ini = Data.ReadIni();
    EXPECT_EQ(ini.find("гость]"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("ГОСТЬ]"), std::string::npos) << ini;
}

// A process page command that cannot act says why, and touches nothing.
TEST_F(Deletion, ProcessPageCommandsThatCannotActSayWhy) {
    TForm1& form = Open(false, std::string("[Dats гость]\n") + kMonths);
    ASSERT_EQ(form.Run.ShownProcess(), "") << "no program runs, none is shown";
    const std::string before = Data.ReadIni();
    Find<QPushButton>(form, "BitBtn1")->click();
    EXPECT_EQ(form.StatusText1, "программа не выбрана");
    form.SetStatusText(1, "");
    Find<QToolButton>(form, "ExportProcesses")->menu()->actions().front()->trigger();
    EXPECT_EQ(form.StatusText1, "программа не выбрана");
    EXPECT_TRUE(Dialogs.SaveSuggestions.empty()) << "no save dialog for nothing to save";
    EXPECT_EQ(Data.ReadIni(), before);

    Find<QComboBox>(form, "CB1")
        ->setCurrentIndex(Find<QComboBox>(form, "CB1")->findText(U("все пользователи")));
    form.CB1Select();
    Find<QPushButton>(form, "BitBtn4")->click();
    EXPECT_EQ(form.StatusText1, "у записи \"все пользователи\" даты не удаляются");
}
