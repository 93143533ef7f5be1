// TForm1's refresh cycle: the fixed order of its steps.
#include "app/control_text.h"
#include "app/form.h"
#include "network/online.h"
#include "store/data_file.h"

bool TForm1::HasNetworkAddress() const {
    return ::HasNetworkAddress(TextOf(InternetTab->EditIP));
}

// The accounting reads the links CB5 and CB6 hold after the rebuild, and
// writes under the day key taken just before it. Both work on one read of
// the interface table.
void TForm1::Timer2Timer() {
    RefreshLocalAddresses();
    const InterfaceRead table = Run.ReadInterfaces();
    RebuildInterfacePage(table);
    Run.TakeTodayKey();
    if (HasNetworkAddress()) {
        AccountTraffic(table);
    } else {
        // No address, no speeds to list.
        TrafficTab->Edit3->clear();
        TrafficTab->Edit3->setCurrentIndex(-1);
    }
    QuotaStep();
    const bool online = IsOnline();
    // A sounding idle alarm is repeated on every refresh.
    if (Run.Idle.IdleAlarmSounding && TrafficTab->CB3->isChecked() && HasNetworkAddress())
        PlayAlarmSound(datafile::kPlayFileTraffic);
    if (online && InternetTab->CheckBox1->isChecked() && !InternetTab->PlayFile->text().isEmpty())
        ConnectionAlarmStep();
    RefreshProcessList();
    DetectWindowsUser();
    AutoSwitchByTypicalProcess();
    RedrawInternetChart();
    LoadTypicalProcesses();
    RedrawProcessChart();
    RedrawUsersChart();
    TrayIconStep();
    ReportStoreProblems();
}
