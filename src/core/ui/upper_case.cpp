/*
 * Replaces typed text by its upper case form at each edit.
 */
#include "core/ui/upper_case.h"

#include <QLineEdit>

namespace ardeva {

void makeUpperCase(QLineEdit* edit, int maxLength) {
  edit->setMaxLength(maxLength);
  // textEdited is not sent for setText(), so the handler does not call itself.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    if (text == text.toUpper()) return;
    int cursor = edit->cursorPosition();
    edit->setText(text.toUpper());
    // setText() moves the cursor to the end, which would disturb typing in the middle.
    edit->setCursorPosition(cursor);
  });
}

}  // namespace ardeva
