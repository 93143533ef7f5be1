// The window as the alarms of the core see it.
#pragma once

#include "app/dialogs.h"
#include "app/form.h"
#include "app/qt_text.h"
#include "network/alarms.h"
#include "network/network_texts.h"

// What an alarm does to the window. A box may have been open, with timers
// running, since the alarm started: nothing is kept across a call.
class FormAlarmView final : public AlarmView {
public:
    explicit FormAlarmView(TForm1& form) : form_(form) {}

    void PlayAlarmSound(const char* key) override { form_.PlayAlarmSound(key); }
    bool ShowAlarmMessage(const std::string& text) override {
        form_.Dlg.Message(&form_, ToQt(nettext::kAlarmTitle), ToQt(text));
        // Shutdown leaves every event loop, the box's included: that return
        // is the program ending, not the user's OK.
        return !form_.ShutdownDone;
    }
    void ShowLinkWatchOff(NetLink link) override { form_.TrafficTab->ShowLinkWatchOff(link); }
    void ShowConnectionAlarmOff() override { form_.ShowConnectionAlarmOff(); }
    void SetIdleLabel(NetLink link, const std::string& text) override {
        form_.TrafficTab->SetIdleLabel(link, ToQt(text));
    }
    bool StartActivityWatch() override {
        // The watch only marks the news; the alarm's next run reads it.
        IdleState& idle = form_.Run.Idle;
        return form_.Sys.StartActivityWatch([&idle] { idle.UserActive = true; }) !=
               ActivitySource::None;
    }
    void StopActivityWatch() override { form_.Sys.StopActivityWatch(); }
    void ShowStatusNotice(const std::string& text) override { form_.SetStatusText(1, ToQt(text)); }

private:
    TForm1& form_;
};
