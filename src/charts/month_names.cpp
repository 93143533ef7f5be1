// The table of Russian month names.
#include "charts/month_names.h"

namespace {

// Looks a month number up in a zero-based table after a range check: month 12 reads entry 11.
const char* const kMonthNames[12] = {
    "Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
    "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь",
};

} // namespace

const char* RussianMonthName(int month) {
    if (month < 1 || month > 12)
        return "";
    return kMonthNames[month - 1];
}
