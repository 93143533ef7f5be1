// The users page "пользователи": adding, choosing and deleting users, the
// month's statistics and the users' chart.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class ChartPage;
class TForm1;

class UsersPage : public QWidget {
public:
    UsersPage();

private:
    // The window's handlers drive these controls; nothing else does.
    friend class TForm1;
    QLineEdit* E1 = nullptr;
    QPushButton* B1 = nullptr;
    QComboBox* CB1 = nullptr;
    QPushButton* B2 = nullptr;
    QGroupBox* GroupBoxStats = nullptr; ///< "статистика"
    QLabel* Label8 = nullptr;
    QLabel* Label34 = nullptr;
    QLabel* Label13 = nullptr;
    ChartPage* Charts = nullptr; ///< Chart1, VDat, mesyac, BitBtn2, BitBtn3, ExportUsers
};
