// A year at a glance on the chart pages: the box beside the month picker
// turns the chart into twelve month totals of the picker's year, with the
// month in tooltips and click messages, and an export of one row per month.
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <gtest/gtest.h>

#include "support/chart_pointer.h"
#include "support/control_helpers.h"
#include "support/form_fixture.h"

using namespace gui_test;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QList<qreal> kNoMonths(12, 0.0);

// The user гость is active; the clock stands on 5 March 2024.
class YearView : public FormFixture {
protected:
    TForm1& Open(const std::string& days, int tab) {
        Data.WriteIni("[options]\nTabIndex=" + std::to_string(tab) +
                      "\n[Users]\nвсе пользователи=0\nгость=1\n" + days);
        TForm1& form = Create();
        form.show();
        return form;
    }
    static QList<qreal> Months(std::initializer_list<std::pair<int, qreal>> set) {
        QList<qreal> values = kNoMonths;
        for (const auto& [month, value] : set)
            values[month - 1] = value;
        return values;
    }
};

TEST_F(YearView, UsersChartSumsEachMonthAsTheMonthChartReadsIt) {
    // March: 30 + 90, the same day named twice in a row counts once; a day
    // of 2023 and a key that is no date stay out.
    TForm1& form = Open("[Dats гость]\n01.01.2024=500\n01.03.2024=30\n1.3.2024=999\n"
                        "04.03.2024=90\n01.03.2023=7\nxx.03.2024=1\n31.12.2024=15\n",
                        0);
    auto* year = Find<QCheckBox>("VYear");
    year->setChecked(true);
    EXPECT_EQ(Find<MonthChartView>("Chart1")->Values(0), Months({{1, 500}, {3, 120}, {12, 15}}));
    EXPECT_EQ(Find<MonthChartView>("Chart1")->DayLabels().first(), U("янв"));
    EXPECT_EQ(Find<MonthChartView>("Chart1")->DayLabels().last(), U("дек"));
    EXPECT_EQ(Find<MonthChartView>("Chart1")->AxisXTitle(), U("месяцы"));
    EXPECT_EQ(form.StatusText0, "всего 10 ч 35 мин");
    EXPECT_EQ(Find<QLabel>("Label8")->text(), U("Рекорд: 500"));
    EXPECT_EQ(Find<QLabel>("Label34")->text(), U("Минимум: 15"));

    PressBar(Find<MonthChartView>("Chart1"), 0, 2);
    EXPECT_EQ(form.StatusText1, "Вы провели за компьютером 2 ч. 0 мин. за март 2024");
    EXPECT_EQ(HoverBar(Find<MonthChartView>("Chart1"), 0, 0), U("январь 2024: 8 ч 20 мин"));

    // The picker's year is the one shown; unticking brings the month back.
    Find<QDateEdit>("VDat")->setDate(QDate(2023, 6, 1));
    EXPECT_EQ(Find<MonthChartView>("Chart1")->Values(0), Months({{3, 7}}));
    year->setChecked(false);
    EXPECT_EQ(Find<MonthChartView>("Chart1")->Values(0), (QList<qreal>{}));
    EXPECT_EQ(Find<MonthChartView>("Chart1")->AxisXTitle(), U("дни"));
    Find<QDateEdit>("VDat")->setDate(QDate(2024, 3, 1));
    EXPECT_EQ(Find<MonthChartView>("Chart1")->Values(0), (QList<qreal>{30, 90}));
}

TEST_F(YearView, TrafficChartShowsBothFiguresOfAMonth) {
    TForm1& form = Open("[Dats гость lan trafficIN]\n04.03.2024=2048\n05.03.2024=1024\n"
                        "[Dats гость lan trafficOUT]\n04.03.2024=300\n",
                        3);
    Find<QCheckBox>("TYear")->setChecked(true);
    EXPECT_EQ(Find<MonthChartView>("Chart5")->Values(0), Months({{3, 3072}}));
    EXPECT_EQ(Find<MonthChartView>("Chart5")->Values(1), Months({{3, 300}}));
    EXPECT_EQ(form.StatusText1, "всего получено/отправлено 3 Mб / 0 Mб");
    EXPECT_EQ(HoverBar(Find<MonthChartView>("Chart5"), 1, 2),
              U("март 2024: получено 3,0 Мб, отправлено 300 Кб"));
    PressBar(Find<MonthChartView>("Chart5"), 0, 2);
    EXPECT_EQ(form.StatusText1, "Вы получили 3 Мб и отослали 0 Мб за март 2024");
}

TEST_F(YearView, ProcessAndInternetChartsAndTheExportOfOneRowPerMonth) {
    TForm1& form = Open("[Dats гость internet]\n02.03.2024=45\n03.03.2024=15\n02.05.2024=5\n"
                        "[гость notepad]\n03.02.2024=30\n",
                        2);
    Find<QCheckBox>("IYear")->setChecked(true);
    EXPECT_EQ(Find<MonthChartView>("Chart3")->Values(0), Months({{3, 60}, {5, 5}}));
    PressBar(Find<MonthChartView>("Chart3"), 0, 4);
    EXPECT_EQ(form.StatusText1, "Вы находились в интернете 0 ч. 5 мин. за май 2024");

    const std::string path = Data.Folder() + "/year.csv";
    Dialogs.SaveAnswers.push_back(QString::fromStdString(path));
    auto* item =
        Find<QToolButton>("ExportInternet")->menu()->findChild<QAction*>("ExportInternetMonth");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(Dialogs.SaveSuggestions.back(), "taviro-internet-2024.csv");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A month without a record has an empty cell, not a zero.
    EXPECT_EQ(file.readAll().toStdString(), "месяц,в интернете (мин)\n2024-01,\n2024-02,\n"
                                            "2024-03,60\n2024-04,\n2024-05,5\n2024-06,\n"
                                            "2024-07,\n2024-08,\n2024-09,\n2024-10,\n"
                                            "2024-11,\n2024-12,\n");

    form.Run.ActiveProcessKey = "гость notepad";
    Find<QCheckBox>("PYear")->setChecked(true);
    EXPECT_EQ(Find<MonthChartView>("Chart2")->Values(0), Months({{2, 30}}));
}

} // namespace
