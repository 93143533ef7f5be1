// The real modal dialogs behind the Dialogs seam.
#include "app/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

void QtDialogs::Message(QWidget* owner, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    box.exec();
}

bool QtDialogs::PickColor(QWidget* owner, QColor initial, QColor& chosen) {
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
