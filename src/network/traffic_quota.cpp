// The monthly traffic quota: settings, usage, notices.
#include "network/traffic_quota.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "accounting/users.h"
#include "charts/bar_texts.h"
#include "network/network_texts.h"
#include "store/data_file.h"
#include "store/day_key.h"
#include "store/profile_store.h"

namespace {

// Grades a link's stored day totals against its monthly limit and decides which notice is due.
// CheckLinkQuota drives the work: it reads the settings, sums the billing month, grades the sum
// and compares the grade with the notice kept in the options section. Its status is what
// QuotaUsageText puts into words. The store's CurrentSection is shared and is moved by the helpers
// here, so a caller must set it again before its own keyed reads or writes.
constexpr const char* kLanName = "сеть";
constexpr const char* kWarningText = ": израсходовано 90 % месячного лимита трафика";
constexpr const char* kReachedText = ": месячный лимит трафика исчерпан";
constexpr const char* kUsageFrom = "с ";
constexpr const char* kUsageTo = " по ";
constexpr const char* kUsageOf = " из ";

std::string Key(const char* prefix, const char* linkWord) {
    return std::string(prefix) + linkWord;
}

// Compares the characters, not the pointers, so a link word from another buffer matches too.
bool IsModem(const char* linkWord) {
    return std::string_view(linkWord) == datafile::kModemWord;
}

// The stored notice: the first day of the billing month it was given in,
// and its level, "05.03.2024 90". Anything else reads as no notice.
QuotaLevel NoticeGiven(ProfileStore& store, const char* linkWord, const BillingMonth& month) {
    store.CurrentSection = datafile::kOptions;
    const std::string text = store.ReadString(Key(datafile::kQuotaNoticePrefix, linkWord), "");
    const std::size_t blank = text.find(' ');
    // A notice from an earlier billing month fails this date match and so lapses by itself, with
    // no cleanup at the month's turn.
    if (blank == std::string::npos || text.substr(0, blank) != DayKeyOf(month.First))
        return QuotaLevel::Below;
    const std::string_view level = std::string_view(text).substr(blank + 1);
    if (level == "100")
        return QuotaLevel::Reached;
    if (level == "90")
        return QuotaLevel::Warning;
    return QuotaLevel::Below;
}

// Writes the enum's numeric value, so the numbers of QuotaLevel are part of the stored format and
// must stay equal to the texts NoticeGiven compares. One key per link holds the latest notice; a
// new one replaces it.
bool StoreNotice(ProfileStore& store, const char* linkWord, const BillingMonth& month,
                 QuotaLevel level) {
    store.CurrentSection = datafile::kOptions;
    return store.WriteString(Key(datafile::kQuotaNoticePrefix, linkWord),
                             DayKeyOf(month.First) + ' ' + std::to_string(static_cast<int>(level)));
}

std::string DayOfMonthName(const CalendarDay& day) {
    // DayName without the year: the billing month is always the current one.
    const std::string name = DayName(day.Day, day.Month, day.Year);
    return name.substr(0, name.rfind(' '));
}

} // namespace

LinkQuota ReadLinkQuota(ProfileStore& store, const char* linkWord) {
    store.CurrentSection = datafile::kOptions;
    LinkQuota quota;
    // A negative stored quota becomes 0 and so counts as none; on the next setting, a day of 0
    // reads as 1 and one of 40 as 31.
    quota.QuotaMb = std::max(0, store.ReadInt(Key(datafile::kQuotaPrefix, linkWord), 0));
    quota.BillingDay =
        std::clamp(store.ReadInt(Key(datafile::kQuotaDayPrefix, linkWord), 1), 1, 31);
    return quota;
}

bool WriteLinkQuota(ProfileStore& store, const char* linkWord, const LinkQuota& quota) {
    // Must be compared before the writes below, which would make both sides equal. Saving
    // unchanged settings therefore keeps the notice already given.
    const bool changed = ReadLinkQuota(store, linkWord) != quota;
    store.CurrentSection = datafile::kOptions;
    bool ok = store.WriteInt(Key(datafile::kQuotaPrefix, linkWord), quota.QuotaMb);
    // The write stands left of && so that it still runs when the first one failed.
    ok = store.WriteInt(Key(datafile::kQuotaDayPrefix, linkWord), quota.BillingDay) && ok;
    if (changed)
        store.DeleteKey(datafile::kOptions, Key(datafile::kQuotaNoticePrefix, linkWord));
    return ok;
}

