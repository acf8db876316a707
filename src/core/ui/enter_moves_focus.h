#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QWidget;

namespace ardeva {

// As the clerks work: ENTER in an edit, a list or a check box moves to the next field; in a field named last,
// it clicks the given button instead.
class EnterMovesFocus : public QObject {
 public:
  EnterMovesFocus(QWidget* window, QWidget* last = nullptr, QAbstractButton* press = nullptr)
      : EnterMovesFocus(window, QList<QWidget*>{last}, press) {}
  EnterMovesFocus(QWidget* window, const QList<QWidget*>& last, QAbstractButton* press);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QWidget*> last_;
  QAbstractButton* press_;
};

}  // namespace ardeva
