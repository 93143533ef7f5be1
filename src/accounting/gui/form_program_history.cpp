// TForm1's picker of the programs with recorded minutes: the history of any
// program the active user ever watched, running or not, on the process page.
// It does not change what CLB1 lists, what the kill command acts on or what
// the typical-process switch reads.
#include <QCollator>

#include "app/control_text.h"
#include "app/form.h"
#include "app/qt_text.h"

void TForm1::ConnectProgramHistory() {
    connect(ProcessTab->ProgramHistory, &QComboBox::activated, this, &TForm1::ProgramHistorySelect);
}

void TForm1::LoadProgramHistory() {
    // Listing every program's days is work for the process page only; its
    // shown handler lists them again when the user turns to it.
    if (!IsMainWindowVisible() || Page->currentWidget() != TabSheet2)
        return;
    QStringList programs;
    for (const std::string& program : Run.RecordedPrograms(TextOf(UsersTab->CB1)))
        programs.push_back(ToQt(program));
    QCollator order;
    order.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(programs.begin(), programs.end(), order);

    QStringList listed;
    for (int i = 0; i < ProcessTab->ProgramHistory->count(); ++i)
        listed.push_back(ProcessTab->ProgramHistory->itemText(i));
    // Rebuilt only when the list changed: a refresh must not close the
    // list under the user's pointer.
    if (listed != programs) {
        const QSignalBlocker quiet(ProcessTab->ProgramHistory);
        ProcessTab->ProgramHistory->clear();
        ProcessTab->ProgramHistory->addItems(programs);
    }
    ProcessTab->ProgramHistory->setCurrentIndex(programs.indexOf(ToQt(Run.ShownProcess())));
}

void TForm1::ProgramHistorySelect() {
    if (ProcessTab->ProgramHistory->currentIndex() < 0)
        return;
    Run.ChooseRecordedProgram(TextOf(UsersTab->CB1), TextOf(ProcessTab->ProgramHistory));
    RedrawProcessChart();
}
