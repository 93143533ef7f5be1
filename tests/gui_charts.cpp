// The four month charts in the window: bars, statistics labels and totals
// of the shown month, the bar-click messages, the colour swatches, the
// month labels, nothing drawn while hidden, and malformed day keys.
#include <QApplication>
#include <QMouseEvent>
#include <QToolTip>
#include <gtest/gtest.h>

#include "support/chart_pointer.h"
#include "support/form_fixture.h"

using gui_test::HoverBar;
using gui_test::PressBar;

namespace {

// Literals in this file are UTF-8, and fromUtf8 decodes them explicitly. Labels hold QString and
// are compared through this helper, while StatusText0 and StatusText1 are compared with the plain
// literals.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The user гость is active; the clock stands on 5 March 2024.
class Charts : public FormFixture {
protected:
    // Writes the data file first, because the form starts from what it finds there, then creates
    // and shows the window. The text in `days` is appended raw, so it must bring its own section
    // headers. The tab numbers used here are 0 users, 1 processes, 2 internet, 3 traffic, and 4
    // for a page with none of these charts.
    TForm1& Open(const std::string& days, int tab) {
        Data.WriteIni("[options]\nTabIndex=" + std::to_string(tab) +
                      "\n[Users]\nвсе пользователи=0\nгость=1\n" + days);
        TForm1& form = Create();
        form.show();
        return form;
    }
};

} // namespace

TEST_F(Charts, UsersChartShowsTheMonthWithRecordMinimumAndTotals) {
    TForm1& form = Open("[Dats гость]\n01.02.2024=500\n01.03.2024=30\n02.03.2024=0\n"
                        "04.03.2024=90\n01.03.2023=7\n",
                        0);
    EXPECT_EQ(Find<MonthChartView>(form, "Chart1")->Values(0), (QList<qreal>{30, 0, 90}));
    EXPECT_EQ(Find<MonthChartView>(form, "Chart1")->DayLabels(), (QStringList{"1", "2", "4"}));
    EXPECT_EQ(Find<MonthChartView>(form, "Chart1")->SetColour(0), QColor(255, 0, 0));
    EXPECT_EQ(Find<QLabel>(form, "Label8")->text(), U("Рекорд: 90"));
    EXPECT_EQ(Find<QLabel>(form, "Label34")->text(), U("Минимум: 0"));
    EXPECT_EQ(form.StatusText0, "всего 2 ч 0 мин");
    EXPECT_EQ(form.StatusPanel0->text(), U("всего 2 ч 0 мин"));
    EXPECT_TRUE(form.Run.SharedKeyList.empty());

    // A click on a bar with any button; none above the bar.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        form.SetStatusText(1, QString());
        PressBar(Find<MonthChartView>(form, "Chart1"), 0, 2, button);
        EXPECT_EQ(form.StatusText1, "Вы провели за компьютером 1 ч. 30 мин.") << button;
    }
    EXPECT_EQ(form.StatusPanel1->text(), U("Вы провели за компьютером 1 ч. 30 мин."));
    PressBar(Find<MonthChartView>(form, "Chart1"), 0, 0, Qt::LeftButton);
    EXPECT_EQ(form.StatusText1, "Вы провели за компьютером 0 ч. 30 мин.");
    PressBar(Find<MonthChartView>(form, "Chart1"), 0, 2, Qt::LeftButton, 1.5);
    EXPECT_EQ(form.StatusText1, "Вы провели за компьютером 0 ч. 30 мин.");

    // A month without data: empty chart, labels reset, month label kept.
    const QString monthName = Find<QLabel>(form, "mesyac")->text();
    Find<QDateEdit>(form, "VDat")->setDate(QDate(2024, 4, 1));
    EXPECT_TRUE(Find<MonthChartView>(form, "Chart1")->Values(0).isEmpty());
    EXPECT_EQ(Find<QLabel>(form, "Label8")->text(), U("Рекорд: 0"));
    EXPECT_EQ(Find<QLabel>(form, "Label34")->text(), U("Минимум: 0"));
    EXPECT_EQ(form.StatusText0, "всего 0 ч 0 мин");
    EXPECT_EQ(Find<QLabel>(form, "mesyac")->text(), monthName);
}

TEST_F(Charts, EachChartHasItsTitles) {
    TForm1& form = Open("", 0);
    const struct {
        MonthChartView* chart;
        const char* title;
        const char* axisY;
    } rows[] = {
        {Find<MonthChartView>(form, "Chart1"), "Время проведённое за компьютером", "время, мин"},
        {Find<MonthChartView>(form, "Chart2"), "Количество времени для процессов пользователя",
         "время, мин"},
        {Find<MonthChartView>(form, "Chart3"), "Количество времени проведённое в интернете",
         "время, мин"},
        {Find<MonthChartView>(form, "Chart5"),
         "Количество полученных/отправленных Kбайт информации", "Kбайт"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.chart->Title(), U(row.title));
        EXPECT_EQ(row.chart->AxisXTitle(), U("дни"));
        EXPECT_EQ(row.chart->AxisYTitle(), U(row.axisY));
    }
}

