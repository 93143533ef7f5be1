// TForm1's minute tick: the window's side of Meter::Tick, which holds the
// steps and their order.
#include "accounting/gui/process_rows.h"
#include "app/control_text.h"
#include "app/form.h"
#include "app/form_run_view.h"
#include "app/qt_text.h"

void TForm1::Timer1Timer() {
    FormRunView view(*this);
    Run.Tick(view);
}

MinuteInputs TForm1::ReadMinuteInputs() {
    MinuteInputs in;
    in.User = TextOf(UsersTab->CB1);
    for (int i = 0; i < ProcessTab->CLB1->count(); ++i) {
        const QListWidgetItem* item = ProcessTab->CLB1->item(i);
        if (item->checkState() == Qt::Checked && IsRunningRow(item))
            in.WatchedProcesses.push_back(ToCore(item->text()));
    }
    return in;
}

void TForm1::CountMinute() {
    Run.CountMinute(ReadMinuteInputs());
}
