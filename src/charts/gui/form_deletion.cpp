// TForm1's date deletion commands: the two delete buttons of each chart page.
// None of them acts for the all-users entry, and none asks for confirmation;
// a deletion that did nothing leaves the chart and the status bar as they are.
#include "app/control_text.h"
#include "app/form.h"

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
    if (!done.Done)
        return;
    RedrawProcessChart();
    ReportBadDayKeys(Run.NoticeBadDayKeys(done.BadKeys));
}

void TForm1::BitBtn4Click() {
    if (!Run.EraseAllProcessDays(TextOf(UsersTab->CB1)).Done)
        return;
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
