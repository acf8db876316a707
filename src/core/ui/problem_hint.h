#pragma once

#include <QString>

class QWidget;

namespace ardeva {

// The hint for an input error of one field: a balloon titled "Problema !" beside the control, not
// over it nor over the fields around it, for five seconds or until the next key. It does not wait
// for the user.
void problemHint(QWidget* control, const QString& text);

}  // namespace ardeva
