// The monthly traffic quota of a link, as metered plans count it: its
// settings in "options", the kilobytes used in the current billing month
// from the stored day totals, and the notices at 90 % and at 100 %, each
// given once per billing month.
#pragma once

#include <cstdint>
#include <string>

#include "network/billing_month.h"

class ProfileStore;

struct LinkQuota {
    int QuotaMb = 0; ///< 0: no quota, the default, so nothing is said unasked
    int BillingDay = 1;
    bool Enabled() const { return QuotaMb > 0; }
    bool operator==(const LinkQuota&) const = default;
};

/// The quota of the link of `linkWord` (" lan", " modem"); a file without
/// the keys has none.
LinkQuota ReadLinkQuota(ProfileStore& store, const char* linkWord);
/// Stores the quota. A new quota or billing day clears the link's notices of
/// the billing month, so they are given again against the new figures.
bool WriteLinkQuota(ProfileStore& store, const char* linkWord, const LinkQuota& quota);

/// Kilobytes received and sent on the link on the days of the billing
/// month, over every named user of the user list: the plan counts the link,
/// whoever used it. Days are read by their day keys, so a month costs the
/// same reads after ten years of records as after one.
std::int64_t BillingMonthUsageKb(ProfileStore& store, const char* linkWord,
                                 const BillingMonth& month);

enum class QuotaLevel { Below = 0, Warning = 90, Reached = 100 };

/// Reached from 100 % of the quota on, Warning from 90 %; Below without a quota.
QuotaLevel QuotaLevelOf(std::int64_t usedKb, std::int64_t quotaKb);

struct QuotaStatus {
    bool Enabled = false; ///< all else is empty without a quota
    BillingMonth Month;
    std::int64_t UsedKb = 0;
    std::int64_t QuotaKb = 0;
    QuotaLevel Level = QuotaLevel::Below;
    /// The level first reached in this billing month by this check, to be
    /// said in the status bar (and sounded, if chosen); Below otherwise. It is
    /// stored before the check returns, so it is not given again in the same
    /// billing month, not after a restart either.
    QuotaLevel Announce = QuotaLevel::Below;
};

/// One check of the link's quota on `today`.
QuotaStatus CheckLinkQuota(ProfileStore& store, const char* linkWord, const CalendarDay& today);

/// For the traffic page: "с 5 марта по 4 апреля: 4,5 Гб из 5,0 Гб (90 %)".
std::string QuotaUsageText(const QuotaStatus& status);
/// For the status bar: "сеть: израсходовано 90 % месячного лимита трафика"
/// or "интернет: месячный лимит трафика исчерпан"; empty for Below.
std::string QuotaNoticeText(const char* linkWord, QuotaLevel level);
