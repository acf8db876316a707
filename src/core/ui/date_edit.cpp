#include "core/ui/date_edit.h"

#include "core/edition.h"
#include "core/ui/problem_hint.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <utility>

namespace ardeva {

namespace {

bool isSeparator(const QString& text) {
  return text == u"." || text == u"," || text == u"/" || text == u"-";
}

}  // namespace

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent) {
  setDisplayFormat(edition::kDateFormat);
  setCalendarPopup(true);
  // The process formats its numbers in the C locale; the calendar's months and days are Romanian.
  calendarWidget()->setLocale(QLocale(QLocale::Romanian, QLocale::Romania));
  connect(this, &QDateEdit::editingFinished, this, [this] { typed(); });
}

void DateEdit::focusInEvent(QFocusEvent* event) {
  QDateEdit::focusInEvent(event);
  typingIn_ = NoSection;
  movedOn_ = false;
}

void DateEdit::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  if (text.size() == 1 && text.at(0).isDigit()) {
    if (!before_.isValid()) before_ = date();
    // The first digit of a part replaces it, as typed from its start.
    const Section before = currentSection();
    if (before != typingIn_) {
      setSelectedSection(before);
      if (before == DaySection) day_ = 0;
    }
    // The day as typed: the edit holds a day within the month it shows.
    if (before == DaySection) day_ = day_ * 10 + text.toInt();
    QDateEdit::keyPressEvent(event);
    movedOn_ = currentSection() != before;
    typingIn_ = movedOn_ ? NoSection : before;
    return;
  }
  const bool skip = isSeparator(text) && movedOn_;  // the digits already moved on to the next part
  typingIn_ = NoSection;
  movedOn_ = false;
  if (skip) return event->accept();
  QDateEdit::keyPressEvent(event);
}

void DateEdit::typed() {
  const QDate before = std::exchange(before_, QDate());
  const int typedDay = std::exchange(day_, 0);
  if (!before.isValid()) return;  // nothing was typed
  // The day typed, or the one the date had when only its month or year was typed.
  const int day = typedDay != 0 ? typedDay : before.day();
  if (date().day() == day) return;
  // The edit holds a day within the month shown while the day is typed: 31 typed over a date of
  // November stands as 30 until the month is typed too.
  if (const QDate wanted(date().year(), date().month(), day); wanted.isValid()) return setDate(wanted);
  // The month has fewer days: the edit would have moved the day.
  problemHint(this, QStringLiteral("Data %1.%2 nu exista!")
                        .arg(day, 2, 10, QLatin1Char('0'))
                        .arg(date().toString(QStringLiteral("MM.yyyy"))));
  setDate(before);
}

}  // namespace ardeva
