#include "app/application.h"

#include "core/ui/show_errors.h"

namespace ardeva {

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    if (!messages_) throw;  // nothing to show it with yet
    showError(*messages_, e);
    return false;
  }
}

}  // namespace ardeva
