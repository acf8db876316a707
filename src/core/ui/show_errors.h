#pragma once

#include "base/error.h"
#include "core/messages.h"

namespace ardeva {

// Shows an exception that stopped some work in the message dialog.
inline void showError(Messages& messages, const std::exception& e) {
  messages.show(QStringLiteral("Eroare"), messageOf(e), MessageKind::Error, button::Ok);
}

// Runs the work of a button or key: an error stops it and is shown in the message dialog. Any
// standard exception is caught here too, so that none has to cross the window toolkit's code.
template <typename Work>
bool showingErrors(Messages& messages, Work work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    showError(messages, e);
    return false;
  }
}

}  // namespace ardeva
