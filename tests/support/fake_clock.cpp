// Calendar arithmetic of the fake clock (through QDateTime, no time zone).
#include "support/fake_clock.h"

#include <QDateTime>

void FakeClock::AdvanceSeconds(long long seconds) {
    QDateTime t(QDate(Time.Year, Time.Month, Time.Day), QTime(Time.Hour, Time.Minute, Time.Second),
                Qt::UTC);
    t = t.addSecs(seconds);
    Time = {t.date().year(), t.date().month(),  t.date().day(),
            t.time().hour(), t.time().minute(), t.time().second()};
}
