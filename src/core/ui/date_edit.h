#pragma once

#include <QDateEdit>

namespace ardeva {

// A date as the clerks type it: the eight digits left to right, with or without the dots, whatever
// part of the field the cursor stands in; a day the month does not have (typed, or kept while only
// the month was typed) is refused with a hint and the date goes back to what it was, never to
// another. The calendar still drops down.
class DateEdit : public QDateEdit {
 public:
  explicit DateEdit(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void typed();

  QDate before_;                  // the date before the clerk began to type
  int day_ = 0;                   // the day he typed, 0 before he typed one
  Section typingIn_ = NoSection;  // the part the last digits went into
  bool movedOn_ = false;          // the last digit filled its part and moved to the next
};

}  // namespace ardeva
