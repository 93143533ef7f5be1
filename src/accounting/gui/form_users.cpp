// TForm1's users handlers: the user list, the active user, its automatic
// switches and the three user settings.
#include <QActionGroup>

#include "accounting/gui/process_rows.h"
#include "accounting/users.h"
#include "app/control_text.h"
#include "app/dialogs.h"
#include "app/form.h"
#include "app/qt_text.h"
#include "charts/deletion_count.h"
#include "core/app_texts.h"
#include "network/network_texts.h"
#include "store/data_file.h"

namespace {

const char* const kNameRefused =
    "Такое имя пользователя нельзя сохранить в файле данных. В имени не допускаются "
    "символы \"=\" и \"]\", символы \";\" и \"[\" в начале, пробелы в начале и в конце, "
    "переводы строки и знаки, которых нет в кодировке Windows-1251.";
const char* const kUsersMenuGroup = "N7Group";
const char* const kDeleteUserDays = "Удалить пользователя \"%1\" со всем его временем (%2)?";
const char* const kDeleteUser = "Удалить пользователя \"%1\"?";
const char* const kCannotUndo = "Удалённое не вернуть.";
// Said when the login-name rule makes another user active; the user could
// not otherwise tell why a pick snapped back.
const char* const kSwitchedByLogin =
    "Активный пользователь \"%1\" выбран по имени пользователя системы. Отключается на "
    "вкладке \"настройка\" → \"Тавиро\": \"определять пользователя windows…\"";

} // namespace

void TForm1::ConnectUsers() {
    connect(E1, &QLineEdit::textChanged, this, &TForm1::E1Change);
    connect(B1, &QPushButton::clicked, this, &TForm1::B1Click);
    // Enter in the name's edit adds the user, as the button does.
    connect(E1, &QLineEdit::returnPressed, this, &TForm1::B1Click);
    connect(CB1, &QComboBox::activated, this, &TForm1::CB1Select);
    connect(B2, &QPushButton::clicked, this, &TForm1::B2Click);
    connect(N1, &QAction::triggered, this, &TForm1::N1Click);
    connect(NEZamorozit, &QCheckBox::toggled, this, &TForm1::NEZamorozitClick);
    connect(AutoUser, &QCheckBox::toggled, this, &TForm1::AutoUserClick);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox3Click);
    // The submenu's items are connected to UsersMenuItemClick by BuildUsersMenu.
    // Whatever changes the active user (a pick, a switch by rule, a
    // deletion), the submenu marks it.
    connect(CB1, &QComboBox::currentIndexChanged, this, &TForm1::MarkActiveUserInMenu);
}

void TForm1::RestoreUsers() {
    const UserList list = Run.RestoreUsers();
    CB1->clear();
    for (const auto& name : list.Entries)
        CB1->addItem(ToQt(name));
    CB1->setCurrentIndex(list.Selected);
}

void TForm1::SaveActiveUser() {
    Run.SaveActiveUser(TextOf(CB1));
}

void TForm1::E1Change() {
    B1->setEnabled(!E1->text().isEmpty());
}

void TForm1::B1Click() {
    if (E1->text().isEmpty())
        return;
    const std::string name = ToCore(E1->text());
    // A write the file refuses for other reasons (disk full, no rights) is
    // not the name's fault: the user is listed, and the status bar tells of
    // the failure.
    if (Run.AddUser(name) == NameWrite::Unstorable) {
        Dlg.Message(this, ToQt(kAppTitle), ToQt(kNameRefused));
        return;
    }
    CB1->addItem(E1->text());
    CB1->setCurrentIndex(FindEntryIgnoringCase(ItemsOf(CB1), name));
    E1->clear();
    B1->setEnabled(false);
    RedrawUsersChart();
    RedrawProcessChart();
    SayIfUserLacksShownProgram();
    BuildUsersMenu();
    ReportStoreProblems();
}

void TForm1::CB1Select() {
    const std::string user = TextOf(CB1);
    Run.ChooseUser(user);
    B2->setEnabled(!IsAllUsers(user));
    RedrawUsersChart();
    RedrawProcessChart();
    SayIfUserLacksShownProgram();
    LoadTypicalProcesses();
    ReportStoreProblems();
}

