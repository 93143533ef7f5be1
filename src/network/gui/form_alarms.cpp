// TForm1's two alarms: the idle-traffic watch and alarm, the connection
// alarm, and the handlers of their controls. The play modes and the idle
// count are in alarms.cpp; this file lends them the window.
#include <QDir>
#include <QFileInfo>

#include "app/control_text.h"
#include "app/dialogs.h"
#include "app/form.h"
#include "app/qt_text.h"
#include "app/radio_group.h"
#include "network/alarms.h"
#include "network/network_texts.h"
#include "store/data_file.h"

namespace {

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
    void UntickLinkWatch(NetLink link) override { WatchBox(link)->setChecked(false); }
    void UntickConnectionAlarm() override { form_.CheckBox1->setChecked(false); }
    void SetIdleLabel(NetLink link, const std::string& text) override {
        (link == NetLink::Lan ? form_.Label16 : form_.Label15)->setText(ToQt(text));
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
        return {form_.CB3->isChecked(), !form_.E4->text().isEmpty(), WatchBox(link)->isChecked(),
                form_.TrackMin->value(), RadioIndex(form_.RG2Group)};
    }

private:
    QCheckBox* WatchBox(NetLink link) const {
        return link == NetLink::Lan ? form_.CheckBox4 : form_.CheckBox2;
    }
    TForm1& form_;
};

/// Runs the sound file dialog; on a choice stores the path under `key` and
/// shows the file name in `caption`. False when cancelled or not stored.
bool ChooseSoundFile(TForm1& form, const char* key, QLabel* caption) {
    QString chosen;
    if (!form.Dlg.OpenFile(&form, ToQt(nettext::kSoundDialogTitle),
                           ToQt(nettext::kSoundDialogFilter), chosen))
        return false;
    // Qt's dialogs answer with "/" everywhere; the file keeps the path as
    // the system writes it ("C:\...\звонок.wav" on Windows).
    const QString path = QDir::toNativeSeparators(chosen);
    // A path the data file cannot hold is not stored; the caption must then
    // keep naming the file that the alarm will really play.
    if (!form.Run.Options().WriteString(key, ToCore(path)))
        return false;
    caption->setText(QFileInfo(path).fileName());
    return true;
}

} // namespace

void TForm1::ConnectAlarms() {
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(N8, &QAction::triggered, this, &TForm1::N8Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
    connect(Play, &QPushButton::clicked, this, &TForm1::PlayClick);
    connect(RG1Group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RG1Click();
    });
    connect(CB3, &QCheckBox::toggled, this, &TForm1::CB3Click);
    connect(B13, &QPushButton::clicked, this, &TForm1::B13Click);
    connect(SB2, &QPushButton::clicked, this, &TForm1::SB2Click);
    connect(RG2Group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RG2Click();
    });
    connect(TrackMin, &QSlider::valueChanged, this, &TForm1::TrackMinChange);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(CheckBox4, &QCheckBox::toggled, this, &TForm1::CheckBox4Click);
    // CB3MouseMove runs from TForm1::eventFilter.
}

void TForm1::PlayAlarmSound(const char* key) {
    Run.PlayAlarmSound(key);
}

void TForm1::IdleWatchStep() {
    FormAlarmActions actions(*this);
    const IdleWatchInputs in{TextOf(EditIP), TextOf(CB5), TextOf(CB6)};
    Run.IdleWatchStep(in, actions);
}

void TForm1::MinuteSnapshotStep() {
    Run.MinuteSnapshotStep(TextOf(CB5), TextOf(CB6));
}

void TForm1::ConnectionAlarmStep() {
    FormAlarmActions actions(*this);
    Run.ConnectionAlarmStep(RadioIndex(RG1Group), actions);
}

void TForm1::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    Run.Idle.ConnectionAlarmLatch = false;
    FormAlarmActions actions(*this);
    StopConnectionAlarmWatch(Run.Idle, actions);
    Run.Options().WriteBool(datafile::kInetDetect, on);
    N8->setChecked(on);
    BitBtn5->setEnabled(on);
    Play->setEnabled(on);
    RG1->setEnabled(on);
}

void TForm1::N8Click() {
    // The menu item has already toggled its own check mark when this runs,
    // so its new state is the opposite of the one the user clicked on.
    CheckBox1->setChecked(N8->isChecked());
    N8->setChecked(CheckBox1->isChecked());
}

void TForm1::BitBtn5Click() {
    if (ChooseSoundFile(*this, datafile::kPlayFile, PlayFile))
        PlayAlarmSound(datafile::kPlayFile);
}

void TForm1::PlayClick() {
    PlayAlarmSound(datafile::kPlayFile);
}

void TForm1::RG1Click() {
    Run.Options().WriteInt(datafile::kOpovehenie, RadioIndex(RG1Group));
    Run.Idle.ConnectionAlarmLatch = false;
    FormAlarmActions actions(*this);
    StopConnectionAlarmWatch(Run.Idle, actions);
}

void TForm1::CB3Click() {
    const bool on = CB3->isChecked();
    Run.Idle.IdleAlarmLatch = false;
    FormAlarmActions actions(*this);
    StopIdleAlarmWatch(Run.Idle, actions);
    Run.Options().WriteBool(datafile::kTrafficDetect, on);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CheckBox2, CheckBox4, B13, E4, SB2, RG2, TrackMin})
        w->setEnabled(on);
}

void TForm1::B13Click() {
    if (ChooseSoundFile(*this, datafile::kPlayFileTraffic, E4))
        PlayAlarmSound(datafile::kPlayFileTraffic);
}

void TForm1::SB2Click() {
    PlayAlarmSound(datafile::kPlayFileTraffic);
}

void TForm1::RG2Click() {
    Run.Options().WriteInt(datafile::kOpovehenieTraffic, RadioIndex(RG2Group));
    Run.Idle.IdleAlarmLatch = false;
    FormAlarmActions actions(*this);
    StopIdleAlarmWatch(Run.Idle, actions);
}

void TForm1::TrackMinChange() {
    Run.Options().WriteInt(datafile::kAlarmMin, TrackMin->value());
    SetStatusText(1, ToQt(ThresholdText(TrackMin->value())));
}

void TForm1::CB3MouseMove() {
    SetStatusText(1, ToQt(Run.Options().ReadString(datafile::kAlarmMin, nettext::kThresholdUnset)));
}

void TForm1::CheckBox2Click() {
    Run.Options().WriteBool(datafile::kDetectModem, CheckBox2->isChecked());
}

void TForm1::CheckBox4Click() {
    Run.Options().WriteBool(datafile::kDetectLan, CheckBox4->isChecked());
}
