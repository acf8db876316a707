/*
 * Polls for the active modal window on a timer, which keeps firing inside a dialog's own exec()
 * loop while the test is blocked there.
 */
#include "support/modal_watchdog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>

namespace ardeva::test {

namespace {
ModalWatchdog* running = nullptr;
}  // namespace

ModalWatchdog::ModalWatchdog(std::chrono::milliseconds patience) : patience_(patience) {
  running = this;
  connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::look);
  timer_.start(50);
}

ModalWatchdog* ModalWatchdog::instance() {
  return running;
}

void ModalWatchdog::look() {
  QWidget* modal = QApplication::activeModalWidget();
  // A change of window, or to none, restarts the wait, so successive short dialogs never add up.
  if (modal != modal_) {
    modal_ = modal;
    since_ = std::chrono::steady_clock::now();
    return;
  }
  if (!modal || std::chrono::steady_clock::now() - since_ < patience_) return;
  ADD_FAILURE() << "a modal window stayed open unanswered: \"" << modal->windowTitle().toStdString() << "\" ("
                << modal->metaObject()->className() << ")";
  if (auto* dialog = qobject_cast<QDialog*>(modal))
    dialog->reject();
  else
    modal->close();
  // A window that refuses to close is timed afresh, not failed again every 50 ms.
  modal_ = nullptr;
}

}  // namespace ardeva::test
