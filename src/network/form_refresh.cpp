// TForm1's refresh cycle: the fixed order of its steps.
#include "app/form.h"
#include "network/online.h"
#include "store/data_file.h"
#include "store/day_key.h"

bool TForm1::HasNetworkAddress() const {
    return ::HasNetworkAddress(EditIP->currentText().toStdString());
}

void TForm1::Timer2Timer() {
    RefreshLocalAddresses();            // 1. EditIP := the local addresses
    RebuildInterfacePage();             // 2-3. CB5, CB6 and the interface labels
    Store.TodayKey = DayKey(Clk.Now()); // 4. today's key
    if (HasNetworkAddress()) {          // 5. accounting, or clear the speed list
        AccountTraffic();
    } else {
        Edit3->clear();
        Edit3->setCurrentIndex(-1);
    }
    const bool online = IsOnline(); // 6. online rule
    if (Idle.IdleAlarmSounding && CB3->isChecked() && HasNetworkAddress())
        PlayAlarmSound(datafile::kPlayFileTraffic); // 7. idle alarm repeat
    if (online && CheckBox1->isChecked() && !PlayFile->text().isEmpty())
        ConnectionAlarmStep();    // 8. connection alarm
    RefreshProcessList();         // 9. process list
    DetectWindowsUser();          // 10. Windows user
    AutoSwitchByTypicalProcess(); // 11. typical processes
    RedrawInternetChart();        // 12. charts and lists
    LoadTypicalProcesses();
    RedrawProcessChart();
    RedrawUsersChart();
    TrayIconStep(); // 13. tray icon and tooltip
}
