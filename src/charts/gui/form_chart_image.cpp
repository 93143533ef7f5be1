// TForm1's chart pictures: the "CSV…" button of each chart page also saves
// its chart as shown, as a PNG or SVG file.
#include <QMenu>

#include "app/dialogs.h"
#include "app/form.h"
#include "app/qt_text.h"
#include "charts/export_command.h"
#include "charts/gui/chart_image.h"

namespace {

const char* const kSavePng = "сохранить картинку PNG…";
const char* const kSaveSvg = "сохранить картинку SVG…";
const char* const kSaveTitle = "сохранить график картинкой";
const char* const kPngFilter = "PNG (*.png)";
const char* const kSvgFilter = "SVG (*.svg)";

} // namespace

void TForm1::ConnectChartImages() {
    const std::pair<QToolButton*, MonthChartView*> pages[] = {
        {UsersChart->Export, UsersChart->Chart},
        {ProcessChart->Export, ProcessChart->Chart},
        {InternetChart->Export, InternetChart->Chart},
        {TrafficChart->Export, TrafficChart->Chart},
    };
    for (const auto& [button, chart] : pages) {
        MonthChartView* view = chart;
        QMenu* menu = button->menu();
        menu->addSeparator();
        QAction* png = menu->addAction(ToQt(kSavePng));
        png->setObjectName(button->objectName() + QStringLiteral("Png"));
        QAction* svg = menu->addAction(ToQt(kSaveSvg));
        svg->setObjectName(button->objectName() + QStringLiteral("Svg"));
        const QString name = ToQt(ChartImageName(button));
        connect(png, &QAction::triggered, this,
                [this, view, name] { SaveChartImage(view, name + QStringLiteral(".png"), false); });
        connect(svg, &QAction::triggered, this,
                [this, view, name] { SaveChartImage(view, name + QStringLiteral(".svg"), true); });
    }
}

std::string TForm1::ChartImageName(const QToolButton* button) const {
    const std::pair<const QToolButton*, ExportChart> charts[] = {
        {UsersChart->Export, ExportChart::Users},
        {ProcessChart->Export, ExportChart::Processes},
        {InternetChart->Export, ExportChart::Internet},
        {TrafficChart->Export, ExportChart::Traffic},
    };
    for (const auto& [page, chart] : charts)
        if (page == button)
            return std::string("taviro-") + ExportChartName(chart);
    return "taviro";
}

void TForm1::SaveChartImage(MonthChartView* chart, const QString& suggested, bool svg) {
    QString path;
    if (!Dlg.SaveFile(this, ToQt(kSaveTitle), suggested, ToQt(svg ? kSvgFilter : kPngFilter), path))
        return;
    // Drawn after the dialog: the chart may have been redrawn meanwhile.
    QByteArray bytes;
    if (svg) {
        QString problem;
        if (!ChartSvg(*chart, {}, bytes, problem)) {
            SetStatusText(1, problem);
            return;
        }
    } else {
        bytes = ChartPng(*chart);
    }
    const std::string picture(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    SetStatusText(1, ToQt(SaveExport(ToCore(path), picture, Run.Store.DataFilePath).Text));
}
