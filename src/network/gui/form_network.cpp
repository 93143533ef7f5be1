// TForm1's network handlers: the interface page, the link choice, the traffic
// accounting, the local addresses and the online rule. The rules themselves
// are in interface_page, traffic_accounting and online.
#include "app/control_text.h"
#include "app/form.h"
#include "app/qt_text.h"
#include "network/interface_page.h"
#include "network/network_texts.h"
#include "network/online.h"
#include "store/data_file.h"

namespace {

// `selected` is applied last because the items must exist first, and because a combo box may
// select its first item by itself while being filled; -1 then takes that selection away again.
void Fill(QComboBox* box, const std::vector<std::string>& items, int selected) {
    box->clear();
    for (const auto& item : items)
        box->addItem(ToQt(item));
    box->setCurrentIndex(selected);
}

void ShowColumn(const InterfaceColumn& column, QLabel* description, QLabel* speed, QLabel* in,
                QLabel* out) {
    description->setText(ToQt(column.Description));
    // The label has a fixed width and cuts long text; the hint shows it whole.
    description->setToolTip(ToQt(column.Description));
    speed->setText(ToQt(column.Speed));
    in->setText(ToQt(column.InOctets));
    out->setText(ToQt(column.OutOctets));
}

} // namespace

void TForm1::ConnectNetwork() {
    connect(SettingsTab->CB5, &QComboBox::activated, this, &TForm1::CB5Change);
    connect(SettingsTab->CB6, &QComboBox::activated, this, &TForm1::CB6Change);
    connect(TrafficTab->C3, &QComboBox::activated, this, &TForm1::C3Select);
    connect(SettingsTab->Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    // The meter holds what the lists show, however they came to show it.
    connect(InternetTab->EditIP, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { Run.SetShownAddress(ToCore(text)); });
    connect(SettingsTab->CB5, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { Run.SetShownLink(NetLink::Lan, ToCore(text)); });
    connect(SettingsTab->CB6, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { Run.SetShownLink(NetLink::Modem, ToCore(text)); });
}

void TForm1::RebuildInterfacePage(const InterfaceRead& table) {
    const InterfacePage page = Run.InterfacePageOf(table);
    // Selecting from code is not the user's pick: activated stays silent.
    Fill(SettingsTab->CB5, page.Items, page.Lan.Selected);
    Fill(SettingsTab->CB6, page.Items, page.Modem.Selected);
    ShowColumn(page.Lan, SettingsTab->Label36, SettingsTab->Label23, SettingsTab->Label30,
               SettingsTab->Label18);
    ShowColumn(page.Modem, SettingsTab->Label37, SettingsTab->Label24, SettingsTab->Label32,
               SettingsTab->Label31);
}

void TForm1::AccountTraffic(const InterfaceRead& table) {
    TrafficInputs in;
    in.User = TextOf(UsersTab->CB1);
    in.LanText = TextOf(SettingsTab->CB5);
    in.ModemText = TextOf(SettingsTab->CB6);
    in.ShownLink = TextOf(TrafficTab->C3);
    in.RefreshSeconds = SettingsTab->Refresh->value();
    const TrafficRun run = Run.AccountTraffic(in, table);
    if (run.SpeedListReplaced) {
        Fill(TrafficTab->Edit3, run.SpeedLines, run.SpeedSelected);
    }
    if (run.SpeedText)
        SetStatusText(0, ToQt(*run.SpeedText));
    if (run.RedrawChart)
        RedrawTrafficChart();
}

void TForm1::ReloadTrafficBaselines() {
    Run.ReloadTrafficBaselines();
}

void TForm1::LoadTodayTraffic() {
    Run.LoadTodayTraffic();
}

void TForm1::CB5Change() {
    Run.Config().Write(setting::kPhysLanInterface, TextOf(SettingsTab->CB5));
    Timer2Timer();
}

void TForm1::CB6Change() {
    Run.Config().Write(setting::kPhysInternetInterface, TextOf(SettingsTab->CB6));
    Timer2Timer();
}

void TForm1::C3Select() {
    Run.Config().Write(setting::kWhoOnline, TextOf(TrafficTab->C3) == nettext::kShownModem);
    RedrawTrafficChart();
    ShowQuotaSettings();
    QuotaStep();
}

void TForm1::RefreshLocalAddresses() {
    ShowLocalAddresses(Run.LocalAddresses());
}

void TForm1::ShowLocalAddresses(const std::vector<std::string>& addresses) {
    Fill(InternetTab->EditIP, addresses, 0);
}

bool TForm1::IsOnline() {
    return Run.Online();
}

void TForm1::Edit1Change() {
    Run.SetLanIp(ToCore(SettingsTab->Edit1->text()));
}
