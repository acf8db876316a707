#pragma once

#include "core/clock.h"

namespace ardeva::test {

// The day the windows' clock stands at in the window tests, whatever day they run.
inline const QDate kToday(2027, 3, 10);

}  // namespace ardeva::test
