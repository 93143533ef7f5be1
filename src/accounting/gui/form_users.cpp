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
    connect(UsersTab->E1, &QLineEdit::textChanged, this, &TForm1::E1Change);
    connect(UsersTab->B1, &QPushButton::clicked, this, &TForm1::B1Click);
    // Enter in the name's edit adds the user, as the button does.
    connect(UsersTab->E1, &QLineEdit::returnPressed, this, &TForm1::B1Click);
    connect(UsersTab->CB1, &QComboBox::activated, this, &TForm1::CB1Select);
    connect(UsersTab->B2, &QPushButton::clicked, this, &TForm1::B2Click);
    connect(N1, &QAction::triggered, this, &TForm1::N1Click);
    connect(SettingsTab->NEZamorozit, &QCheckBox::toggled, this, &TForm1::NEZamorozitClick);
    connect(SettingsTab->AutoUser, &QCheckBox::toggled, this, &TForm1::AutoUserClick);
    connect(SettingsTab->CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox3Click);
    // The submenu's items are connected to UsersMenuItemClick by BuildUsersMenu.
    // Whatever changes the active user (a pick, a switch by rule, a
    // deletion), the submenu marks it.
    connect(UsersTab->CB1, &QComboBox::currentIndexChanged, this, &TForm1::MarkActiveUserInMenu);
}

void TForm1::RestoreUsers() {
    const UserList list = Run.RestoreUsers();
    UsersTab->CB1->clear();
    for (const auto& name : list.Entries)
        UsersTab->CB1->addItem(ToQt(name));
    UsersTab->CB1->setCurrentIndex(list.Selected);
}

void TForm1::SaveActiveUser() {
    Run.SaveActiveUser(TextOf(UsersTab->CB1));
}

void TForm1::E1Change() {
    UsersTab->B1->setEnabled(!UsersTab->E1->text().isEmpty());
}

void TForm1::B1Click() {
    if (UsersTab->E1->text().isEmpty())
        return;
    const std::string name = ToCore(UsersTab->E1->text());
    // A write the file refuses for other reasons (disk full, no rights) is
    // not the name's fault: the user is listed, and the status bar tells of
    // the failure.
    if (Run.AddUser(name) == NameWrite::Unstorable) {
        Dlg.Message(this, ToQt(kAppTitle), ToQt(kNameRefused));
        return;
    }
    UsersTab->CB1->addItem(UsersTab->E1->text());
    UsersTab->CB1->setCurrentIndex(FindEntryIgnoringCase(ItemsOf(UsersTab->CB1), name));
    UsersTab->E1->clear();
    UsersTab->B1->setEnabled(false);
    RedrawUsersChart();
    RedrawProcessChart();
    SayIfUserLacksShownProgram();
    BuildUsersMenu();
    ReportStoreProblems();
}

void TForm1::CB1Select() {
    const std::string user = TextOf(UsersTab->CB1);
    Run.ChooseUser(user);
    UsersTab->B2->setEnabled(!IsAllUsers(user));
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
    for (int i = 0; i < UsersTab->CB1->count(); ++i) {
        const QString name = UsersTab->CB1->itemText(i);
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
    const int active = UsersTab->CB1->currentIndex();
    const QList<QAction*> items = N7Menu->actions();
    for (int i = 0; i < items.size(); ++i)
        items[i]->setChecked(i == active);
}

void TForm1::UsersMenuItemClick(QAction* item) {
    UsersTab->CB1->setCurrentIndex(
        FindEntryIgnoringCase(ItemsOf(UsersTab->CB1), ToCore(item->data().toString())));
    item->setChecked(true);
    CB1Select();
}

void TForm1::B2Click() {
    const std::string name = TextOf(UsersTab->CB1);
    if (IsAllUsers(name))
        return;
    // A user goes with every day of his: asked first, "нет" the default.
    const int days = CountStoredDays(Run.Store, {datafile::DatsSection(name)});
    const QString question = days > 0
                                 ? ToQt(kDeleteUserDays).arg(ToQt(name), ToQt(DaysPhrase(days)))
                                 : ToQt(kDeleteUser).arg(ToQt(name));
    if (!Dlg.Ask(this, ToQt(kAppTitle), question + QLatin1Char('\n') + ToQt(kCannotUndo)))
        return;
    if (!Run.DeleteUser(name, TextOf(TrafficTab->C3) == nettext::kShownModem))
        return;

    const int entry = FindEntryIgnoringCase(ItemsOf(UsersTab->CB1), name);
    if (entry >= 0)
        UsersTab->CB1->removeItem(entry);
    UsersTab->CB1->setCurrentIndex(-1);
    UsersTab->B2->setEnabled(false);
    UsersTab->CB1->setCurrentIndex(UsersTab->CB1->count() > 0 ? 0 : -1);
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
    if (!SettingsTab->CheckBox3->isChecked())
        return;
    const int entry = FindEntryIgnoringCase(ItemsOf(UsersTab->CB1), GetWindowsUserName());
    if (entry < 0)
        return;
    const bool switched = entry != UsersTab->CB1->currentIndex();
    UsersTab->CB1->setCurrentIndex(entry);
    Run.SwitchUser(TextOf(UsersTab->CB1));
    if (switched)
        SetStatusText(1, ToQt(kSwitchedByLogin).arg(UsersTab->CB1->itemText(entry)));
}

void TForm1::AutoSwitchByTypicalProcess() {
    TypicalSwitchInputs in;
    in.Enabled = ProcessTab->CLB1->count() > 0 && !SettingsTab->AutoUser->isChecked();
    if (in.Enabled) {
        in.Processes.reserve(static_cast<std::size_t>(ProcessTab->CLB1->count()));
        for (int i = 0; i < ProcessTab->CLB1->count(); ++i)
            if (IsRunningRow(ProcessTab->CLB1->item(i)))
                in.Processes.push_back(ToCore(ProcessTab->CLB1->item(i)->text()));
        in.Entries = ItemsOf(UsersTab->CB1);
        in.ActiveUser = TextOf(UsersTab->CB1);
    }
    const int entry = Run.SwitchByTypicalProcess(in);
    if (entry >= 0)
        UsersTab->CB1->setCurrentIndex(entry);
}

void TForm1::NEZamorozitClick() {
    Run.SetNoPause(SettingsTab->NEZamorozit->isChecked());
}

void TForm1::AutoUserClick() {
    Run.Config().Write(setting::kAutoUser, SettingsTab->AutoUser->isChecked());
}

void TForm1::CheckBox3Click() {
    Run.Config().Write(setting::kDetectWinUser, SettingsTab->CheckBox3->isChecked());
}
