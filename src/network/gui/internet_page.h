// The online page "интернет": the host's addresses, the online minutes'
// chart and the connection alarm.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

class ChartPage;
class TForm1;

class InternetPage : public QWidget {
public:
    InternetPage();

    /// Shows the connection alarm's box unticked without running its handler.
    void ShowConnectionAlarmOff();

private:
    // The window's handlers drive these controls; nothing else does.
    friend class TForm1;
    QComboBox* EditIP = nullptr;
    QGroupBox* GroupBoxInetAlarm = nullptr; ///< the connection alarm
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* Play = nullptr;
    QLabel* PlayFile = nullptr;
    QGroupBox* RG1 = nullptr;
    QButtonGroup* RG1Group = nullptr;
    ChartPage* Charts = nullptr; ///< Chart3, IDat, Label7, BitBtn6, BitBtn7, ExportInternet
};
