// The month names of the charts' month labels, in Russian whatever the
// system locale: the window is Russian, and "December" beside "всего 2 ч"
// reads as a fault.
#pragma once

/// The stand-alone (nominative) name of month 1..12, capitalised, in UTF-8:
/// 12 gives "Декабрь". An empty text for any other number.
const char* RussianMonthName(int month);
