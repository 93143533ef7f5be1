// The figures for Prometheus from the running window: the folder chosen on
// the settings page gets taviro.prom at start, after each minute tick and
// when the folder is chosen; a folder that cannot be used is told once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "support/form_fixture.h"

namespace {

class Metrics : public FormFixture {
protected:
    QTemporaryDir Folder;

    std::string FolderPath() const { return QDir(Folder.path()).absolutePath().toStdString(); }
    QString File() const { return QDir(Folder.path()).filePath(QStringLiteral("taviro.prom")); }
    QByteArray Figures() const {
        QFile file(File());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    static QByteArray TodayLine(int seconds) {
        return "\ntaviro_user_today_seconds{user=\"гость\"} " + QByteArray::number(seconds) + '\n';
    }
    void ChooseFolder(const QString& folder) {
        auto* edit = Find<QLineEdit>("PromFolder");
        edit->setText(folder);
        emit edit->editingFinished();
    }
};

TEST_F(Metrics, TheFolderGetsTheFiguresAtStartAndAfterEveryMinute) {
    ASSERT_TRUE(Folder.isValid());
    Data.WriteIni("[options]\npromfolder=" + FolderPath() +
                  "\n[Users]\nвсе пользователи=0\nгость=1\n[Dats гость]\n05.03.2024=4\n");
    TForm1& form = Create();
    EXPECT_EQ(Find<QLineEdit>("PromFolder")->text().toStdString(), FolderPath());
    EXPECT_TRUE(Figures().contains(TodayLine(240))) << Figures().constData();

    form.Timer1Timer();
    EXPECT_EQ(Stored("Dats гость", "05.03.2024"), "5");
    EXPECT_TRUE(Figures().contains(TodayLine(300))) << Figures().constData();
}

TEST_F(Metrics, ChoosingAFolderStoresItAndWritesAtOnceAndABadOneIsToldOnce) {
    ASSERT_TRUE(Folder.isValid());
    Data.WriteIni("[Users]\nвсе пользователи=0\nгость=1\n");
    TForm1& form = Create();
    form.Timer1Timer(); // off by default: nothing is written anywhere
    EXPECT_EQ(Stored("options", "promfolder"), kAbsent);

    ChooseFolder(Folder.path());
    EXPECT_EQ(Stored("options", "promfolder"), FolderPath());
    EXPECT_TRUE(Figures().contains(TodayLine(60))) << Figures().constData();

    const QString missing = QDir(Folder.path()).filePath(QStringLiteral("нет такой"));
    ChooseFolder(missing);
    EXPECT_NE(form.StatusText1.find(missing.toStdString()), std::string::npos) << form.StatusText1;
    form.SetStatusText(1, QStringLiteral("другое"));
    form.Timer1Timer();
    EXPECT_EQ(form.StatusText1, "другое") << "the same failure is told every minute";

    ChooseFolder(QString());
    EXPECT_EQ(Stored("options", "promfolder"), "");
}

} // namespace
