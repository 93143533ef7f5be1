// What the minute tick and the refresh need from the window showing the run.
// The alarms' choices are the meter's own (RunChoices); what is still asked
// of the window is asked at the moment each step runs, not once before: an
// alarm's box opened by one step keeps the window live, and the user may
// change a choice before the next step.
#pragma once

#include <string>
#include <vector>

#include "accounting/minute_count.h"
#include "network/alarms.h"
#include "network/traffic_accounting.h"

class MinuteView {
public:
    virtual ~MinuteView() = default;
    /// The host's addresses were read again; the window lists them, the
    /// first one chosen.
    virtual void ShowLocalAddresses(const std::vector<std::string>& addresses) = 0;
    /// What the alarms do to the window.
    virtual AlarmView& Alarms() = 0;
    /// The active user and the watched programs, as shown now (the pause of
    /// the all-users entry and the online rule are the meter's).
    virtual MinuteInputs ReadMinuteInputs() = 0;
    /// The tick's writes are done: the data file's new problems are told.
    virtual void ShowStoreProblems() = 0;
    /// taviro.prom could not be written into the chosen folder: why.
    virtual void ShowMetricsProblem(const std::string& problem) = 0;
};

/// What the refresh needs from the window besides the minute's needs: the
/// window's own steps (the interface page, the traffic shown, the process
/// list, the user switches, the pages and the tray).
class RefreshView : public MinuteView {
public:
    /// The settings page's interface lists rebuilt from the table read.
    virtual void ShowInterfaces(const InterfaceRead& table) = 0;
    /// The traffic of the table read counted and shown.
    virtual void AccountTraffic(const InterfaceRead& table) = 0;
    /// Without a network address there are no speeds to list.
    virtual void ClearSpeeds() = 0;
    /// Both links' quotas checked and a level first reached told.
    virtual void CheckQuotas() = 0;
    /// The process list read again, the Windows user and the typical
    /// processes' user switches applied.
    virtual void RefreshProcessesAndUsers() = 0;
    /// The internet, process and users charts redrawn (the typical process
    /// list reloaded before the process chart).
    virtual void RedrawPages() = 0;
    /// The tray icon and tooltip of now.
    virtual void UpdateTray() = 0;
};
