// Rows of the process list for programs that are not running.
#include "accounting/gui/process_rows.h"

#include <QFont>

#include "app/qt_text.h"

namespace {
const char* const kNotRunning = "не запущен";
} // namespace

void MarkNotRunning(QListWidgetItem* item) {
    item->setData(kNotRunningRole, true);
    QFont font = item->font();
    font.setItalic(true);
    item->setFont(font);
    item->setToolTip(ToQt(kNotRunning));
    item->setData(Qt::AccessibleDescriptionRole, ToQt(kNotRunning));
}
