// TForm1's network handlers: the interface page, the link choice, the traffic
// accounting, the local addresses and the online rule. The rules themselves
// are in interface_page, traffic_accounting and online.
#include "app/control_text.h"
#include "app/form.h"
#include "network/interface_page.h"
#include "network/interface_table.h"
#include "network/network_texts.h"
#include "network/online.h"
#include "network/traffic_accounting.h"
#include "store/data_file.h"
#include "store/day_key.h"

namespace {

QString Utf8(const std::string& s) {
    return QString::fromStdString(s);
}

void Fill(QComboBox* box, const std::vector<std::string>& items, int selected) {
    box->clear();
    for (const auto& item : items)
        box->addItem(Utf8(item));
    box->setCurrentIndex(selected);
}

void ShowColumn(const InterfaceColumn& column, QLabel* description, QLabel* speed, QLabel* in,
                QLabel* out) {
    description->setText(Utf8(column.Description));
    // The label has a fixed width and cuts long text; the hint shows it whole.
    description->setToolTip(Utf8(column.Description));
    speed->setText(Utf8(column.Speed));
    in->setText(Utf8(column.InOctets));
    out->setText(Utf8(column.OutOctets));
}

} // namespace

void TForm1::ConnectNetwork() {
    connect(CB5, &QComboBox::activated, this, &TForm1::CB5Change);
    connect(CB6, &QComboBox::activated, this, &TForm1::CB6Change);
    connect(C3, &QComboBox::activated, this, &TForm1::C3Select);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
}

void TForm1::RebuildInterfacePage() {
    std::vector<InterfaceRow> rows;
    const IfTableResult result = ::LoadIfTable(Sys, rows);
    Store.CurrentSection = datafile::kOptions;
    const std::string savedLan = Store.ReadString(datafile::kPhysLanInterface, "");
    const std::string savedModem = Store.ReadString(datafile::kPhysInternetInterface, "");
    const InterfacePage page = BuildInterfacePage(result, rows, savedLan, savedModem);
    // Selecting from code is not the user's pick: activated stays silent.
    Fill(CB5, page.Items, page.Lan.Selected);
    Fill(CB6, page.Items, page.Modem.Selected);
    ShowColumn(page.Lan, Label36, Label23, Label30, Label18);
    ShowColumn(page.Modem, Label37, Label24, Label32, Label31);
}

void TForm1::AccountTraffic() {
    const TrafficInputs in{TextOf(CB1), ActiveDatsSection, TextOf(CB5),    TextOf(CB6),
                           TextOf(C3),  Refresh->value(),  Store.TodayKey, Clk.Now()};
    const TrafficRun run = ::AccountTraffic(Store, Sys, Traffic, InterfaceTable, in);
    if (run.SpeedListReplaced) {
        Fill(Edit3, run.SpeedLines, run.SpeedSelected);
    }
    if (run.SpeedText)
        SetStatusText(0, Utf8(*run.SpeedText));
    if (run.RedrawChart)
        RedrawTrafficChart();
}

void TForm1::ReloadTrafficBaselines() {
    ::ReloadTrafficBaselines(Store, Traffic, ActiveDatsSection, DayKey(Clk.Now()));
}

void TForm1::LoadTodayTraffic() {
    ::LoadTodayTraffic(Store, Traffic, ActiveDatsSection, DayKey(Clk.Now()));
}

void TForm1::CB5Change() {
    Store.CurrentSection = datafile::kOptions;
    Store.WriteString(datafile::kPhysLanInterface, TextOf(CB5));
    Timer2Timer();
}

void TForm1::CB6Change() {
    Store.CurrentSection = datafile::kOptions;
    Store.WriteString(datafile::kPhysInternetInterface, TextOf(CB6));
    Timer2Timer();
}

void TForm1::C3Select() {
    Store.CurrentSection = datafile::kOptions;
    Store.WriteBool(datafile::kWhoOnline, TextOf(C3) == nettext::kShownModem);
    RedrawTrafficChart();
}

void TForm1::RefreshLocalAddresses() {
    Fill(EditIP, ::ListLocalAddresses(Sys), 0);
}

bool TForm1::IsOnline() {
    return ::IsOnline(ItemsOf(EditIP), Edit1->text().toStdString(), TextOf(CB6));
}

void TForm1::Edit1Change() {
    if (Edit1->text().isEmpty())
        return;
    Store.CurrentSection = datafile::kOptions;
    Store.WriteString(datafile::kLanIp, Edit1->text().toStdString());
}
