// TForm1's date deletion commands: the two delete buttons of each chart page.
// None of them acts for the all-users entry, and none asks for confirmation.
#include "accounting/users.h"
#include "app/control_text.h"
#include "app/form.h"
#include "app/qt_text.h"

namespace {
const char* const kNotForAllUsers = "у записи \"все пользователи\" даты не удаляются";
const char* const kNoProgramShown = "программа не выбрана";
} // namespace

void TForm1::SayWhyProcessPageCannotAct(bool deleting) {
    const bool allUsers = deleting && IsAllUsers(TextOf(CB1));
    SetStatusText(1, ToQt(allUsers ? kNotForAllUsers : kNoProgramShown));
}

void TForm1::BitBtn2Click() {
    const DeletionResult done =
        Run.RemoveUserMonth(TextOf(CB1), VDat->date().month(), VDat->date().year());
    RedrawUsersChart();
    ReportBadDayKeys(Run.NoticeBadDayKeys(done.BadKeys));
}

void TForm1::BitBtn3Click() {
    Run.EraseUserDays(TextOf(CB1));
    RedrawUsersChart();
}

void TForm1::BitBtn1Click() {
    // The chart's program, not the list's selection: a refresh may have
    // moved another program onto the selected line.
    const DeletionResult done =
        Run.RemoveShownProcessMonth(TextOf(CB1), PDat->date().month(), PDat->date().year());
    RedrawProcessChart();
    if (!done.Done)
        SayWhyProcessPageCannotAct(true);
    ReportBadDayKeys(Run.NoticeBadDayKeys(done.BadKeys));
}

void TForm1::BitBtn4Click() {
    const DeletionResult done = Run.EraseAllProcessDays(TextOf(CB1));
    RedrawProcessChart();
    if (!done.Done)
        SayWhyProcessPageCannotAct(true);
}

void TForm1::BitBtn6Click() {
    const DeletionResult done =
        Run.RemoveInternetMonth(TextOf(CB1), IDat->date().month(), IDat->date().year());
    RedrawInternetChart();
    ReportBadDayKeys(Run.NoticeBadDayKeys(done.BadKeys));
}

void TForm1::BitBtn7Click() {
    Run.EraseInternetDays(TextOf(CB1));
    RedrawInternetChart();
}

void TForm1::BitBtn11Click() {
    const DeletionResult done = Run.RemoveTrafficMonth(TextOf(CB1), TrafficLinkWord(),
                                                       TDat->date().month(), TDat->date().year());
    if (!done.Done)
        return;
    RedrawTrafficChart();
    ReportBadDayKeys(Run.NoticeBadDayKeys(done.BadKeys));
}

void TForm1::BitBtn12Click() {
    if (!Run.EraseTrafficDays(TextOf(CB1), TrafficLinkWord()).Done)
        return;
    RedrawTrafficChart();
}
