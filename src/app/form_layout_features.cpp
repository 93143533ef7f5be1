// The controls of the process history picker and of the traffic quota.
#include <QGridLayout>
#include <QHBoxLayout>

#include "app/form.h"
#include "app/layout_helpers.h"
#include "app/qt_text.h"

using namespace layout;

namespace {

// Builds two sets of controls, a picker for one program's history and a group for the monthly
// traffic limit, and returns each as one widget for the caller to place. The controls are kept in
// TForm1 members so that other methods can reach them. No signals are connected and no stored
// values are read here.
const char* const kProgramHistory = "программа:";
const char* const kProgramHistoryHint = "все программы, по которым есть данные";
const char* const kQuotaGroup = "месячный лимит трафика";
const char* const kQuotaLimit = "лимит";
const char* const kQuotaUnit = " Мб";
const char* const kQuotaNone = "нет";
const char* const kQuotaDayCaption = "месяц считается с";
const char* const kQuotaDayUnit = " числа";
const char* const kQuotaSoundText = "звук при 90 % и 100 %";
const char* const kQuotaHint = "лимит связи, выбранной выше; 0 - без лимита";

// Large enough for any plan, small enough that its kilobytes stay exact.
constexpr int kMaxQuotaMb = 100000000;

} // namespace

QWidget* TForm1::BuildProgramHistory() {
    ProgramHistory = PickList("ProgramHistory");
    ProgramHistory->setToolTip(ToQt(kProgramHistoryHint));
    // The list gets no entries here, so its width has to follow whatever is added later.
    ProgramHistory->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Caption(kProgramHistory, ProgramHistory));
    row->addWidget(ProgramHistory);
    return box;
}

QGroupBox* TForm1::BuildQuotaGroup() {
    GroupBoxQuota = Named("GroupBoxQuota", new QGroupBox(ToQt(kQuotaGroup)));
    GroupBoxQuota->setToolTip(ToQt(kQuotaHint));
    // Zero means no limit, so the range starts there. The upper end is 102,400,000,000 KB at 1024
    // per megabyte, too large for a 32-bit integer.
    QuotaMb = NumberBox("QuotaMb", 0, kMaxQuotaMb, kQuotaUnit, kQuotaNone);
    // Days 29 to 31 are accepted although some months lack them.
    QuotaDay = NumberBox("QuotaDay", 1, 31, kQuotaDayUnit);
    QuotaSound = Check("QuotaSound", kQuotaSoundText);
    QuotaUsed = Named("QuotaUsed", new QLabel);
    auto* grid = new QGridLayout(GroupBoxQuota);
    grid->addWidget(Caption(kQuotaLimit, QuotaMb), 0, 0);
    grid->addWidget(QuotaMb, 0, 1);
    grid->addWidget(Caption(kQuotaDayCaption, QuotaDay), 0, 2);
    grid->addWidget(QuotaDay, 0, 3);
    grid->addWidget(QuotaSound, 1, 0, 1, 4);
    grid->addWidget(QuotaUsed, 2, 0, 1, 4);
    // Column 4 holds no widget; it takes the spare width and keeps the controls together on the
    // left.
    grid->setColumnStretch(4, 1);
    return GroupBoxQuota;
}
