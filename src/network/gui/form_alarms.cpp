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
#include "network/gui/form_alarm_actions.h"
#include "network/network_texts.h"
#include "store/data_file.h"

namespace {

/// Runs the sound file dialog; on a choice stores the path under `key` and
/// shows the file name in `caption`. False when cancelled or not stored.
bool ChooseSoundFile(TForm1& form, const TextSetting& sound, QLabel* caption) {
    QString chosen;
    if (!form.Dlg.OpenFile(&form, ToQt(nettext::kSoundDialogTitle),
                           ToQt(nettext::kSoundDialogFilter), chosen))
        return false;
    // Qt's dialogs answer with "/" everywhere; the file keeps the path as
    // the system writes it ("C:\...\звонок.wav" on Windows).
    const QString path = QDir::toNativeSeparators(chosen);
    // A path the data file cannot hold is not stored; the caption must then
    // keep naming the file that the alarm will really play.
    if (!form.Run.Config().Write(sound, ToCore(path)))
        return false;
    caption->setText(QFileInfo(path).fileName());
    return true;
}

} // namespace

void TForm1::ConnectAlarms() {
    connect(InternetTab->CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(N8, &QAction::triggered, this, &TForm1::N8Click);
    connect(InternetTab->BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
    connect(InternetTab->Play, &QPushButton::clicked, this, &TForm1::PlayClick);
    connect(InternetTab->RG1Group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RG1Click();
        else if (RadioIndex(InternetTab->RG1Group) < 0)
            RG1Cleared();
    });
    connect(TrafficTab->CB3, &QCheckBox::toggled, this, &TForm1::CB3Click);
    connect(TrafficTab->B13, &QPushButton::clicked, this, &TForm1::B13Click);
    connect(TrafficTab->SB2, &QPushButton::clicked, this, &TForm1::SB2Click);
    connect(TrafficTab->RG2Group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RG2Click();
        else if (RadioIndex(TrafficTab->RG2Group) < 0)
            RG2Cleared();
    });
    connect(TrafficTab->TrackMin, &QSlider::valueChanged, this, &TForm1::TrackMinChange);
    connect(TrafficTab->CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(TrafficTab->CheckBox4, &QCheckBox::toggled, this, &TForm1::CheckBox4Click);
    // CB3MouseMove runs from TForm1::eventFilter.
}

void TForm1::PlayAlarmSound(const char* key) {
    Run.PlayAlarmSound(key);
}

void TForm1::CheckBox1Click() {
    const bool on = InternetTab->CheckBox1->isChecked();
    FormAlarmView view(*this);
    Run.SetConnectionAlarmOn(on, view);
    ShowConnectionAlarmSwitch(on);
}

void TForm1::ShowConnectionAlarmOff() {
    InternetTab->ShowConnectionAlarmOff();
    ShowConnectionAlarmSwitch(false);
}

void TForm1::ShowConnectionAlarmSwitch(bool on) {
    N8->setChecked(on);
    InternetTab->BitBtn5->setEnabled(on);
    InternetTab->Play->setEnabled(on);
    InternetTab->RG1->setEnabled(on);
}

void TForm1::N8Click() {
    // The menu item has already toggled its own check mark when this runs,
    // so its new state is the opposite of the one the user clicked on.
    InternetTab->CheckBox1->setChecked(N8->isChecked());
    N8->setChecked(InternetTab->CheckBox1->isChecked());
}

void TForm1::BitBtn5Click() {
    if (!ChooseSoundFile(*this, setting::kPlayFile, InternetTab->PlayFile))
        return;
    // The alarm sounds only while its caption names a file.
    Run.SetConnectionSoundChosen(!InternetTab->PlayFile->text().isEmpty());
    PlayAlarmSound(datafile::kPlayFile);
}

void TForm1::PlayClick() {
    PlayAlarmSound(datafile::kPlayFile);
}

void TForm1::RG1Click() {
    FormAlarmView view(*this);
    Run.SetConnectionAlarmMode(RadioIndex(InternetTab->RG1Group), view);
}

void TForm1::RG1Cleared() {
    FormAlarmView view(*this);
    Run.SetConnectionAlarmMode(-1, view);
}

void TForm1::CB3Click() {
    const bool on = TrafficTab->CB3->isChecked();
    FormAlarmView view(*this);
    Run.SetIdleAlarmOn(on, view);
    for (QWidget* w : std::initializer_list<QWidget*>{
             TrafficTab->CheckBox2, TrafficTab->CheckBox4, TrafficTab->B13, TrafficTab->E4,
             TrafficTab->SB2, TrafficTab->RG2, TrafficTab->TrackMin})
        w->setEnabled(on);
}

void TForm1::B13Click() {
    if (!ChooseSoundFile(*this, setting::kPlayFileTraffic, TrafficTab->E4))
        return;
    Run.SetIdleSoundChosen(!TrafficTab->E4->text().isEmpty());
    PlayAlarmSound(datafile::kPlayFileTraffic);
}

void TForm1::SB2Click() {
    PlayAlarmSound(datafile::kPlayFileTraffic);
}

void TForm1::RG2Click() {
    FormAlarmView view(*this);
    Run.SetIdleAlarmMode(RadioIndex(TrafficTab->RG2Group), view);
}

void TForm1::RG2Cleared() {
    FormAlarmView view(*this);
    Run.SetIdleAlarmMode(-1, view);
}

void TForm1::TrackMinChange() {
    Run.SetIdleThreshold(TrafficTab->TrackMin->value());
    SetStatusText(1, ToQt(ThresholdText(TrafficTab->TrackMin->value())));
}

void TForm1::CB3MouseMove() {
    SetStatusText(1, ToQt(Run.Config().Text(setting::kAlarmMin, nettext::kThresholdUnset)));
}

void TForm1::CheckBox2Click() {
    Run.SetLinkWatch(NetLink::Modem, TrafficTab->CheckBox2->isChecked());
}

void TForm1::CheckBox4Click() {
    Run.SetLinkWatch(NetLink::Lan, TrafficTab->CheckBox4->isChecked());
}
