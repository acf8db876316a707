#pragma once

#include "core/messages.h"

#include <QDialog>
#include <map>

class QLabel;
class QPushButton;
class QScrollArea;

namespace ardeva {

// The message dialog of the whole program: a coloured title band with the kind's icon, the centred
// text with its bold lines, and up to four buttons spread over the bottom band. A text longer than
// five lines makes it taller, up to the screen's height, and scrolls beyond.
class TErori : public QDialog {
  Q_OBJECT
 public:
  explicit TErori(QWidget* parent = nullptr);

  // Shows the message modally and returns the answer; with no buttons shows nothing and gives Renunt.
  int showMessage(const QString& title, const QString& text, int kind, int buttons);
  // Lays the dialog out for a message without showing it.
  void prepare(const QString& title, const QString& text, int kind, int buttons);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* icon_;
  QLabel* title_;
  QScrollArea* textArea_;
  QLabel* text_;
  std::map<int, QPushButton*> buttons_;
  unsigned gradientFrom_ = 0, gradientTo_ = 0;
};

// The message dialog as the logic sees it.
class DialogMessages : public Messages {
 public:
  explicit DialogMessages(QWidget* parent = nullptr) : dialog_(parent) {}
  int show(const QString& title, const QString& text, MessageKind kind, int buttons) override {
    return dialog_.showMessage(title, text, int(kind), buttons);
  }

 private:
  TErori dialog_;
};

}  // namespace ardeva