// The labels are Russian whatever the system locale.
TEST_F(Charts, MonthLabelsNameTheCurrentMonthInRussian) {
    Clock.Set(2024, 12, 20);
    TForm1& form = Open("", 0);
    for (QLabel* label : {Find<QLabel>(form, "mesyac"), Find<QLabel>(form, "mesyac1"),
                          Find<QLabel>(form, "Label7"), Find<QLabel>(form, "Label11")})
        EXPECT_EQ(label->text(), U("Декабрь")) << label->objectName().toStdString();
    EXPECT_EQ(Find<QDateEdit>(form, "VDat")->date(), QDate(2024, 12, 20));
    EXPECT_EQ(Find<QDateEdit>(form, "TDat")->date(), QDate(2024, 12, 20));
}

TEST_F(Charts, HiddenWindowRedrawsNothing) {
    Data.WriteIni("[Users]\nгость=1\n[Dats гость]\n01.03.2024=30\n"
                  "[Dats гость internet]\n01.03.2024=5\n");
    TForm1& form = Create();
    form.RedrawUsersChart();
    form.RedrawProcessChart();
    form.RedrawInternetChart();
    form.RedrawTrafficChart();
    EXPECT_EQ(form.Run.Series1.Count(), 0);
    EXPECT_EQ(form.Run.BarSeries2.Count(), 0);
    EXPECT_EQ(Find<QLabel>(form, "Label8")->text(), U("Рекорд: 0"));
    EXPECT_TRUE(form.StatusText0.empty());
    EXPECT_TRUE(form.StatusText1.empty());
}

TEST_F(Charts, AnotherPageLeavesTheStatusBarAlone) {
    TForm1& form = Open("[Dats гость]\n01.03.2024=30\n[Dats гость internet]\n01.03.2024=5\n"
                        "[Dats гость lan trafficIN]\n01.03.2024=2048\n"
                        "[Dats гость lan trafficOUT]\n01.03.2024=1024\n",
                        4);
    form.SetStatusText(0, U("zero"));
    form.SetStatusText(1, U("one"));
    form.RedrawUsersChart();
    form.RedrawProcessChart();
    form.RedrawInternetChart();
    form.RedrawTrafficChart();
    EXPECT_EQ(form.Run.Series1.Count(), 1);
    EXPECT_EQ(form.Run.BarSeries2.Count(), 1);
    EXPECT_EQ(form.Run.INtraffic.Count(), 1);
    EXPECT_EQ(Find<QLabel>(form, "Label8")->text(), U("Рекорд: 30"));
    EXPECT_EQ(form.StatusText0, "zero");
    EXPECT_EQ(form.StatusText1, "one");
}

TEST_F(Charts, ProcessChartAndItsClickMessage) {
    TForm1& form = Open("[гость notepad]\n01.03.2024=130\n02.03.2024=15\n", 1);
    form.Run.ActiveProcessKey = "гость notepad";
    form.RedrawProcessChart();
    EXPECT_EQ(Find<MonthChartView>(form, "Chart2")->Values(0), (QList<qreal>{130, 15}));
    EXPECT_EQ(form.StatusText0, "всего 2 ч 25 мин");

    // Nothing is selected in the process list: a click shows nothing.
    form.SetStatusText(1, U("before"));
    PressBar(Find<MonthChartView>(form, "Chart2"), 0, 0, Qt::LeftButton);
    EXPECT_EQ(form.StatusText1, "before");

    Find<QListWidget>(form, "CLB1")->addItem(U("notepad"));
    Find<QListWidget>(form, "CLB1")->setCurrentRow(Find<QListWidget>(form, "CLB1")->count() - 1);
    PressBar(Find<MonthChartView>(form, "Chart2"), 0, 0, Qt::LeftButton);
    EXPECT_EQ(form.StatusText1, "Процесс notepad работал 2 ч. 10 мин.");
}

TEST_F(Charts, InternetChartAndItsClickMessage) {
    TForm1& form = Open("[Dats гость internet]\n03.03.2024=45\n04.03.2024=80\n", 2);
    EXPECT_EQ(Find<MonthChartView>(form, "Chart3")->Values(0), (QList<qreal>{45, 80}));
    EXPECT_EQ(form.StatusText0, "всего 2 ч 5 мин");
    PressBar(Find<MonthChartView>(form, "Chart3"), 0, 0, Qt::LeftButton);
    EXPECT_EQ(form.StatusText1, "Вы находились в интернете 0 ч. 45 мин.");
}

