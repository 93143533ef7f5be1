// The alarm rules' actions during a meter operation: the window's part goes
// to its AlarmView, the choices are the meter's, and an alarm that ends
// disarms itself through the meter.
#pragma once

#include "core/meter.h"

class MeterAlarmActions final : public AlarmActions {
public:
    MeterAlarmActions(Meter& meter, AlarmView& view) : meter_(meter), view_(view) {}

    void PlayAlarmSound(const char* key) override { view_.PlayAlarmSound(key); }
    bool ShowAlarmMessage(const std::string& text) override { return view_.ShowAlarmMessage(text); }
    void UntickLinkWatch(NetLink link) override { meter_.DisarmLinkWatch(link, view_); }
    void UntickConnectionAlarm() override { meter_.DisarmConnectionAlarm(view_); }
    void SetIdleLabel(NetLink link, const std::string& text) override {
        view_.SetIdleLabel(link, text);
    }
    bool StartActivityWatch() override { return view_.StartActivityWatch(); }
    void StopActivityWatch() override { view_.StopActivityWatch(); }
    void ShowStatusNotice(const std::string& text) override { view_.ShowStatusNotice(text); }
    /// Read when asked: a box the first link's alarm opened may have let the
    /// user change the choices before the second link's turn.
    IdleAlarmInputs ReadIdleAlarmInputs(NetLink link) override {
        const RunChoices& c = meter_.Choices();
        return {c.IdleAlarmOn, c.IdleSoundChosen, link == NetLink::Lan ? c.WatchLan : c.WatchModem,
                c.IdleThreshold, c.IdleAlarmMode};
    }

private:
    Meter& meter_;
    AlarmView& view_;
};
