#pragma once

class QLineEdit;

namespace ardeva {

// The edit turns what is typed into upper case, as names, codes and passwords are kept.
void makeUpperCase(QLineEdit* edit, int maxLength);

}  // namespace ardeva
