#include "core/ui/enter_moves_focus.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace ardeva {

EnterMovesFocus::EnterMovesFocus(QWidget* window, const QList<QWidget*>& last, QAbstractButton* press)
    : QObject(window), last_(last), press_(press) {
  for (QWidget* field : window->findChildren<QWidget*>())
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field) || qobject_cast<QCheckBox*>(field))
      field->installEventFilter(this);
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  if (press_ && last_.contains(static_cast<QWidget*>(watched))) {
    press_->click();
    return true;
  }
  // As TAB does: hidden and disabled fields are passed over, and a scrolling page follows.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(watched, &tab);
  return true;
}

}  // namespace ardeva
