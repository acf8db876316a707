#pragma once

#include "core/messages.h"

#include <QApplication>

namespace ardeva {

// The program's application object. Every event of every window passes here: an exception that a
// window's work let through is shown in the message dialog, and the program goes on, instead of
// ending it with nothing said.
class Application : public QApplication {
 public:
  using QApplication::QApplication;
  void showErrorsIn(Messages& messages) { messages_ = &messages; }
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  Messages* messages_ = nullptr;
};

}  // namespace ardeva
