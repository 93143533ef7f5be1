// The standard dialogs speak Russian whatever the system locale: this test
// program runs under LANG=C, and the dialogs the program opens through its
// dialogs seam still read in Russian.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "app/dialogs.h"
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
        // Checked before installing: under a Russian locale the texts could be Russian without the
        // program's translations, and the tests would prove nothing.
        ASSERT_EQ(QLocale::system().language(), QLocale::C) << "the test must run under LANG=C";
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

} // namespace
