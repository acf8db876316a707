#pragma once

#include <QString>

class QWidget;

namespace ardeva {

// The hint for an input error of one field: a balloon titled "Problema !" at the control, for five
// seconds. It does not wait for the user.
void problemHint(QWidget* control, const QString& text);

}  // namespace ardeva
