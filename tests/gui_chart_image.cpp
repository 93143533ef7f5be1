// A chart as a picture from the window: the "CSV…" menu of each chart page
// saves the chart as it shows as PNG and as SVG, through the save dialog.
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include "support/form_fixture.h"

namespace {

class ChartImage : public FormFixture {
protected:
    TForm1& Open() {
        Data.WriteIni("[Users]\nвсе пользователи=0\nгость=1\n[Dats гость]\n01.03.2024=125\n"
                      "[Dats гость lan trafficIN]\n04.03.2024=2048\n");
        TForm1& form = Create();
        form.show();
        return form;
    }
    std::string Choose(QToolButton* button, const char* which, const char* fileName) {
        const std::string path = Data.Folder() + "/" + fileName;
        Dialogs.SaveAnswers.push_back(QString::fromStdString(path));
        auto* item =
            button->menu()->findChild<QAction*>(button->objectName() + QString::fromLatin1(which));
        EXPECT_NE(item, nullptr) << which;
        if (item)
            item->trigger();
        return path;
    }
};

TEST_F(ChartImage, PngOfTheChartAsShown) {
    TForm1& form = Open();
    Find<QTabWidget>("Page")->setCurrentIndex(3);
    form.RedrawTrafficChart();
    const std::string path = Choose(Find<QToolButton>("ExportTraffic"), "Png", "traffic.png");
    EXPECT_EQ(Dialogs.SaveSuggestions.back(), "taviro-traffic.png");
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(path), "PNG"));
    auto* chart = Find<MonthChartView>("Chart5");
    EXPECT_EQ(image.size(), chart->size() * chart->devicePixelRatioF());
    // The received bar is drawn in its colour (red by default).
    const QRectF bar = chart->BarRect(0, 0);
    ASSERT_GT(bar.width(), 0);
    EXPECT_EQ(image.pixelColor(bar.center().toPoint()), QColor(Qt::red));
    EXPECT_EQ(form.StatusText1, "сохранено в файл: " + path);
}

TEST_F(ChartImage, SvgOfTheChartOrWordsWhereTheBuildHasNone) {
    TForm1& form = Open();
    const std::string path = Choose(Find<QToolButton>("ExportUsers"), "Svg", "users.svg");
    EXPECT_EQ(Dialogs.SaveSuggestions.back(), "taviro-users.svg");
    QFile file(QString::fromStdString(path));
    if (form.StatusText1.rfind("сохранено", 0) != 0) {
        // A build without Qt's SVG writer says so and writes nothing.
        EXPECT_NE(form.StatusText1.find("SVG"), std::string::npos) << form.StatusText1;
        EXPECT_FALSE(file.exists());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).constData();
    EXPECT_TRUE(svg.contains("Время проведённое за компьютером"));
}

TEST_F(ChartImage, ThePictureNeverReplacesTheDataFile) {
    TForm1& form = Open();
    const std::string before = Data.ReadIni();
    Dialogs.SaveAnswers.push_back(QString::fromStdString(Data.DataPath()));
    Find<QToolButton>("ExportUsers")->menu()->findChild<QAction*>("ExportUsersPng")->trigger();
    EXPECT_EQ(Data.ReadIni(), before);
    EXPECT_NE(form.StatusText1.find("совпадает с файлом данных"), std::string::npos)
        << form.StatusText1;
}

} // namespace
