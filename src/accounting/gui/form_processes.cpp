// TForm1's process page: the running-process list with its check marks, the
// typical processes and the kill command.
#include <QSignalBlocker>

#include "accounting/gui/process_list_rows.h"
#include "accounting/gui/process_rows.h"
#include "accounting/process_list.h"
#include "accounting/process_name.h"
#include "app/control_text.h"
#include "app/form.h"
#include "app/qt_text.h"

namespace {

const char* const kTypicalView = "типичные процессы";
const char* const kAllView = "все процессы";
const char* const kNoDaysOfProgramHead = "у пользователя ";
const char* const kNoDaysOfProgramMiddle = " нет данных программы ";
const char* const kNameRefusedHead = "Процесс ";
const char* const kNameRefusedTail =
    " не отмечен: такое имя нельзя сохранить в файле данных (символы \"=\", \"]\", \";\" или "
    "\"[\" в начале, пробелы по краям, знаки вне кодировки Windows-1251)";

QString RefusedText(const QString& name) {
    return ToQt(kNameRefusedHead) + name + ToQt(kNameRefusedTail);
}

} // namespace

void TForm1::ConnectProcesses() {
    // itemChanged also fires when code sets a check state: RefreshProcessList
    // blocks CLB1's signals while it updates the list. A click on a check
    // mark also selects its line, so the toggled item is the current one.
    connect(ProcessTab->CLB1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        ProcessTab->CLB1->setCurrentItem(item);
        CLB1ClickCheck();
    });
    connect(ProcessTab->CLB1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem*) { CLB1Click(); });
    // A line selected with the keyboard is picked as a clicked one is. A
    // click on another line comes here too, then as itemClicked: the second
    // run finds its program already shown. Rebuilds block the list's signals.
    connect(ProcessTab->CLB1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            CLB1Click();
    });
    // The kill command is offered as the list's context menu, on the line
    // under the pointer, without changing the chart's program. The menu
    // remembers whom it was opened on, as refreshes change the list under it.
    connect(ProcessTab->CLB1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                QListWidgetItem* item = ProcessTab->CLB1->itemAt(pos);
                if (!item)
                    item = ProcessTab->CLB1->currentItem();
                if (!item)
                    return;
                {
                    const QSignalBlocker quiet(ProcessTab->CLB1);
                    ProcessTab->CLB1->setCurrentItem(item);
                }
                ProcessTab->N11->setData(item->text());
                ProcessTab->PMenuProc->exec(ProcessTab->CLB1->viewport()->mapToGlobal(pos));
                ProcessTab->N11->setData(QVariant());
            });
    connect(ProcessTab->B5, &QPushButton::clicked, this, &TForm1::B5Click);
    connect(ProcessTab->E2, &QComboBox::activated, this, &TForm1::E2Select);
    connect(ProcessTab->E2, &QComboBox::currentTextChanged, this, &TForm1::E2Select);
    connect(ProcessTab->B3, &QPushButton::clicked, this, &TForm1::B3Click);
    connect(ProcessTab->B4, &QPushButton::clicked, this, &TForm1::B4Click);
    connect(ProcessTab->N11, &QAction::triggered, this, &TForm1::N11Click);
}

void TForm1::RefreshProcessList() {
    const int remembered = ProcessTab->CLB1->currentRow();
    const std::string rememberedName =
        remembered >= 0 ? ToCore(ProcessTab->CLB1->item(remembered)->text()) : "";
    const QSignalBlocker quiet(ProcessTab->CLB1);
    // A failed snapshot leaves the list empty until the next refresh. Only
    // the rows that changed are touched: the others stay under the pointer.
    const std::vector<ProcessLine> lines = Run.ReadProcessList(TextOf(UsersTab->CB1));
    ProcessListRows(*ProcessTab->CLB1).Show(lines);
    std::vector<std::string> names;
    names.reserve(lines.size());
    for (const ProcessLine& line : lines)
        names.push_back(line.Name);
    const int kept = KeptSelection(names, rememberedName, remembered);
    if (kept != ProcessTab->CLB1->currentRow())
        ProcessTab->CLB1->setCurrentRow(kept);
}

void TForm1::CLB1ClickCheck() {
    QListWidgetItem* item = ProcessTab->CLB1->currentItem();
    if (!item)
        return;
    const bool checked = item->checkState() == Qt::Checked;
    if (Run.MarkWatched(TextOf(UsersTab->CB1), ToCore(item->text()), checked) ==
        NameWrite::Unstorable) {
        // Nothing can be stored or counted under this name: the mark goes
        // back so the list does not show a program as watched.
        if (checked) {
            const QSignalBlocker quiet(ProcessTab->CLB1);
            item->setCheckState(Qt::Unchecked);
        }
        SetStatusText(1, RefusedText(item->text()));
    }
}

