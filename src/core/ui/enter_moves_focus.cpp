/*
 * Filters the key presses of a window's fields and turns ENTER into a Tab, a button click or, in a
 * memo with Shift, an ordinary new line. The constructor puts the filter on the fields, and
 * eventFilter then decides key by key.
 */
#include "core/ui/enter_moves_focus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace ardeva {

EnterMovesFocus::EnterMovesFocus(QWidget* window, const QList<QWidget*>& last, QAbstractButton* press)
    : QObject(window), last_(last), press_(press) {
  // Only widgets that exist now are found, so create this object after the window's fields.
  for (QWidget* field : window->findChildren<QWidget*>()) {
    if (field->window() != window) continue;  // a dialog of the window has its own
    if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
      memo->setTabChangesFocus(true);  // no tab characters
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field) ||
        qobject_cast<QCheckBox*>(field) || qobject_cast<QPlainTextEdit*>(field) ||
        qobject_cast<QPushButton*>(field) || qobject_cast<QToolButton*>(field))
      field->installEventFilter(this);
  }
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  if (qobject_cast<QPlainTextEdit*>(watched) && key->modifiers() & Qt::ShiftModifier)
    return false;  // a new line
  auto* button = qobject_cast<QAbstractButton*>(watched);
  // A check box is a QAbstractButton too, but ENTER must move on from it and not toggle it.
  if (button && !qobject_cast<QCheckBox*>(watched)) {
    button->click();
    return true;
  }
  if (press_ && last_.contains(static_cast<QWidget*>(watched))) {
    press_->click();
    return true;
  }
  // As TAB does: hidden and disabled fields are passed over, and a scrolling page follows.
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  // The Tab passes through this same filter, which lets it by since it is not ENTER, so there is
  // no loop.
  QCoreApplication::sendEvent(watched, &tab);
  return true;
}

}  // namespace ardeva
