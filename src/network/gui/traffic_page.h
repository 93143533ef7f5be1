// The traffic page "трафик": the link shown, its speeds, the traffic chart,
// the idle-traffic alarm and the monthly quota.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QWidget>

#include "network/alarms.h"

class ChartPage;
class TForm1;

class TrafficPage : public QWidget {
public:
    TrafficPage();

    /// Shows the link's watch box ("сеть" or "модем") unticked without
    /// running its handler.
    void ShowLinkWatchOff(NetLink link);
    /// The link's idle minutes line (Label16 for the LAN, Label15 the modem).
    void SetIdleLabel(NetLink link, const QString& text);

private:
    // The window's handlers drive these controls; nothing else does.
    friend class TForm1;
    QGroupBox* BuildQuotaGroup();
    QCheckBox* WatchBox(NetLink link) const;

    QGroupBox* GroupBoxQuota = nullptr; ///< the monthly quota of the link shown in C3
    QSpinBox* QuotaMb = nullptr;        ///< 0: no quota
    QSpinBox* QuotaDay = nullptr;       ///< the billing day
    QCheckBox* QuotaSound = nullptr;    ///< the idle alarm's sound at 90 % and 100 %
    QLabel* QuotaUsed = nullptr;        ///< used / quota of the current billing month
    QComboBox* C3 = nullptr;
    QComboBox* Edit3 = nullptr;
    QGroupBox* GroupBoxIdleAlarm = nullptr; ///< the idle-traffic alarm
    QCheckBox* CB3 = nullptr;
    QCheckBox* CheckBox2 = nullptr; ///< "модем"
    QCheckBox* CheckBox4 = nullptr; ///< "сеть"
    QPushButton* B13 = nullptr;
    QPushButton* SB2 = nullptr;
    QLabel* E4 = nullptr;
    QGroupBox* RG2 = nullptr;
    QButtonGroup* RG2Group = nullptr;
    QSlider* TrackMin = nullptr;
    QLabel* Label15 = nullptr;   ///< modem idle minutes
    QLabel* Label16 = nullptr;   ///< LAN idle minutes
    ChartPage* Charts = nullptr; ///< Chart5, TDat, Label11, BitBtn11, BitBtn12, ExportTraffic
};
