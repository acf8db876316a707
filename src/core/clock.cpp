#include "core/clock.h"

#include <atomic>

namespace ardeva::clock {

namespace {
std::atomic<qint64> fixedAt{0};  // milliseconds since the epoch, 0 for the system's clock
}

QDateTime now() {
  const qint64 at = fixedAt.load();
  return at != 0 ? QDateTime::fromMSecsSinceEpoch(at) : QDateTime::currentDateTime();
}

QDate today() {
  return now().date();
}

void setFixed(const QDateTime& moment) {
  fixedAt = moment.isValid() ? moment.toMSecsSinceEpoch() : 0;
}

}  // namespace ardeva::clock
