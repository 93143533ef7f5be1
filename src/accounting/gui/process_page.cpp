// Builds the process page's controls with their captions and hints.
#include "accounting/gui/process_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/form_scale.h"
#include "app/layout_helpers.h"
#include "app/qt_text.h"
#include "charts/chart_titles.h"
#include "charts/gui/chart_page.h"

namespace {

const char* const kProcessListHint = "список процессов";
const char* const kTypicalView = "типичные процессы";
const char* const kAddProcess = "добавить процесс";
const char* const kRemoveProcess = "удалить процесс";
const char* const kKillProcess = "убить процесс";
const char* const kProgramHistory = "программа:";
const char* const kProgramHistoryHint = "все программы, по которым есть данные";

const ChartPageSpec kProcessChart{"Chart2",
                                  "PDat",
                                  "PYear",
                                  "mesyac1",
                                  "BitBtn1",
                                  "BitBtn4",
                                  "ExportProcesses",
                                  charttext::kProcessChartTitle,
                                  charttext::kAxisMinutes,
                                  "удалить ВСЕ даты текущего пользователя",
                                  110};

} // namespace

using namespace layout;

ProcessPage::ProcessPage() {
    CLB1 = Named("CLB1", new QListWidget);
    CLB1->setToolTip(ToQt(kProcessListHint));
    CLB1->setContextMenuPolicy(Qt::CustomContextMenu);
    E2 = PickList("E2");
    B3 = Button("B3", kAddProcess);
    B3->setEnabled(false);
    TypeProc1 = Named("TypeProc1", new QListWidget);
    B4 = Button("B4", kRemoveProcess);
    B5 = Button("B5", kTypicalView);
    E2->hide();
    B3->hide();
    TypeProc1->hide();
    B4->hide();

    auto* leftBox = new QWidget;
    leftBox->setMaximumWidth(ScaleForFont(font()).Width(170));
    auto* left = new QVBoxLayout(leftBox);
    left->setContentsMargins(0, 0, 0, 0);
    left->addWidget(CLB1, 1);
    left->addWidget(E2);
    left->addWidget(B3);
    left->addWidget(TypeProc1, 1);
    left->addWidget(B4);
    left->addWidget(B5);

    ProgramHistory = PickList("ProgramHistory");
    ProgramHistory->setToolTip(ToQt(kProgramHistoryHint));
    ProgramHistory->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* history = new QWidget;
    auto* row = new QHBoxLayout(history);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Caption(kProgramHistory, ProgramHistory));
    row->addWidget(ProgramHistory);
    Charts = new ChartPage(kProcessChart, history);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(leftBox);
    layout->addWidget(Charts, 1);

    PMenuProc = Named("PMenuProc", new QMenu(this));
    N11 = PMenuProc->addAction(ToQt(kKillProcess));
    N11->setObjectName(QStringLiteral("N11"));
}
