// Rows of the process list for programs that are not running.
#include "accounting/gui/process_rows.h"

#include <QFont>

#include "app/qt_text.h"

namespace {
const char* const kNotRunning = "не запущен";
} // namespace

void MarkRunning(QListWidgetItem* item, bool running) {
    if (IsRunningRow(item) == running)
        return;
    item->setData(kNotRunningRole, running ? QVariant() : QVariant(true));
    QFont font = item->font();
    font.setItalic(!running);
    item->setFont(font);
    const QString note = running ? QString() : ToQt(kNotRunning);
    item->setToolTip(note);
    item->setData(Qt::AccessibleDescriptionRole, running ? QVariant() : QVariant(note));
}
