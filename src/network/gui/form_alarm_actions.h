// What an alarm does to the window, for the alarms of the core.
#pragma once

#include "app/dialogs.h"
#include "app/form.h"
#include "app/qt_text.h"
#include "network/alarms.h"
#include "network/network_texts.h"

// What an alarm does to the window. Every call reads the controls as they
// are at that moment: a box may have been open, with timers running, since
// the alarm started.
class FormAlarmActions final : public AlarmActions {
public:
    explicit FormAlarmActions(TForm1& form) : form_(form) {}

    void PlayAlarmSound(const char* key) override { form_.PlayAlarmSound(key); }
    bool ShowAlarmMessage(const std::string& text) override {
        form_.Dlg.Message(&form_, ToQt(nettext::kAlarmTitle), ToQt(text));
        // Shutdown leaves every event loop, the box's included: that return
        // is the program ending, not the user's OK.
        return !form_.ShutdownDone;
    }
    void UntickLinkWatch(NetLink link) override { form_.TrafficTab->UntickLinkWatch(link); }
    void UntickConnectionAlarm() override { form_.InternetTab->UntickConnectionAlarm(); }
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
    IdleAlarmInputs ReadIdleAlarmInputs(NetLink link) override {
        return form_.TrafficTab->ReadIdleAlarmInputs(link);
    }

private:
    TForm1& form_;
};
