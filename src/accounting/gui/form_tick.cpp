// TForm1's minute tick: the fixed order of its steps and the time counting.
#include "accounting/gui/process_rows.h"
#include "app/control_text.h"
#include "app/form.h"
#include "app/qt_text.h"

// The idle watch reads the addresses just refreshed and compares with the
// snapshots that the previous tick took last.
void TForm1::Timer1Timer() {
    RefreshLocalAddresses();
    IdleWatchStep();
    Run.TakeTodayKey();
    CountMinute();
    MinuteSnapshotStep();
    ReportStoreProblems();
}

void TForm1::CountMinute() {
    // Everything is read from the controls now: a change of user or of a
    // check mark since the last tick counts from this minute on.
    MinuteInputs in;
    in.User = TextOf(CB1);
    in.NeZamorozit = NEZamorozit->isChecked();
    in.Online = IsOnline();
    for (int i = 0; i < CLB1->count(); ++i) {
        const QListWidgetItem* item = CLB1->item(i);
        if (item->checkState() == Qt::Checked && IsRunningRow(item))
            in.WatchedProcesses.push_back(ToCore(item->text()));
    }
    Run.CountMinute(in);
}
