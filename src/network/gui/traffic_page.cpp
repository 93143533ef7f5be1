// Builds the traffic page's controls with their captions, hints and ranges.
#include "network/gui/traffic_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/layout_helpers.h"
#include "app/qt_text.h"
#include "app/radio_group.h"
#include "charts/chart_titles.h"
#include "charts/gui/chart_page.h"
#include "network/network_texts.h"

namespace {

const char* const kIdleAlarmGroup = "оповещение при отсутствии трафика ";
const char* const kAlarmOn = "включить оповещение";
const char* const kFileButton = "файл";
const char* const kPlayButton = "проиграть";
const char* const kLinkLan = "сеть";
const char* const kWatchModem = "модем";
const char* const kWatchLan = "сеть";
const char* const kTransferSpeed = "скорость передачи";

const char* const kQuotaGroup = "месячный лимит трафика";
const char* const kQuotaLimit = "лимит";
const char* const kQuotaUnit = " Мб";
const char* const kQuotaNone = "нет";
const char* const kQuotaDayCaption = "месяц считается с";
const char* const kQuotaDayUnit = " числа";
const char* const kQuotaSoundText = "звук при 90 % и 100 %";
const char* const kQuotaHint = "лимит связи, выбранной выше; 0 - без лимита";

// Large enough for any plan, small enough that its kilobytes stay exact.
constexpr int kMaxQuotaMb = 100000000;

const ChartPageSpec kTrafficChart{"Chart5",
                                  "TDat",
                                  "TYear",
                                  "Label11",
                                  "BitBtn11",
                                  "BitBtn12",
                                  "ExportTraffic",
                                  charttext::kTrafficChartTitle,
                                  charttext::kAxisKbytes,
                                  "удалить ВСЕ даты трафика ",
                                  160,
                                  "первый столбик - полученно Кб, 2-ой - отправлено Кб"};

} // namespace

using namespace layout;

TrafficPage::TrafficPage() {
    C3 = PickList("C3");
    C3->addItem(ToQt(kLinkLan));
    // The item the traffic code compares with to tell the modem link.
    C3->addItem(ToQt(nettext::kShownModem));
    C3->setCurrentIndex(-1);
    Edit3 = PickList("Edit3");
    Edit3->setMinimumContentsLength(10);

    GroupBoxIdleAlarm = Named("GroupBoxIdleAlarm", new QGroupBox(ToQt(kIdleAlarmGroup)));
    CB3 = Check("CB3", kAlarmOn);
    CB3->setMouseTracking(true);
    CheckBox4 = Check("CheckBox4", kWatchLan);
    CheckBox2 = Check("CheckBox2", kWatchModem);
    B13 = Button("B13", kFileButton);
    SB2 = Button("SB2", kPlayButton);
    E4 = NameLabel("E4");
    RG2 = PlayModeGroup("RG2", "RG2Group", RG2Group);
    TrackMin = Slider("TrackMin", 1, 30, 5, 1);
    Label16 = Named("Label16", new QLabel);
    Label15 = Named("Label15", new QLabel);
    for (QWidget* w :
         std::initializer_list<QWidget*>{CheckBox2, CheckBox4, B13, SB2, RG2, TrackMin})
        w->setEnabled(false);
    auto* alarm = new QGridLayout(GroupBoxIdleAlarm);
    alarm->addWidget(CB3, 0, 0, 1, 2);
    alarm->addWidget(CheckBox4, 1, 0);
    alarm->addWidget(CheckBox2, 1, 1);
    alarm->addWidget(B13, 2, 0);
    alarm->addWidget(SB2, 2, 1);
    alarm->addWidget(E4, 3, 0, 1, 2);
    alarm->addWidget(RG2, 0, 2, 3, 1);
    alarm->addWidget(TrackMin, 3, 2);
    alarm->addWidget(Label16, 4, 0, 1, 3);
    alarm->addWidget(Label15, 5, 0, 1, 3);
    alarm->setColumnStretch(3, 1);

    Charts = new ChartPage(kTrafficChart);

    auto* layout = new QVBoxLayout(this);
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(C3);
    linkRow->addWidget(Caption(kTransferSpeed, Edit3));
    linkRow->addWidget(Edit3);
    linkRow->addStretch(1);
    layout->addLayout(linkRow);
    layout->addWidget(Charts, 1);
    layout->addWidget(GroupBoxIdleAlarm);
    layout->addWidget(BuildQuotaGroup());
}

QGroupBox* TrafficPage::BuildQuotaGroup() {
    GroupBoxQuota = Named("GroupBoxQuota", new QGroupBox(ToQt(kQuotaGroup)));
    GroupBoxQuota->setToolTip(ToQt(kQuotaHint));
    QuotaMb = NumberBox("QuotaMb", 0, kMaxQuotaMb, kQuotaUnit, kQuotaNone);
    QuotaDay = NumberBox("QuotaDay", 1, 31, kQuotaDayUnit);
    QuotaSound = Check("QuotaSound", kQuotaSoundText);
    QuotaUsed = Named("QuotaUsed", new QLabel);
    auto* grid = new QGridLayout(GroupBoxQuota);
    grid->addWidget(Caption(kQuotaLimit, QuotaMb), 0, 0);
    grid->addWidget(QuotaMb, 0, 1);
    grid->addWidget(Caption(kQuotaDayCaption, QuotaDay), 0, 2);
    grid->addWidget(QuotaDay, 0, 3);
    grid->addWidget(QuotaSound, 1, 0, 1, 4);
    grid->addWidget(QuotaUsed, 2, 0, 1, 4);
    grid->setColumnStretch(4, 1);
    return GroupBoxQuota;
}

void TrafficPage::ShowLinkWatchOff(NetLink link) {
    const QSignalBlocker quiet(WatchBox(link));
    WatchBox(link)->setChecked(false);
}

void TrafficPage::SetIdleLabel(NetLink link, const QString& text) {
    (link == NetLink::Lan ? Label16 : Label15)->setText(text);
}

QCheckBox* TrafficPage::WatchBox(NetLink link) const {
    return link == NetLink::Lan ? CheckBox4 : CheckBox2;
}