void TForm1::BuildUsersMenu() {
    // The items belong to the group, so deleting it removes them from the menu.
    delete N7Menu->findChild<QActionGroup*>(ToQt(kUsersMenuGroup), Qt::FindDirectChildrenOnly);
    auto* group = new QActionGroup(N7Menu);
    group->setObjectName(ToQt(kUsersMenuGroup));
    group->setExclusive(true);
    for (int i = 0; i < CB1->count(); ++i) {
        const QString name = CB1->itemText(i);
        // "&" would be taken as a shortcut mark; the name itself rides in data().
        auto* item = new QAction(QString(name).replace(u'&', QStringLiteral("&&")), group);
        item->setData(name);
        item->setCheckable(true);
        N7Menu->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { UsersMenuItemClick(item); });
    }
    MarkActiveUserInMenu();
}

void TForm1::MarkActiveUserInMenu() {
    const int active = CB1->currentIndex();
    const QList<QAction*> items = N7Menu->actions();
    for (int i = 0; i < items.size(); ++i)
        items[i]->setChecked(i == active);
}

void TForm1::UsersMenuItemClick(QAction* item) {
    CB1->setCurrentIndex(FindEntryIgnoringCase(ItemsOf(CB1), ToCore(item->data().toString())));
    item->setChecked(true);
    CB1Select();
}

void TForm1::B2Click() {
    const std::string name = TextOf(CB1);
    if (IsAllUsers(name))
        return;
    // A user goes with every day of his: asked first, "нет" the default.
    const int days = CountStoredDays(Run.Store, {datafile::DatsSection(name)});
    const QString question = days > 0
                                 ? ToQt(kDeleteUserDays).arg(ToQt(name), ToQt(DaysPhrase(days)))
                                 : ToQt(kDeleteUser).arg(ToQt(name));
    if (!Dlg.Ask(this, ToQt(kAppTitle), question + QLatin1Char('\n') + ToQt(kCannotUndo)))
        return;
    if (!Run.DeleteUser(name, TextOf(C3) == nettext::kShownModem))
        return;

    const int entry = FindEntryIgnoringCase(ItemsOf(CB1), name);
    if (entry >= 0)
        CB1->removeItem(entry);
    CB1->setCurrentIndex(-1);
    B2->setEnabled(false);
    CB1->setCurrentIndex(CB1->count() > 0 ? 0 : -1);
    RedrawUsersChart();
    BuildUsersMenu();
    ReportStoreProblems();
}

void TForm1::N1Click() {
    B2Click();
}

std::string TForm1::GetWindowsUserName() {
    return Sys.UserName();
}

void TForm1::DetectWindowsUser() {
    if (!CheckBox3->isChecked())
        return;
    const int entry = FindEntryIgnoringCase(ItemsOf(CB1), GetWindowsUserName());
    if (entry < 0)
        return;
    const bool switched = entry != CB1->currentIndex();
    CB1->setCurrentIndex(entry);
    Run.SwitchUser(TextOf(CB1));
    if (switched)
        SetStatusText(1, ToQt(kSwitchedByLogin).arg(CB1->itemText(entry)));
}

void TForm1::AutoSwitchByTypicalProcess() {
    TypicalSwitchInputs in;
    in.Enabled = CLB1->count() > 0 && !AutoUser->isChecked();
    if (in.Enabled) {
        in.Processes.reserve(static_cast<std::size_t>(CLB1->count()));
        for (int i = 0; i < CLB1->count(); ++i)
            if (IsRunningRow(CLB1->item(i)))
                in.Processes.push_back(ToCore(CLB1->item(i)->text()));
        in.Entries = ItemsOf(CB1);
        in.ActiveUser = TextOf(CB1);
    }
    const int entry = Run.SwitchByTypicalProcess(in);
    if (entry >= 0)
        CB1->setCurrentIndex(entry);
}

void TForm1::NEZamorozitClick() {
    Run.Options().WriteBool(datafile::kNeZamorozit, NEZamorozit->isChecked());
}

void TForm1::AutoUserClick() {
    Run.Options().WriteBool(datafile::kAutoUser, AutoUser->isChecked());
}

void TForm1::CheckBox3Click() {
    Run.Options().WriteBool(datafile::kDetectWinUser, CheckBox3->isChecked());
}