TEST_F(Charts, TrafficChartFollowsTheChosenLink) {
    TForm1& form = Open("[Dats гость modem trafficIN]\n01.03.2024=2047\n02.03.2024=1\n"
                        "[Dats гость modem trafficOUT]\n01.03.2024=3072\n02.03.2024=1\n"
                        "[Dats гость lan trafficIN]\n01.03.2024=1023\n"
                        "[Dats гость lan trafficOUT]\n01.03.2024=1024\n",
                        3);
    Find<QComboBox>(form, "C3")->setCurrentIndex(Find<QComboBox>(form, "C3")->findText(U("сеть")));
    form.RedrawTrafficChart();
    ASSERT_EQ(Find<MonthChartView>(form, "Chart5")->SetCount(), 2);
    EXPECT_EQ(Find<MonthChartView>(form, "Chart5")->Values(0), (QList<qreal>{1023}));
    EXPECT_EQ(Find<MonthChartView>(form, "Chart5")->Values(1), (QList<qreal>{1024}));
    EXPECT_EQ(Find<MonthChartView>(form, "Chart5")->SetColour(0), QColor(255, 0, 0));
    EXPECT_EQ(Find<MonthChartView>(form, "Chart5")->SetColour(1), QColor(0, 191, 0));
    EXPECT_EQ(form.StatusText1, "всего получено/отправлено 0 Mб / 1 Mб");

    Find<QComboBox>(form, "C3")
        ->setCurrentIndex(Find<QComboBox>(form, "C3")->findText(U("интернет")));
    form.RedrawTrafficChart();
    EXPECT_EQ(Find<MonthChartView>(form, "Chart5")->Values(0), (QList<qreal>{2047, 1}));
    EXPECT_EQ(form.StatusText1, "всего получено/отправлено 2 Mб / 3 Mб");
    // Either bar of a day gives both figures of that day.
    for (int set : {0, 1}) {
        form.SetStatusText(1, QString());
        PressBar(Find<MonthChartView>(form, "Chart5"), set, 0, Qt::LeftButton);
        EXPECT_EQ(form.StatusText1, "Вы получили 1 Мб и отослали 3 Мб") << set;
    }
}

// Resting the pointer on a bar names its day and its value as a person
// reads it: hours and minutes, or kilobytes in Кб, Мб and Гб.
TEST_F(Charts, BarToolTipsNameTheDayAndTheValue) {
    TForm1& form = Open("[Dats гость]\n01.03.2024=30\n04.03.2024=125\n"
                        "[Dats гость internet]\n02.03.2024=45\n"
                        "[Dats гость lan trafficIN]\n01.03.2024=1536\n09.03.2024=3145728\n"
                        "[Dats гость lan trafficOUT]\n01.03.2024=300\n09.03.2024=1024\n",
                        0);
    Find<QComboBox>(form, "C3")->setCurrentIndex(Find<QComboBox>(form, "C3")->findText(U("сеть")));
    form.RedrawUsersChart();
    form.RedrawInternetChart();
    form.RedrawTrafficChart();
    EXPECT_EQ(HoverBar(Find<MonthChartView>(form, "Chart1"), 0, 1), U("4 марта 2024: 2 ч 5 мин"));
    EXPECT_EQ(HoverBar(Find<MonthChartView>(form, "Chart1"), 0, 0), U("1 марта 2024: 0 ч 30 мин"));
    EXPECT_EQ(HoverBar(Find<MonthChartView>(form, "Chart3"), 0, 0), U("2 марта 2024: 0 ч 45 мин"));
    for (int set : {0, 1}) {
        EXPECT_EQ(HoverBar(Find<MonthChartView>(form, "Chart5"), set, 0),
                  U("1 марта 2024: получено 1,5 Мб, отправлено 300 Кб"))
            << set;
        EXPECT_EQ(HoverBar(Find<MonthChartView>(form, "Chart5"), set, 1),
                  U("9 марта 2024: получено 3,0 Гб, отправлено 1,0 Мб"))
            << set;
    }
}

