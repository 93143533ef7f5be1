// The real modal dialogs behind the Dialogs seam.
#include "app/dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

namespace {
// A path below a file that is no folder: Qt's own settings can be neither
// read from nor written there.
const char* const kNowhere = "/dev/null";
constexpr int kCustomColours = 16;
} // namespace

QtDialogs::QtDialogs() {
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QString::fromLatin1(kNowhere));
}

void QtDialogs::Message(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    box.exec();
}

bool QtDialogs::PickColor(QWidget* owner, QColor initial, QColor& chosen) {
    // Every dialog starts with sixteen black custom colours: none added in
    // an earlier dialog is offered again.
    for (int i = 0; i < kCustomColours; ++i)
        QColorDialog::setCustomColor(i, QColor(Qt::black));
    QColorDialog dialog(initial, owner);
    // A desktop's own dialog would speak the system's language, not Russian.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    chosen = confirmed ? dialog.selectedColor() : initial;
    return confirmed;
}

bool QtDialogs::OpenFile(QWidget* owner, const QString& title, const QString& filter,
                         QString& path) {
    const QString chosen = QFileDialog::getOpenFileName(owner, title, QString(), filter, nullptr,
                                                        QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty())
        return false;
    path = chosen;
    return true;
}

bool QtDialogs::SaveFile(QWidget* owner, const QString& title, const QString& suggested,
                         const QString& filter, QString& path) {
    const QString start = QDir(QDir::homePath()).filePath(suggested);
    const QString chosen = QFileDialog::getSaveFileName(owner, title, start, filter);
    if (chosen.isEmpty())
        return false;
    path = chosen;
    return true;
}