std::int64_t BillingMonthUsageKb(ProfileStore& store, const char* linkWord,
                                 const BillingMonth& month) {
    std::vector<std::string> keys, users;
    store.CurrentSection = datafile::kUsers;
    store.ReadSectionKeys(keys);
    // Names differing only in letter case lead to the same stored sections, so a second spelling
    // would count that traffic twice.
    for (const auto& user : keys)
        if (!IsAllUsers(user) && FindEntryIgnoringCase(users, user) < 0)
            users.push_back(user);

    std::int64_t used = 0;
    for (const auto& user : users) {
        for (bool in : {true, false}) {
            store.CurrentSection = datafile::TrafficSection(user, linkWord, in);
            // Both ends of the month count, and a day without a record adds 0.
            for (CalendarDay day = month.First; day <= month.Last; day = NextDay(day))
                used += store.ReadInt(DayKeyOf(day), 0);
        }
    }
    return used;
}

QuotaLevel QuotaLevelOf(std::int64_t usedKb, std::int64_t quotaKb) {
    if (quotaKb <= 0)
        return QuotaLevel::Below;
    if (usedKb >= quotaKb)
        return QuotaLevel::Reached;
    // Multiplying both sides keeps the 90 % test exact in integers: for 1024 KB the limit is 9216,
    // so 921 KB (9210) is below and 922 KB (9220) warns.
    if (usedKb * 10 >= quotaKb * 9)
        return QuotaLevel::Warning;
    return QuotaLevel::Below;
}

QuotaStatus CheckLinkQuota(ProfileStore& store, const char* linkWord, const CalendarDay& today) {
    QuotaStatus status;
    const LinkQuota quota = ReadLinkQuota(store, linkWord);
    if (!quota.Enabled())
        return status;
    status.Enabled = true;
    status.Month = BillingMonthOf(today, quota.BillingDay);
    // Widened before multiplying, since from 2097152 MB on the product exceeds a 32-bit int.
    status.QuotaKb = std::int64_t{quota.QuotaMb} * 1024;
    status.UsedKb = BillingMonthUsageKb(store, linkWord, status.Month);
    status.Level = QuotaLevelOf(status.UsedKb, status.QuotaKb);
    // Only a higher level is news: usage that falls back (days deleted)
    // and climbs again in the same billing month is not said twice. Usage
    // that jumps past both levels at once still hears the 90 % notice
    // first; the 100 % one follows at the next check.
    const QuotaLevel given = NoticeGiven(store, linkWord, status.Month);
    if (status.Level > given) {
        // With nothing given and usage at 120 %, this check picks Warning; the next finds 90
        // stored and picks Reached.
        const QuotaLevel next = given < QuotaLevel::Warning ? QuotaLevel::Warning : status.Level;
        // Announced only once stored. After a failed write Announce stays Below, and the next
        // check tries the same notice again.
        if (StoreNotice(store, linkWord, status.Month, next))
            status.Announce = next;
    }
    return status;
}

std::string QuotaUsageText(const QuotaStatus& status) {
    if (!status.Enabled)
        return {};
    // The Enabled test above also guards this division, as a status without a quota holds QuotaKb
    // 0. The result is rounded down and may pass 100: 1536 of 1024 KB gives 150.
    const std::int64_t percent = status.UsedKb * 100 / status.QuotaKb;
    return kUsageFrom + DayOfMonthName(status.Month.First) + kUsageTo +
           DayOfMonthName(status.Month.Last) + ": " + ReadableKilobytes(status.UsedKb) + kUsageOf +
           ReadableKilobytes(status.QuotaKb) + " (" + std::to_string(percent) + " %)";
}

std::string QuotaNoticeText(const char* linkWord, QuotaLevel level) {
    const std::string link = IsModem(linkWord) ? nettext::kShownModem : kLanName;
    switch (level) {
    case QuotaLevel::Warning:
        return link + kWarningText;
    case QuotaLevel::Reached:
        return link + kReachedText;
    case QuotaLevel::Below:
        break;
    }
    return {};
}
