// The window as the view of the run's two heartbeats, Meter::Tick and
// Meter::Refresh: every read takes the controls as they are at that moment.
#pragma once

#include "app/form.h"
#include "network/gui/form_alarm_actions.h"

class FormRunView final : public RefreshView {
public:
    explicit FormRunView(TForm1& form) : form_(form), alarms_(form) {}

    void ShowLocalAddresses(const std::vector<std::string>& addresses) override {
        form_.ShowLocalAddresses(addresses);
    }
    AlarmView& Alarms() override { return alarms_; }
    MinuteInputs ReadMinuteInputs() override { return form_.ReadMinuteInputs(); }
    void ShowStoreProblems() override { form_.ReportStoreProblems(); }
    void ShowMetricsProblem(const std::string& problem) override {
        form_.ShowMetricsProblem(problem);
    }

    void ShowInterfaces(const InterfaceRead& table) override { form_.RebuildInterfacePage(table); }
    void AccountTraffic(const InterfaceRead& table) override { form_.AccountTraffic(table); }
    void ClearSpeeds() override { form_.ClearSpeeds(); }
    void CheckQuotas() override { form_.QuotaStep(); }
    void RefreshProcessesAndUsers() override {
        form_.RefreshProcessList();
        form_.DetectWindowsUser();
        form_.AutoSwitchByTypicalProcess();
    }
    void RedrawPages() override {
        form_.RedrawInternetChart();
        form_.LoadTypicalProcesses();
        form_.RedrawProcessChart();
        form_.RedrawUsersChart();
    }
    void UpdateTray() override { form_.TrayIconStep(); }

private:
    TForm1& form_;
    FormAlarmView alarms_;
};
