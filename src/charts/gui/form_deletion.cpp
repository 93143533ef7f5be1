// TForm1's date deletion commands: the two delete buttons of each chart page.
// None of them acts for the all-users entry; a deletion that did nothing
// leaves the chart as it is. What they remove cannot be
// undone, so each first asks, naming what goes and how many days, with "нет"
// the default answer; a command that would remove nothing runs unasked.
#include <QDate>

#include "accounting/users.h"
#include "app/control_text.h"
#include "app/dialogs.h"
#include "app/form.h"
#include "app/qt_text.h"
#include "charts/deletion_count.h"
#include "charts/month_names.h"
#include "core/app_texts.h"
#include "store/data_file.h"

namespace {

const char* const kUserMonth = "Удалить время пользователя \"%1\" за %2 (%3)?";
const char* const kUserAll = "Удалить всё время пользователя \"%1\" (%2)?";
const char* const kProcessMonth = "Удалить время программы \"%1\" пользователя \"%2\" за %3 (%4)?";
const char* const kProcessAll = "Удалить время всех программ пользователя \"%1\" (%2)?";
const char* const kInternetMonth = "Удалить время в интернете пользователя \"%1\" за %2 (%3)?";
const char* const kInternetAll = "Удалить всё время в интернете пользователя \"%1\" (%2)?";
const char* const kTrafficMonth = "Удалить трафик (%1) пользователя \"%2\" за %3 (%4)?";
const char* const kTrafficAll = "Удалить весь трафик (%1) пользователя \"%2\" (%3)?";
const char* const kCannotUndo = "Удалённое не вернуть.";

// "март 2024"
QString MonthWords(const QDate& date) {
    return ToQt(RussianMonthName(date.month())).toLower() + QLatin1Char(' ') +
           QString::number(date.year());
}

DeletionMonth MonthOf(const QDate& date) {
    return {date.month(), date.year()};
}

QString Days(int days) {
    return ToQt(DaysPhrase(days));
}

// Asks unless nothing would go (the all-users entry, no stored day). The
// commands then act on what they named, whatever a tick or refresh inside
// the question changed.
bool Confirmed(TForm1& form, const std::string& user, int days, const QString& question) {
    if (IsAllUsers(user) || days == 0)
        return true;
    return form.Dlg.Ask(&form, ToQt(kAppTitle), question + QLatin1Char('\n') + ToQt(kCannotUndo));
}

const char* const kNotForAllUsers = "у записи \"все пользователи\" даты не удаляются";
const char* const kNoProgramShown = "программа не выбрана";

} // namespace

void TForm1::SayWhyProcessPageCannotAct(bool deleting) {
    const bool allUsers = deleting && IsAllUsers(TextOf(UsersTab->CB1));
    SetStatusText(1, ToQt(allUsers ? kNotForAllUsers : kNoProgramShown));
}

void TForm1::BitBtn2Click() {
    const std::string user = TextOf(UsersTab->CB1);
    const QDate month = UsersChart->Picker->date();
    const int days = CountStoredDays(Run.Store, {datafile::DatsSection(user)}, MonthOf(month));
    if (!Confirmed(*this, user, days,
                   ToQt(kUserMonth).arg(ToQt(user), MonthWords(month), Days(days))))
        return;
    const DeletionResult done = Run.RemoveUserMonth(user, month.month(), month.year());
    if (!done.Done)
        return;
    RedrawUsersChart();
    ReportBadDayKeys(Run.NoticeBadDayKeys(done.BadKeys));
}

void TForm1::BitBtn3Click() {
    const std::string user = TextOf(UsersTab->CB1);
    const int days = CountStoredDays(Run.Store, {datafile::DatsSection(user)});
    if (!Confirmed(*this, user, days, ToQt(kUserAll).arg(ToQt(user), Days(days))))
        return;
    if (!Run.EraseUserDays(user).Done)
        return;
    RedrawUsersChart();
}

