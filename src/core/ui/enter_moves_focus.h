#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;

namespace ardeva {

// As the clerks work: ENTER in an edit or a list moves to the next field; in the field named
// last, it clicks the given button instead.
class EnterMovesFocus : public QObject {
 public:
  EnterMovesFocus(QWidget* window, QWidget* last = nullptr, QAbstractButton* press = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  QWidget* last_;
  QAbstractButton* press_;
};

}  // namespace ardeva
