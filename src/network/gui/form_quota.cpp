// TForm1's monthly traffic quota: the controls of the link shown in C3, and
// the refresh step that says (and sounds, if chosen) when a link reaches 90 %
// and 100 % of its quota, once per billing month.
#include "app/control_text.h"
#include "app/form.h"
#include "app/qt_text.h"
#include "core/app_texts.h"
#include "store/data_file.h"
#include "tray/gui/tray_host.h"

void TForm1::ConnectQuota() {
    connect(TrafficTab->QuotaMb, &QSpinBox::valueChanged, this, &TForm1::QuotaChange);
    connect(TrafficTab->QuotaDay, &QSpinBox::valueChanged, this, &TForm1::QuotaChange);
    connect(TrafficTab->QuotaSound, &QCheckBox::toggled, this, &TForm1::QuotaSoundClick);
}

void TForm1::ShowQuotaSettings() {
    const LinkQuota quota = Run.ReadQuota(TrafficLinkWord());
    // Showing the stored values is no change of them.
    const QSignalBlocker quietMb(TrafficTab->QuotaMb), quietDay(TrafficTab->QuotaDay),
        quietSound(TrafficTab->QuotaSound);
    TrafficTab->QuotaMb->setValue(quota.QuotaMb);
    TrafficTab->QuotaDay->setValue(quota.BillingDay);
    TrafficTab->QuotaDay->setEnabled(quota.Enabled());
    TrafficTab->QuotaSound->setChecked(Run.Config().Read(setting::kQuotaSound));
    TrafficTab->QuotaUsed->clear();
}

void TForm1::QuotaChange() {
    TrafficTab->QuotaDay->setEnabled(TrafficTab->QuotaMb->value() > 0);
    Run.WriteQuota(TrafficLinkWord(),
                   {TrafficTab->QuotaMb->value(), TrafficTab->QuotaDay->value()});
    QuotaStep();
}

void TForm1::QuotaSoundClick() {
    Run.Config().Write(setting::kQuotaSound, TrafficTab->QuotaSound->isChecked());
}

void TForm1::QuotaStep() {
    const char* shown = TrafficLinkWord();
    for (const char* link : {datafile::kLanWord, datafile::kModemWord}) {
        const QuotaStatus status = Run.CheckQuota(link);
        if (std::string_view(link) == shown)
            TrafficTab->QuotaUsed->setText(ToQt(QuotaUsageText(status)));
        if (status.Announce == QuotaLevel::Below)
            continue;
        ShowQuotaNotice(link, ToQt(QuotaNoticeText(link, status.Announce)));
        if (TrafficTab->QuotaSound->isChecked())
            PlayAlarmSound(datafile::kPlayFileTraffic);
    }
}

void TForm1::ShowQuotaNotice(const char* linkWord, const QString& text) {
    SetStatusText(1, text);
    // Panel 1 is rewritten by the next refresh and the next click: the
    // notices also stay in a panel of their own, each link's beside the
    // other's, and reach a user whose window is hidden.
    (std::string_view(linkWord) == datafile::kModemWord ? ModemQuotaNotice : LanQuotaNotice) = text;
    if (!QuotaNoticePanel) {
        QuotaNoticePanel = new QLabel;
        QuotaNoticePanel->setObjectName(QStringLiteral("QuotaNoticePanel"));
        QuotaNoticePanel->setTextFormat(Qt::PlainText);
        StatusBar->addPermanentWidget(QuotaNoticePanel);
    }
    QStringList shown;
    for (const QString& notice : {LanQuotaNotice, ModemQuotaNotice})
        if (!notice.isEmpty())
            shown.push_back(notice);
    QuotaNoticePanel->setText(shown.join(QStringLiteral("; ")));
    QuotaNoticePanel->setToolTip(QuotaNoticePanel->text());
    Tray.Notify(ToQt(kAppTitle), text);
}
