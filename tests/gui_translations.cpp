// The standard dialogs speak Russian whatever the system locale: this test
// program runs under LANG=C, and the dialogs the program opens through its
// dialogs seam still read in Russian.
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

#include "app/dialogs.h"
#include "app/file_list_texts.h"
#include "app/translations.h"

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Once the modal dialog runs: reads its button texts, then cancels it.
void InspectModalDialog(std::function<void(QDialogButtonBox*)> inspect) {
    // The caller must queue this before opening the dialog: the modal call blocks, and the zero
    // timer fires inside that dialog's own event loop. The callback is captured by copy because
    // this function has returned by then.
    QTimer::singleShot(0, [inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no dialog opened";
        auto* buttons = modal->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr) << "the dialog has no button box";
        inspect(buttons);
        // The blocked call returns only once the dialog ends. Clicking Cancel takes the user's
        // path out, and reject() covers a button box without a Cancel button.
        if (QAbstractButton* cancel = buttons->button(QDialogButtonBox::Cancel))
            cancel->click();
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
}

class RussianDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Qt's dialogs are English under any locale until its catalogue is
        // loaded; on Linux the test shows it under the C locale of a bare
        // system (a Wine prefix has its own regional settings).
#ifndef _WIN32
        ASSERT_EQ(QLocale::system().language(), QLocale::C) << "the test must run under LANG=C";
#endif
        UseRussianLocale();
        ASSERT_TRUE(InstallRussianTranslations());
    }
    QtDialogs dialogs_;
};

TEST_F(RussianDialogs, MessageBoxButtons) {
    // The box is never shown, since its buttons and their texts exist from construction. The "&"
    // in the expected texts is Qt's shortcut mark, which text() keeps.
    QMessageBox box(QMessageBox::NoIcon, U("Тавиро"), U("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Close);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), U("&Да"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), U("&Нет"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), U("Отмена"));
    EXPECT_EQ(box.button(QMessageBox::Close)->text(), U("Закрыть"));
}

TEST_F(RussianDialogs, ColourDialogOfTheSwatches) {
    QString cancelText;
    InspectModalDialog([&](QDialogButtonBox* buttons) {
        cancelText = buttons->button(QDialogButtonBox::Cancel)->text();
    });
    QColor chosen;
    EXPECT_FALSE(dialogs_.PickColor(nullptr, Qt::red, chosen));
    EXPECT_EQ(cancelText, U("Отмена"));
    // A cancelled dialog still fills the result with its seed, here red, so callers must go by the
    // returned false and not by the colour.
    EXPECT_EQ(chosen, QColor(Qt::red));
}

TEST_F(RussianDialogs, FileDialogOfTheAlarms) {
    QString openText;
    QString cancelText;
    InspectModalDialog([&](QDialogButtonBox* buttons) {
        openText = buttons->button(QDialogButtonBox::Open)->text();
        cancelText = buttons->button(QDialogButtonBox::Cancel)->text();
    });
    QString path;
    EXPECT_FALSE(dialogs_.OpenFile(nullptr, U("звук"), U("*.wav"), path));
    EXPECT_EQ(openText, U("&Открыть"));
    EXPECT_EQ(cancelText, U("Отмена"));
}

// The month pickers' calendar names the months and days in Russian.
TEST_F(RussianDialogs, CalendarOfTheMonthPickers) {
    QDateEdit picker(QDate(2024, 1, 15));
    picker.setCalendarPopup(true);
    QCalendarWidget* calendar = picker.calendarWidget();
    ASSERT_NE(calendar, nullptr);
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), U("январь"));
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(calendar->locale().dayName(1, QLocale::ShortFormat), U("пн"));
}

// The file dialog's list: the kind of a folder and the dates in Russian.
TEST_F(RussianDialogs, FileDialogListDescribesFilesInRussian) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QFileSystemModel files;
    files.setRootPath(dir.path());
    RussianFileList list;
    list.setSourceModel(&files);
    const QModelIndex sub = list.mapFromSource(files.index(dir.path() + QStringLiteral("/sub")));
    EXPECT_EQ(list.data(sub.siblingAtColumn(2), Qt::DisplayRole).toString(), U("Папка"));
    const QDateTime modified = files.lastModified(list.mapToSource(sub));
    const QString date = list.data(sub.siblingAtColumn(3), Qt::DisplayRole).toString();
    EXPECT_EQ(date, QLocale(QLocale::Russian).toString(modified, QLocale::ShortFormat));
    EXPECT_TRUE(date.startsWith(modified.toString(QStringLiteral("dd.MM.yyyy"))))
        << date.toStdString();
}

} // namespace
