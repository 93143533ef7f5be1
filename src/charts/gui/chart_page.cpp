// The chart column shared by the four chart pages.
#include "charts/gui/chart_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "app/form_scale.h"
#include "app/layout_helpers.h"
#include "app/qt_text.h"
#include "charts/chart_titles.h"

namespace {

const char* const kDeleteMonth = "удалить даты";
const char* const kDeleteMonthHint = "удалить даты за текущий месяц";
const char* const kDeleteAll = "удалить все";
const char* const kWholeYear = "весь год";
const char* const kWholeYearHint = "показать по месяцам весь год, выбранный слева";

} // namespace

using namespace layout;

ChartPage::ChartPage(const ChartPageSpec& spec, QWidget* beside) {
    MonthLabel = Named(spec.LabelName, new QLabel);
    Picker = MonthPicker(spec.PickerName);
    WholeYear = Check(spec.YearName, kWholeYear, kWholeYearHint);
    Chart = Named(spec.ChartName, new MonthChartView);
    Chart->SetTitles(ToQt(spec.Title), ToQt(charttext::kAxisDays), ToQt(spec.ValueAxis));
    if (spec.ChartHint)
        Chart->setToolTip(ToQt(spec.ChartHint));
    DeleteMonth = Button(spec.DeleteMonthName, kDeleteMonth, kDeleteMonthHint);
    DeleteAll = Button(spec.DeleteAllName, kDeleteAll, spec.DeleteAllHint);
    Export = ExportButton(spec.ExportName);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(MonthLabel);
    if (beside)
        top->addWidget(beside);
    top->addStretch(1);
    top->addWidget(Picker);
    top->addWidget(WholeYear);
    layout->addLayout(top);
    // Its titles whole and tall enough to read its bars, in its font: the
    // chart's own minimum, and the page's design height scaled by the font.
    Chart->setMinimumHeight(std::max(Chart->minimumSizeHint().height(),
                                     ScaleForFont(Chart->font()).Height(spec.ChartMinHeight)));
    Chart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(Chart, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DeleteMonth);
    bottom->addWidget(DeleteAll);
    bottom->addStretch(1);
    bottom->addWidget(Export);
    layout->addLayout(bottom);
}
