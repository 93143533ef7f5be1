// The window fits its texts: at the starting size, with the desktop's
// default font (DejaVu Sans 10 pt on Debian, Segoe UI 9 pt on Windows), no
// label, button, list, picker, group title, chart title or status text of
// any page is cut, no page has to scroll, and a chart is tall enough to read.
#include <QApplication>
#include <QFont>
#include <gtest/gtest.h>

#include "charts/chart_texts.h"
#include "network/traffic_accounting.h"
#include "support/cut_texts.h"
#include "support/form_fixture.h"

namespace {

QFont DesktopFont() {
#ifdef _WIN32
    return QFont(QStringLiteral("Segoe UI"), 9);
#else
    return QFont(QStringLiteral("DejaVu Sans"), 10);
#endif
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += "\n  " + line;
    return text;
}

class WindowFit : public FormFixture {
protected:
    void SetUp() override {
        before_ = QApplication::font();
        QApplication::setFont(DesktopFont());
    }
    void TearDown() override {
        Destroy();
        QApplication::setFont(before_);
    }
    QFont before_;
};

} // namespace

// The all-users entry active: the longest name the user list always holds.
TEST_F(WindowFit, EveryPageShowsItsTextsWholeAtTheStartingSize) {
    Data.WriteIni("[Users]\nвсе пользователи=1\nгость=0\n[options]\nIcon=4\n");
    TForm1& form = Create();
    form.ToggleMainWindow();
    QApplication::processEvents();
    // The longest texts the status panels are given.
    form.SetStatusText(0, QString::fromStdString(TimeTotalsText(31 * 24 * 60 - 1)));
    form.SetStatusText(1, QString::fromStdString(TrafficTotalsText(9999999, 9999999)));
    const QSize start = form.size();
    for (int page = 0; page < form.Page->count(); ++page) {
        form.Page->setCurrentIndex(page);
        QApplication::processEvents();
        EXPECT_EQ(Join(gui_test::CutTexts(&form)), "")
            << "page " << page << " at " << start.width() << " x " << start.height();
    }
    for (int inner = 0; inner < Find<QTabWidget>(form, "PageControl2")->count(); ++inner) {
        Find<QTabWidget>(form, "PageControl2")->setCurrentIndex(inner);
        QApplication::processEvents();
        EXPECT_EQ(Join(gui_test::CutTexts(&form)), "") << "settings page " << inner;
    }
    EXPECT_EQ(form.size(), start);
}
