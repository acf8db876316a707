#include "app/application.h"

#include "core/error.h"

namespace ardeva {

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    if (!messages_) throw;  // nothing to show it with yet
    messages_->show(QStringLiteral("Eroare"), messageOf(e), MessageKind::Error, button::Ok);
    return false;
  }
}

}  // namespace ardeva
