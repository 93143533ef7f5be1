// Builds the users page's controls with their captions and hints.
#include "accounting/gui/users_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/form_scale.h"
#include "app/layout_helpers.h"
#include "app/qt_text.h"
#include "charts/chart_titles.h"
#include "charts/gui/chart_page.h"

namespace {

const char* const kAddUserLabel = "добавить пользователя :";
const char* const kActiveUserLabel = "активный пользователь :";
const char* const kAddUser = "добавить";
const char* const kDeleteUser = "удалить";
const char* const kStatistics = "статистика";
const char* const kRecordZero = "Рекорд: 0";
const char* const kRecordHint = "за текущий месяц";
const char* const kMinimumZero = "Минимум: 0";

const ChartPageSpec kUsersChart{"Chart1",
                                "VDat",
                                "VYear",
                                "mesyac",
                                "BitBtn2",
                                "BitBtn3",
                                "ExportUsers",
                                charttext::kUsersChartTitle,
                                charttext::kAxisMinutes,
                                "удалить ВСЕ даты текущего пользователя",
                                110};

} // namespace

using namespace layout;

UsersPage::UsersPage() {
    E1 = Named("E1", new QLineEdit);
    B1 = Button("B1", kAddUser);
    B1->setEnabled(false);
    CB1 = PickList("CB1");
    // Wide enough for the entry every list holds, "все пользователи".
    CB1->setMinimumContentsLength(16);
    B2 = Button("B2", kDeleteUser);

    GroupBoxStats = Named("GroupBoxStats", new QGroupBox(ToQt(kStatistics)));
    Label8 = Named("Label8", new QLabel(ToQt(kRecordZero)));
    Label8->setToolTip(ToQt(kRecordHint));
    Label34 = Named("Label34", new QLabel(ToQt(kMinimumZero)));
    Label13 = Named("Label13", new QLabel);
    auto* stats = new QVBoxLayout(GroupBoxStats);
    stats->addWidget(Label8);
    stats->addWidget(Label34);
    stats->addWidget(Label13);

    auto* left = new QVBoxLayout;
    left->addWidget(Caption(kAddUserLabel, E1));
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(E1, 1);
    addRow->addWidget(B1);
    left->addLayout(addRow);
    left->addWidget(Caption(kActiveUserLabel, CB1));
    auto* userRow = new QHBoxLayout;
    userRow->addWidget(CB1, 1);
    userRow->addWidget(B2);
    left->addLayout(userRow);
    left->addWidget(GroupBoxStats);
    left->addStretch(1);

    Charts = new ChartPage(kUsersChart);

    auto* layout = new QHBoxLayout(this);
    auto* leftBox = new QWidget;
    leftBox->setLayout(left);
    leftBox->setMaximumWidth(ScaleForFont(font()).Width(190));
    left->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(leftBox);
    layout->addWidget(Charts, 1);
}