void TForm1::BitBtn1Click() {
    const std::string user = TextOf(UsersTab->CB1);
    const std::string program = Run.ShownProcess();
    const QDate month = ProcessChart->Picker->date();
    const int days = program.empty()
                         ? 0
                         : CountStoredDays(Run.Store, {datafile::ProcessDaysSection(user, program)},
                                           MonthOf(month));
    if (!Confirmed(
            *this, user, days,
            ToQt(kProcessMonth).arg(ToQt(program), ToQt(user), MonthWords(month), Days(days))))
        return;
    // The chart's program, not the list's selection: a refresh may have
    // moved another program onto the selected line. One that moved the chart
    // while the question waited removes nothing it did not name.
    if (Run.ShownProcess() != program)
        return;
    const DeletionResult done = Run.RemoveShownProcessMonth(user, month.month(), month.year());
    if (!done.Done) {
        SayWhyProcessPageCannotAct(true);
        return;
    }
    RedrawProcessChart();
    ReportBadDayKeys(Run.NoticeBadDayKeys(done.BadKeys));
}

void TForm1::BitBtn4Click() {
    const std::string user = TextOf(UsersTab->CB1);
    const int days = CountStoredDays(Run.Store, ProcessDaySections(Run.Store, user));
    if (!Confirmed(*this, user, days, ToQt(kProcessAll).arg(ToQt(user), Days(days))))
        return;
    if (!Run.EraseAllProcessDays(user).Done) {
        SayWhyProcessPageCannotAct(true);
        return;
    }
    RedrawProcessChart();
}

void TForm1::BitBtn6Click() {
    const std::string user = TextOf(UsersTab->CB1);
    const QDate month = InternetChart->Picker->date();
    const int days = CountStoredDays(Run.Store, {datafile::InternetSection(user)}, MonthOf(month));
    if (!Confirmed(*this, user, days,
                   ToQt(kInternetMonth).arg(ToQt(user), MonthWords(month), Days(days))))
        return;
    const DeletionResult done = Run.RemoveInternetMonth(user, month.month(), month.year());
    if (!done.Done)
        return;
    RedrawInternetChart();
    ReportBadDayKeys(Run.NoticeBadDayKeys(done.BadKeys));
}

void TForm1::BitBtn7Click() {
    const std::string user = TextOf(UsersTab->CB1);
    const int days = CountStoredDays(Run.Store, {datafile::InternetSection(user)});
    if (!Confirmed(*this, user, days, ToQt(kInternetAll).arg(ToQt(user), Days(days))))
        return;
    if (!Run.EraseInternetDays(user).Done)
        return;
    RedrawInternetChart();
}

void TForm1::BitBtn11Click() {
    const std::string user = TextOf(UsersTab->CB1);
    const char* link = TrafficLinkWord();
    const QDate month = TrafficChart->Picker->date();
    const int days = CountStoredDays(
        Run.Store,
        {datafile::TrafficSection(user, link, true), datafile::TrafficSection(user, link, false)},
        MonthOf(month));
    if (!Confirmed(
            *this, user, days,
            ToQt(kTrafficMonth)
                .arg(TrafficTab->C3->currentText(), ToQt(user), MonthWords(month), Days(days))))
        return;
    const DeletionResult done = Run.RemoveTrafficMonth(user, link, month.month(), month.year());
    if (!done.Done)
        return;
    RedrawTrafficChart();
    ReportBadDayKeys(Run.NoticeBadDayKeys(done.BadKeys));
}

void TForm1::BitBtn12Click() {
    const std::string user = TextOf(UsersTab->CB1);
    const char* link = TrafficLinkWord();
    const int days = CountStoredDays(Run.Store, {datafile::TrafficSection(user, link, true),
                                                 datafile::TrafficSection(user, link, false)});
    if (!Confirmed(*this, user, days,
                   ToQt(kTrafficAll).arg(TrafficTab->C3->currentText(), ToQt(user), Days(days))))
        return;
    if (!Run.EraseTrafficDays(user, link).Done)
        return;
    RedrawTrafficChart();
}
