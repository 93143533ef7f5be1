// TForm1's minute tick: the fixed order of its steps and the time counting.
#include "accounting/minute_count.h"
#include "app/form.h"
#include "store/day_key.h"

void TForm1::Timer1Timer() {
    RefreshLocalAddresses();            // 1. EditIP := the local addresses
    IdleWatchStep();                    // 2. idle counters, labels, idle alarm
    Store.TodayKey = DayKey(Clk.Now()); // 3. today's key
    CountMinute();                      // 4. one minute more
    MinuteSnapshotStep();               // 5. per-link kilobyte snapshots
}

void TForm1::CountMinute() {
    // Everything is read from the controls now: a change of user or of a
    // check mark since the last tick counts from this minute on.
    MinuteInputs in;
    in.User = CB1->currentText().toStdString();
    in.ActiveDatsSection = ActiveDatsSection;
    in.NeZamorozit = NEZamorozit->isChecked();
    in.Online = IsOnline();
    for (int i = 0; i < CLB1->count(); ++i) {
        const QListWidgetItem* item = CLB1->item(i);
        if (item->checkState() == Qt::Checked)
            in.WatchedProcesses.push_back(item->text().toStdString());
    }
    ::CountMinute(Store, in);
}
