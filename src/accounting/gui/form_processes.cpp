// TForm1's process page: the running-process list with its check marks, the
// typical processes and the kill command.
#include <QSignalBlocker>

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
    // blocks CLB1's signals while it rebuilds the list. A click on a check
    // mark also selects its line, so the toggled item is the current one.
    connect(CLB1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        CLB1->setCurrentItem(item);
        CLB1ClickCheck();
    });
    connect(CLB1, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { CLB1Click(); });
    // A line selected with the keyboard is picked as a clicked one is. A
    // click on another line comes here too, then as itemClicked: the second
    // run finds its program already shown. Rebuilds block the list's signals.
    connect(CLB1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            CLB1Click();
    });
    // The kill command is offered as the list's context menu, on the line
    // under the pointer, without changing the chart's program. The menu
    // remembers whom it was opened on, as refreshes rebuild the list under it.
    connect(CLB1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QListWidgetItem* item = CLB1->itemAt(pos);
        if (!item)
            item = CLB1->currentItem();
        if (!item)
            return;
        {
            const QSignalBlocker quiet(CLB1);
            CLB1->setCurrentItem(item);
        }
        N11->setData(item->text());
        PMenuProc->exec(CLB1->viewport()->mapToGlobal(pos));
        N11->setData(QVariant());
    });
    connect(B5, &QPushButton::clicked, this, &TForm1::B5Click);
    connect(E2, &QComboBox::activated, this, &TForm1::E2Select);
    connect(E2, &QComboBox::currentTextChanged, this, &TForm1::E2Select);
    connect(B3, &QPushButton::clicked, this, &TForm1::B3Click);
    connect(B4, &QPushButton::clicked, this, &TForm1::B4Click);
    connect(N11, &QAction::triggered, this, &TForm1::N11Click);
}

void TForm1::RefreshProcessList() {
    const int remembered = CLB1->currentRow();
    const std::string rememberedName =
        remembered >= 0 ? ToCore(CLB1->item(remembered)->text()) : "";
    const QSignalBlocker quiet(CLB1);
    CLB1->clear();
    // A failed snapshot leaves the list empty until the next refresh.
    std::vector<std::string> names;
    for (const ProcessLine& line : Run.ReadProcessList(TextOf(CB1))) {
        auto* item = new QListWidgetItem(ToQt(line.Name));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(line.Watched ? Qt::Checked : Qt::Unchecked);
        if (!line.Running)
            MarkNotRunning(item);
        CLB1->addItem(item);
        names.push_back(line.Name);
    }
    CLB1->setCurrentRow(KeptSelection(names, rememberedName, remembered));
}

void TForm1::CLB1ClickCheck() {
    QListWidgetItem* item = CLB1->currentItem();
    if (!item)
        return;
    const bool checked = item->checkState() == Qt::Checked;
    if (Run.MarkWatched(TextOf(CB1), ToCore(item->text()), checked) == NameWrite::Unstorable) {
        // Nothing can be stored or counted under this name: the mark goes
        // back so the list does not show a program as watched.
        if (checked) {
            const QSignalBlocker quiet(CLB1);
            item->setCheckState(Qt::Unchecked);
        }
        SetStatusText(1, RefusedText(item->text()));
    }
}

void TForm1::CLB1Click() {
    const QListWidgetItem* item = CLB1->currentItem();
    if (!item)
        return;
    Run.ChooseProcess(TextOf(CB1), ToCore(item->text()));
    RedrawProcessChart();
}

void TForm1::B5Click() {
    if (B5->text() == ToQt(kTypicalView)) {
        CLB1->hide();
        E2->clear();
        for (int i = 0; i < CLB1->count(); ++i)
            if (IsRunningRow(CLB1->item(i)))
                E2->addItem(CLB1->item(i)->text());
        // The pick starts empty, so "добавить процесс" waits for a choice.
        E2->setCurrentIndex(-1);
        E2->show();
        B3->show();
        B4->show();
        TypeProc1->show();
        B5->setText(ToQt(kAllView));
    } else {
        B3->hide();
        E2->hide();
        B4->hide();
        E2->clear();
        TypeProc1->hide();
        CLB1->show();
        B5->setText(ToQt(kTypicalView));
    }
}

void TForm1::E2Select() {
    B3->setEnabled(!E2->currentText().isEmpty());
}

void TForm1::B3Click() {
    const QString name = E2->currentText();
    if (!name.isEmpty()) {
        if (Run.AddTypicalProcess(TextOf(CB1), ToCore(name)) != NameWrite::Unstorable) {
            TypeProc1->addItem(name);
            B4->setEnabled(true);
        } else {
            SetStatusText(1, RefusedText(name));
        }
    }
    E2->setCurrentIndex(-1);
}

void TForm1::B4Click() {
    const int row = TypeProc1->currentRow();
    if (row < 0)
        return;
    Run.RemoveTypicalProcess(TextOf(CB1), ToCore(TypeProc1->item(row)->text()));
    delete TypeProc1->takeItem(row);
    if (TypeProc1->count() > 0)
        TypeProc1->setCurrentRow(0);
    else
        B4->setEnabled(false);
}

void TForm1::LoadTypicalProcesses() {
    if (!IsMainWindowVisible())
        return;
    TypeProc1->clear();
    for (const auto& key : Run.TypicalProcesses(TextOf(CB1)))
        TypeProc1->addItem(ToQt(key));
    TypeProc1->setCurrentRow(-1);
    B4->setEnabled(TypeProc1->count() > 0);
}

void TForm1::N11Click() {
    const QListWidgetItem* item = CLB1->currentItem();
    if (!item)
        return;
    // The list may have been rebuilt under the open menu, moving another
    // program onto the line: the program the menu was opened on is the one
    // meant.
    const QVariant openedOn = N11->data();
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
    const std::string user = TextOf(CB1);
    for (const std::string& recorded : Run.RecordedPrograms(user))
        if (SameNameIgnoringCase(recorded, program))
            return;
    SetStatusText(1, ToQt(kNoDaysOfProgramHead + user + kNoDaysOfProgramMiddle + program));
}
