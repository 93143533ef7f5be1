// The real modal dialogs behind the Dialogs seam.
#include "app/dialogs.h"

#include "app/file_list_texts.h"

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

bool QtDialogs::Ask(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, owner);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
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

namespace {
// Runs a file dialog; its list (where Qt draws the dialog itself) in Russian.
bool RunFileDialog(QFileDialog& dialog, QString& path) {
    dialog.setProxyModel(new RussianFileList(&dialog));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().constFirst();
    return !path.isEmpty();
}
} // namespace

bool QtDialogs::OpenFile(QWidget* owner, const QString& title, const QString& filter,
                         QString& path) {
    QFileDialog dialog(owner, title, QString(), filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return RunFileDialog(dialog, path);
}

bool QtDialogs::SaveFile(QWidget* owner, const QString& title, const QString& suggested,
                         const QString& filter, QString& path) {
    QFileDialog dialog(owner, title, QDir(QDir::homePath()).filePath(suggested), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return RunFileDialog(dialog, path);
}
