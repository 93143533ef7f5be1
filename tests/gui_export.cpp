// The CSV export of the chart pages through the window: the month or every
// month of the chart as it shows, the save dialog, and what the status bar
// says.
#include <QFile>
#include <gtest/gtest.h>

#include "support/control_helpers.h"
#include "support/form_fixture.h"

using namespace gui_test;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The user гость is active; the clock stands on 5 March 2024.
class Export : public FormFixture {
protected:
    // The data file is written before the form is created, so the form starts with the seeded
    // users and days. Whatever `days` holds follows the [Users] section, so it has to open its own
    // sections.
    TForm1& Open(const std::string& days) {
        Data.WriteIni("[Users]\nвсе пользователи=0\nгость=1\n" + days);
        TForm1& form = Create();
        form.show();
        return form;
    }
    /// Chooses item "Month" or "All" of a page's export button.
    void Choose(QToolButton* button, const char* which) {
        // Items are found by name, the button's objectName followed by "Month" or "All", so
        // renaming a button or its items in the form breaks this lookup.
        auto* item =
            button->menu()->findChild<QAction*>(button->objectName() + QString::fromLatin1(which));
        // A failed ASSERT leaves just this helper. The calling test goes on and then fails on its
        // own expectations too.
        ASSERT_NE(item, nullptr) << which;
        item->trigger();
    }
    // Queues one answer for the save dialog, so it must run before the Choose() that opens it. The
    // path comes back as UTF-8 text for reading the file and for comparing with the status bar.
    std::string SaveTo(const char* name) {
        const std::string path = Data.Folder() + "/" + name;
        Dialogs.SaveAnswers.push_back(QString::fromStdString(path));
        return path;
    }
    static std::string FileText(const std::string& path) {
        QFile file(QString::fromStdString(path));
        // The marker keeps a file that was not written apart from one written empty.
        if (!file.open(QIODevice::ReadOnly))
            return "<none>";
        return file.readAll().toStdString();
    }
};

TEST_F(Export, EachPageSavesItsChartAsItShows) {
    TForm1& form = Open("[Dats гость]\n01.03.2024=125\n01.02.2024=5\n"
                        "[Dats гость internet]\n02.03.2024=45\n"
                        "[гость notepad]\n03.03.2024=30\n"
                        "[Dats гость modem trafficIN]\n04.03.2024=2048\n"
                        "[Dats гость modem trafficOUT]\n04.03.2024=300\n"
                        "[Dats гость lan trafficIN]\n04.03.2024=1\n");
    const std::string users = SaveTo("users.csv");
    Choose(Find<QToolButton>(form, "ExportUsers"), "Month");
    EXPECT_EQ(FileText(users), "дата,за компьютером (мин)\n2024-03-01,125\n");
    EXPECT_EQ(form.StatusText1, "сохранено в файл: " + users);
    EXPECT_EQ(Dialogs.SaveSuggestions.back(), "taviro-users-2024-03.csv");

    const std::string every = SaveTo("every.csv");
    Choose(Find<QToolButton>(form, "ExportUsers"), "All");
    EXPECT_EQ(FileText(every), "дата,за компьютером (мин)\n2024-02-01,5\n2024-03-01,125\n");
    EXPECT_EQ(Dialogs.SaveSuggestions.back(), "taviro-users.csv");

    const std::string internet = SaveTo("internet.csv");
    Choose(Find<QToolButton>(form, "ExportInternet"), "Month");
    EXPECT_EQ(FileText(internet), "дата,в интернете (мин)\n2024-03-02,45\n");

    form.Run.ChooseProcess("гость", "notepad");
    const std::string process = SaveTo("process.csv");
    Choose(Find<QToolButton>(form, "ExportProcesses"), "Month");
    EXPECT_EQ(FileText(process), "дата,notepad (мин)\n2024-03-03,30\n");
    EXPECT_EQ(Dialogs.SaveSuggestions.back(), "taviro-processes-2024-03.csv");

    // The traffic page saves the link chosen in C3.
    Pick(Find<QComboBox>(form, "C3"), Find<QComboBox>(form, "C3")->findText(U("интернет")));
    const std::string traffic = SaveTo("traffic.csv");
    Choose(Find<QToolButton>(form, "ExportTraffic"), "Month");
    EXPECT_EQ(FileText(traffic), "дата,интернет: получено (Кб),интернет: отправлено (Кб)\n"
                                 "2024-03-04,2048,300\n");
}

TEST_F(Export, ACancelledDialogSavesNothingAndTheDataFileIsNeverReplaced) {
    TForm1& form = Open("[Dats гость]\n01.03.2024=125\n");
    form.SetStatusText(1, U("before"));
    Choose(Find<QToolButton>(form, "ExportUsers"), "Month"); // no answer: cancelled
    EXPECT_EQ(form.StatusText1, "before");

    const std::string before = Data.ReadIni();
    Dialogs.SaveAnswers.push_back(QString::fromStdString(Data.DataPath()));
    Choose(Find<QToolButton>(form, "ExportUsers"), "All");
    EXPECT_EQ(form.StatusText1, "файл для экспорта совпадает с файлом данных: " + Data.DataPath());
    EXPECT_EQ(Data.ReadIni(), before);

    const std::string nowhere = SaveTo("no/such/folder.csv");
    Choose(Find<QToolButton>(form, "ExportUsers"), "Month");
    EXPECT_EQ(form.StatusText1, "не удалось записать файл: " + nowhere);
}

} // namespace
