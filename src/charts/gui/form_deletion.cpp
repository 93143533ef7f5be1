// TForm1's date deletion commands: the two delete buttons of each chart page.
// None of them acts for the all-users entry, and none asks for confirmation;
// a deletion that did nothing leaves the chart as it is.
#include "accounting/users.h"
#include "app/control_text.h"
#include "app/form.h"
#include "app/qt_text.h"

namespace {
const char* const kNotForAllUsers = "у записи \"все пользователи\" даты не удаляются";
const char* const kNoProgramShown = "программа не выбрана";
} // namespace

void TForm1::SayWhyProcessPageCannotAct(bool deleting) {
    const bool allUsers = deleting && IsAllUsers(TextOf(UsersTab->CB1));
    SetStatusText(1, ToQt(allUsers ? kNotForAllUsers : kNoProgramShown));
}

void TForm1::BitBtn2Click() {
    const DeletionResult done =
        Run.RemoveUserMonth(TextOf(UsersTab->CB1), UsersChart->Picker->date().month(),
                            UsersChart->Picker->date().year());
    if (!done.Done)
        return;
    RedrawUsersChart();
    ReportBadDayKeys(Run.NoticeBadDayKeys(done.BadKeys));
}

void TForm1::BitBtn3Click() {
    if (!Run.EraseUserDays(TextOf(UsersTab->CB1)).Done)
        return;
    RedrawUsersChart();
}

void TForm1::BitBtn1Click() {
    // The chart's program, not the list's selection: a refresh may have
    // moved another program onto the selected line.
    const DeletionResult done =
        Run.RemoveShownProcessMonth(TextOf(UsersTab->CB1), ProcessChart->Picker->date().month(),
                                    ProcessChart->Picker->date().year());
    if (!done.Done) {
        SayWhyProcessPageCannotAct(true);
        return;
    }
    RedrawProcessChart();
    ReportBadDayKeys(Run.NoticeBadDayKeys(done.BadKeys));
}

void TForm1::BitBtn4Click() {
    const DeletionResult done = Run.EraseAllProcessDays(TextOf(UsersTab->CB1));
    if (!done.Done) {
        SayWhyProcessPageCannotAct(true);
        return;
    }
    RedrawProcessChart();
}

void TForm1::BitBtn6Click() {
    const DeletionResult done =
        Run.RemoveInternetMonth(TextOf(UsersTab->CB1), InternetChart->Picker->date().month(),
                                InternetChart->Picker->date().year());
    if (!done.Done)
        return;
    RedrawInternetChart();
    ReportBadDayKeys(Run.NoticeBadDayKeys(done.BadKeys));
}

void TForm1::BitBtn7Click() {
    if (!Run.EraseInternetDays(TextOf(UsersTab->CB1)).Done)
        return;
    RedrawInternetChart();
}

void TForm1::BitBtn11Click() {
    const DeletionResult done = Run.RemoveTrafficMonth(TextOf(UsersTab->CB1), TrafficLinkWord(),
                                                       TrafficChart->Picker->date().month(),
                                                       TrafficChart->Picker->date().year());
    if (!done.Done)
        return;
    RedrawTrafficChart();
    ReportBadDayKeys(Run.NoticeBadDayKeys(done.BadKeys));
}

void TForm1::BitBtn12Click() {
    if (!Run.EraseTrafficDays(TextOf(UsersTab->CB1), TrafficLinkWord()).Done)
        return;
    RedrawTrafficChart();
}
