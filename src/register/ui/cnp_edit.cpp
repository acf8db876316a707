/*
 * Lets digits and a few editing and movement keys through to a 13-character edit, and leaves
 * judging the text, its birth date and its sex to personal_code.
 */
#include "register/ui/cnp_edit.h"

#include "register/personal_code.h"

#include <QKeyEvent>

namespace ardeva {

TCNPEdit::TCNPEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(13);
  setContextMenuPolicy(Qt::NoContextMenu);  // no pasting of other characters
}

bool TCNPEdit::corect() const {
  return personal_code::isValid(text(), acceptGol_);
}
QDate TCNPEdit::nascutLa() const {
  return personal_code::birthDate(text());
}
QString TCNPEdit::sex() const {
  return personal_code::sex(text());
}

void TCNPEdit::keyPressEvent(QKeyEvent* event) {
  QString typed = event->text();
  // The range test narrows isDigit(), which also accepts the digits of other scripts.
  if (typed.size() == 1 && typed.at(0).isDigit() && typed.at(0).unicode() <= u'9' &&
      typed.at(0).unicode() >= u'0') {
    // A lone 0 is a placeholder: typing 5 over it gives 5, not 05.
    if (text() == u"0") clear();
    // A full field still takes a digit when there is a selection, because insert() replaces it.
    if (!hasSelectedText() && text().size() >= 13) return;
    insert(typed);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Backspace:
      return backspace();
    case Qt::Key_Delete:
      return del();
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
      return QLineEdit::keyPressEvent(event);
    default:
      event->ignore();  // no other characters, no pasting
  }
}

}  // namespace ardeva