TEST_F(Charts, SwatchesRecolourTheirChartsOnlyWhenConfirmed) {
    TForm1& form = Open("[Dats гость]\n01.03.2024=30\n[гость notepad]\n01.03.2024=5\n"
                        "[Dats гость internet]\n01.03.2024=5\n"
                        "[Dats гость lan trafficIN]\n01.03.2024=5\n"
                        "[Dats гость lan trafficOUT]\n01.03.2024=5\n",
                        0);
    form.Run.ActiveProcessKey = "гость notepad";
    form.RedrawProcessChart();
    form.RedrawInternetChart();
    form.RedrawTrafficChart();

    const QColor blue(0, 0, 255);
    Dialogs.ColourAnswers.push_back({blue, false});
    form.Shape1MouseDown();
    EXPECT_EQ(Find<MonthChartView>(form, "Chart1")->SetColour(0), QColor(255, 0, 0));

    Dialogs.ColourAnswers.push_back({blue, true});
    emit Find<ColourSwatch>(form, "Shape1")->Pressed();
    EXPECT_EQ(Find<ColourSwatch>(form, "Shape1")->Colour(), 0xFF0000u);
    for (MonthChartView* chart :
         {Find<MonthChartView>(form, "Chart1"), Find<MonthChartView>(form, "Chart2"),
          Find<MonthChartView>(form, "Chart3")})
        EXPECT_EQ(chart->SetColour(0), blue) << chart->objectName().toStdString();

    const QColor grey(90, 90, 90);
    Dialogs.ColourAnswers.push_back({grey, true});
    emit Find<ColourSwatch>(form, "Shape5")->Pressed();
    EXPECT_EQ(Find<MonthChartView>(form, "Chart5")->SetColour(1), grey);
    EXPECT_EQ(Find<MonthChartView>(form, "Chart5")->SetColour(0), QColor(255, 0, 0));
    Dialogs.ColourAnswers.push_back({blue, true});
    emit Find<ColourSwatch>(form, "Shape3")->Pressed();
    EXPECT_EQ(Find<MonthChartView>(form, "Chart5")->SetColour(0), blue);
}

TEST_F(Charts, MalformedDayKeyIsSkippedAndNamedOnce) {
    TForm1& form = Open("[Dats гость]\n01.03.2024=30\n2024/03/02=5\n03.03.2024=10\n", 0);
    EXPECT_EQ(Find<MonthChartView>(form, "Chart1")->Values(0), (QList<qreal>{30, 10}));
    EXPECT_EQ(form.StatusText0, "всего 0 ч 40 мин");
    EXPECT_EQ(form.StatusText1, "в данных неверная дата: 2024/03/02");

    form.SetStatusText(1, U("later text"));
    form.RedrawUsersChart();
    form.RedrawUsersChart();
    EXPECT_EQ(form.StatusText1, "later text");
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(Charts, ChoosingAPageRedrawsItsChartExceptTraffic) {
    TForm1& form = Open("[Dats гость]\n01.03.2024=30\n[гость notepad]\n01.03.2024=70\n"
                        "[Dats гость internet]\n01.03.2024=125\n"
                        "[Dats гость lan trafficIN]\n01.03.2024=2048\n"
                        "[Dats гость lan trafficOUT]\n01.03.2024=1024\n",
                        4);
    // Set before the pages are switched, since showing the process page draws from this key.
    form.Run.ActiveProcessKey = "гость notepad";
    const struct {
        int tab;
        const char* totals;
    } rows[] = {{0, "всего 0 ч 30 мин"}, {1, "всего 1 ч 10 мин"}, {2, "всего 2 ч 5 мин"}};
    // The stored minutes differ, 30, 70 and 125, so each total can come from one chart alone.
    // Clearing the text first rules out a total left by the previous page.
    for (const auto& row : rows) {
        form.SetStatusText(0, QString());
        form.Page->setCurrentIndex(row.tab);
        EXPECT_EQ(form.StatusText0, row.totals) << row.tab;
    }
    // The traffic page has no shown handler: its chart waits for a redraw.
    form.SetStatusText(1, U("one"));
    // Both traffic sections have a day in the shown month, so the empty series means that no
    // redraw ran, not that data was lacking.
    form.Page->setCurrentIndex(3);
    EXPECT_EQ(form.Run.INtraffic.Count(), 0);
    EXPECT_EQ(form.StatusText1, "one");
}

TEST_F(Charts, ShownMonthFollowsTheMinuteTickAndOutsideEdits) {
    TForm1& form = Open("[Dats гость]\n01.03.2024=30\n", 0);
    ASSERT_EQ(Find<MonthChartView>(form, "Chart1")->Values(0), (QList<qreal>{30}));
    form.Timer1Timer();
    form.RedrawUsersChart();
    EXPECT_EQ(Find<MonthChartView>(form, "Chart1")->Values(0), (QList<qreal>{30, 1}));
    EXPECT_EQ(Find<QLabel>(form, "Label34")->text(), U("Минимум: 1"));
    EXPECT_EQ(form.StatusText0, "всего 0 ч 31 мин");

    Data.WriteIni("[options]\nTabIndex=0\n[Users]\nвсе пользователи=0\nгость=1\n"
                  "[Dats гость]\n01.03.2024=45\n");
    form.RedrawUsersChart();
    EXPECT_EQ(Find<MonthChartView>(form, "Chart1")->Values(0), (QList<qreal>{45}));
    EXPECT_EQ(Find<QLabel>(form, "Label8")->text(), U("Рекорд: 45"));
    EXPECT_EQ(form.StatusText0, "всего 0 ч 45 мин");
}
