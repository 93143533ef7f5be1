#include "accounting/gui/process_list_rows.h"

#include <QListWidget>

#include "accounting/gui/process_rows.h"
#include "accounting/row_edits.h"
#include "app/qt_text.h"
#include "core/meter.h"

void ProcessListRows::Show(const std::vector<ProcessLine>& programs) {
    std::vector<std::string> shown, wanted;
    shown.reserve(static_cast<std::size_t>(list_.count()));
    for (int i = 0; i < list_.count(); ++i)
        shown.push_back(ToCore(list_.item(i)->text()));
    wanted.reserve(programs.size());
    for (const ProcessLine& p : programs)
        wanted.push_back(p.Name);
    for (const RowEdit& e : RowEdits(shown, wanted)) {
        switch (e.What) {
        case RowEdit::Kind::Remove:
            delete list_.takeItem(e.Row);
            break;
        case RowEdit::Kind::Insert: {
            auto* item = new QListWidgetItem(ToQt(wanted[static_cast<std::size_t>(e.From)]));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            list_.insertItem(e.Row, item);
            break;
        }
        case RowEdit::Kind::Move:
            list_.insertItem(e.Row, list_.takeItem(e.From));
            break;
        }
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        QListWidgetItem* item = list_.item(static_cast<int>(i));
        const Qt::CheckState state = programs[i].Watched ? Qt::Checked : Qt::Unchecked;
        if (item->checkState() != state)
            item->setCheckState(state);
        MarkRunning(item, programs[i].Running);
    }
}