void TForm1::CLB1Click() {
    const QListWidgetItem* item = ProcessTab->CLB1->currentItem();
    if (!item)
        return;
    Run.ChooseProcess(TextOf(UsersTab->CB1), ToCore(item->text()));
    RedrawProcessChart();
}

void TForm1::B5Click() {
    if (ProcessTab->B5->text() == ToQt(kTypicalView)) {
        ProcessTab->CLB1->hide();
        ProcessTab->E2->clear();
        for (int i = 0; i < ProcessTab->CLB1->count(); ++i)
            if (IsRunningRow(ProcessTab->CLB1->item(i)))
                ProcessTab->E2->addItem(ProcessTab->CLB1->item(i)->text());
        // The pick starts empty, so "добавить процесс" waits for a choice.
        ProcessTab->E2->setCurrentIndex(-1);
        ProcessTab->E2->show();
        ProcessTab->B3->show();
        ProcessTab->B4->show();
        ProcessTab->TypeProc1->show();
        ProcessTab->B5->setText(ToQt(kAllView));
    } else {
        ProcessTab->B3->hide();
        ProcessTab->E2->hide();
        ProcessTab->B4->hide();
        ProcessTab->E2->clear();
        ProcessTab->TypeProc1->hide();
        ProcessTab->CLB1->show();
        ProcessTab->B5->setText(ToQt(kTypicalView));
    }
}

void TForm1::E2Select() {
    ProcessTab->B3->setEnabled(!ProcessTab->E2->currentText().isEmpty());
}

void TForm1::B3Click() {
    const QString name = ProcessTab->E2->currentText();
    if (!name.isEmpty()) {
        if (Run.AddTypicalProcess(TextOf(UsersTab->CB1), ToCore(name)) != NameWrite::Unstorable) {
            ProcessTab->TypeProc1->addItem(name);
            ProcessTab->B4->setEnabled(true);
        } else {
            SetStatusText(1, RefusedText(name));
        }
    }
    ProcessTab->E2->setCurrentIndex(-1);
}

void TForm1::B4Click() {
    const int row = ProcessTab->TypeProc1->currentRow();
    if (row < 0)
        return;
    Run.RemoveTypicalProcess(TextOf(UsersTab->CB1),
                             ToCore(ProcessTab->TypeProc1->item(row)->text()));
    delete ProcessTab->TypeProc1->takeItem(row);
    if (ProcessTab->TypeProc1->count() > 0)
        ProcessTab->TypeProc1->setCurrentRow(0);
    else
        ProcessTab->B4->setEnabled(false);
}

void TForm1::LoadTypicalProcesses() {
    if (!IsMainWindowVisible())
        return;
    ProcessTab->TypeProc1->clear();
    for (const auto& key : Run.TypicalProcesses(TextOf(UsersTab->CB1)))
        ProcessTab->TypeProc1->addItem(ToQt(key));
    ProcessTab->TypeProc1->setCurrentRow(-1);
    ProcessTab->B4->setEnabled(ProcessTab->TypeProc1->count() > 0);
}

void TForm1::N11Click() {
    const QListWidgetItem* item = ProcessTab->CLB1->currentItem();
    if (!item)
        return;
    // The list may have changed under the open menu, moving another
    // program onto the line: the program the menu was opened on is the one
    // meant.
    const QVariant openedOn = ProcessTab->N11->data();
    KillProcessByName(ToCore(openedOn.isValid() ? openedOn.toString() : item->text()));
}

void TForm1::KillProcessByName(const std::string& name) {
    // With no instance of that name the last kill's message is shown again.
    if (const std::optional<std::string> status = Run.KillProcess(name))
        SetStatusText(1, ToQt(*status));
}

void TForm1::SayIfUserLacksShownProgram() {
    const std::string& program = Run.ShownProcess();
    if (program.empty() || !IsMainWindowVisible() || Page->currentWidget() != TabSheet2)
        return;
    const std::string user = TextOf(UsersTab->CB1);
    for (const std::string& recorded : Run.RecordedPrograms(user))
        if (SameNameIgnoringCase(recorded, program))
            return;
    SetStatusText(1, ToQt(kNoDaysOfProgramHead + user + kNoDaysOfProgramMiddle + program));
}
