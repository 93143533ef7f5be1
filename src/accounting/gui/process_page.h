// The process page "процессы": the running programs with their check marks,
// the typical programs, the program history picker and the programs' chart.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

class ChartPage;
class TForm1;

class ProcessPage : public QWidget {
public:
    ProcessPage();

private:
    // The window's handlers drive these controls; nothing else does.
    friend class TForm1;
    QListWidget* CLB1 = nullptr;
    QPushButton* B5 = nullptr;
    QComboBox* E2 = nullptr;
    QPushButton* B3 = nullptr;
    QListWidget* TypeProc1 = nullptr;
    QPushButton* B4 = nullptr;
    QComboBox* ProgramHistory = nullptr; ///< every program with recorded minutes of the user
    QMenu* PMenuProc = nullptr;          ///< CLB1's context menu
    QAction* N11 = nullptr;
    ChartPage* Charts = nullptr; ///< Chart2, PDat, mesyac1, BitBtn1, BitBtn4, ExportProcesses
};
