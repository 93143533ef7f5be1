// TForm1's date deletion commands: the two delete buttons of each chart page.
// None of them acts for the all-users entry, and none asks for confirmation.
#include <string_view>

#include "accounting/users.h"
#include "app/control_text.h"
#include "app/form.h"
#include "charts/day_deletion.h"
#include "store/data_file.h"

namespace {

// Keys that are no dates are skipped by the removals and named afterwards.
struct BadKeys {
    std::vector<std::string> Keys;
    BadKeySink Sink() {
        return [this](const std::string& key) { Keys.push_back(key); };
    }
};

} // namespace

LinkState& TForm1::LinkOf(const char* linkWord) {
    return std::string_view(linkWord) == datafile::kModemWord ? Traffic.Modem : Traffic.Lan;
}

void TForm1::BitBtn2Click() {
    const std::string user = TextOf(CB1);
    BadKeys bad;
    if (!IsAllUsers(user)) {
        RemoveMonthDays(Store, SharedKeyList, datafile::DatsSection(user), VDat->date().month(),
                        VDat->date().year(), bad.Sink());
        SharedKeyList.clear();
    }
    RedrawUsersChart();
    ReportBadDayKeys(bad.Keys);
}

void TForm1::BitBtn3Click() {
    const std::string user = TextOf(CB1);
    if (!IsAllUsers(user))
        Store.EraseSection(datafile::DatsSection(user));
    RedrawUsersChart();
}

void TForm1::BitBtn1Click() {
    const std::string user = TextOf(CB1);
    const std::string process = SelectedProcessName();
    BadKeys bad;
    if (!IsAllUsers(user) && !process.empty()) {
        RemoveMonthDays(Store, SharedKeyList, datafile::ProcessDaysSection(user, process),
                        PDat->date().month(), PDat->date().year(), bad.Sink());
        SharedKeyList.clear();
    }
    RedrawProcessChart();
    ReportBadDayKeys(bad.Keys);
}

void TForm1::BitBtn4Click() {
    const std::string user = TextOf(CB1);
    if (!IsAllUsers(user)) {
        EraseAllProcessDays(Store, SharedKeyList, user);
        SharedKeyList.clear();
    }
    RedrawProcessChart();
}

void TForm1::BitBtn6Click() {
    const std::string user = TextOf(CB1);
    BadKeys bad;
    if (!IsAllUsers(user)) {
        RemoveMonthDays(Store, SharedKeyList, datafile::InternetSection(user), IDat->date().month(),
                        IDat->date().year(), bad.Sink());
        SharedKeyList.clear();
    }
    RedrawInternetChart();
    ReportBadDayKeys(bad.Keys);
}

void TForm1::BitBtn7Click() {
    const std::string user = TextOf(CB1);
    if (!IsAllUsers(user))
        Store.EraseSection(datafile::InternetSection(user));
    RedrawInternetChart();
}

void TForm1::BitBtn11Click() {
    const std::string user = TextOf(CB1);
    if (IsAllUsers(user))
        return;
    const char* link = TrafficLinkWord();
    LinkState& state = LinkOf(link);
    const int month = TDat->date().month();
    const int year = TDat->date().year();
    // Today's count restarts only when today's key is among those removed;
    // for another month it keeps the kilobytes already counted today.
    const LocalDateTime today = Clk.Now();
    if (InDeletionMonth(today.Month, today.Year, month, year))
        RestartTodayCount(state);
    BadKeys bad;
    RemoveMonthDays(Store, SharedKeyList, datafile::TrafficSection(user, link, true), month, year,
                    bad.Sink());
    RemoveMonthDays(Store, SharedKeyList, datafile::TrafficSection(user, link, false), month, year,
                    bad.Sink());
    SharedKeyList.clear();
    RedrawTrafficChart();
    ReportBadDayKeys(bad.Keys);
}

void TForm1::BitBtn12Click() {
    const std::string user = TextOf(CB1);
    if (IsAllUsers(user))
        return;
    const char* link = TrafficLinkWord();
    ClearDayTotals(LinkOf(link));
    Store.EraseSection(datafile::TrafficSection(user, link, true));
    Store.EraseSection(datafile::TrafficSection(user, link, false));
    RedrawTrafficChart();
}
