// Builds the online page's controls with their captions and hints.
#include "network/gui/internet_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/layout_helpers.h"
#include "app/qt_text.h"
#include "charts/chart_titles.h"
#include "charts/gui/chart_page.h"

namespace {

const char* const kYourIp = "ваш IP";
const char* const kYourIpHint = "может быть несколько";
const char* const kInetAlarmGroup = "определение входа в интернет и оповещение пользователя";
const char* const kAlarmOn = "включить оповещение";
const char* const kFileButton = "файл";
const char* const kPlayButton = "проиграть";

const ChartPageSpec kInternetChart{"Chart3",
                                   "IDat",
                                   "IYear",
                                   "Label7",
                                   "BitBtn6",
                                   "BitBtn7",
                                   "ExportInternet",
                                   charttext::kInternetChartTitle,
                                   charttext::kAxisMinutes,
                                   "удалить ВСЕ даты интернета",
                                   160};

} // namespace

using namespace layout;

InternetPage::InternetPage() {
    EditIP = PickList("EditIP");
    EditIP->setToolTip(ToQt(kYourIpHint));
    auto* ipLabel = Caption(kYourIp, EditIP);
    ipLabel->setToolTip(ToQt(kYourIpHint));

    GroupBoxInetAlarm = Named("GroupBoxInetAlarm", new QGroupBox(ToQt(kInetAlarmGroup)));
    CheckBox1 = Check("CheckBox1", kAlarmOn);
    BitBtn5 = Button("BitBtn5", kFileButton);
    Play = Button("Play", kPlayButton);
    PlayFile = NameLabel("PlayFile");
    RG1 = PlayModeGroup("RG1", "RG1Group", RG1Group);
    BitBtn5->setEnabled(false);
    Play->setEnabled(false);
    RG1->setEnabled(false);
    auto* alarm = new QGridLayout(GroupBoxInetAlarm);
    alarm->addWidget(CheckBox1, 0, 0, 1, 2);
    alarm->addWidget(BitBtn5, 1, 0);
    alarm->addWidget(Play, 1, 1);
    alarm->addWidget(PlayFile, 2, 0, 1, 2);
    alarm->addWidget(RG1, 0, 2, 4, 1);
    alarm->setRowStretch(3, 1);
    alarm->setColumnStretch(3, 1);

    Charts = new ChartPage(kInternetChart);

    // The chart fills what the window offers; the alarm settings follow
    // below it and scroll into view in a small window.
    auto* layout = new QVBoxLayout(this);
    auto* ipRow = new QHBoxLayout;
    ipRow->addWidget(ipLabel);
    ipRow->addWidget(EditIP);
    ipRow->addStretch(1);
    layout->addLayout(ipRow);
    layout->addWidget(Charts, 1);
    layout->addWidget(GroupBoxInetAlarm);
}

void InternetPage::ShowConnectionAlarmOff() {
    const QSignalBlocker quiet(CheckBox1);
    CheckBox1->setChecked(false);
}
