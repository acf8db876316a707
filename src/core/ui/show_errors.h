#pragma once

#include "core/error.h"
#include "core/messages.h"

namespace ardeva {

// Runs the work of a button or key: an error stops it and is shown in the message dialog.
template <typename Work>
bool showingErrors(Messages& messages, Work work) {
  try {
    work();
    return true;
  } catch (const Error& e) {
    messages.show(QStringLiteral("Eroare"), e.message(), MessageKind::Error, button::Ok);
    return false;
  }
}

}  // namespace ardeva
