#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ardeva {

class Messages;

// The new year offered at login (see newyear::offeredAtLogin): the question, the choice of what to
// take over, the dry run, and on its confirmation the initialization, after which the program
// ends. `letGo` closes the program's tables before the data directory changes. True when the
// program is to end.
bool offerNewYear(Messages& messages, bool databaseEmpty, int rank, const QString& dataDirectory,
                  const std::function<void()>& letGo, QWidget* parent);

}  // namespace ardeva
