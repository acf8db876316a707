#pragma once

#include <QDate>
#include <QDateTime>

// Today and now as the program sees them: the system's, unless a test has set a moment of its own,
// so that what a window shows of the date does not hang on the day the tests run.
namespace ardeva::clock {

QDate today();
QDateTime now();
// From now on the clock stands at `moment`; an invalid one gives the system's back.
void setFixed(const QDateTime& moment);

}  // namespace ardeva::clock
