#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QWidget;

namespace ardeva {

// As the clerks work: ENTER in an edit, a list, a check box or a memo moves to the next field, as Tab
// does (a new line in a memo is Shift+ENTER); in a field named last, it clicks the given button
// instead; on a push button it presses that button. It serves the fields of its own window only,
// not those of the dialogs the window owns.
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
