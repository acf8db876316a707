#include "core/ui/problem_hint.h"

#include <QToolTip>
#include <QWidget>

namespace ardeva {

void problemHint(QWidget* control, const QString& text) {
  if (!control) return;
  QString balloon = QStringLiteral("<div style=\"width: 300px\"><b>Problema !</b><br>%1</div>").arg(text.toHtmlEscaped());
  QToolTip::showText(control->mapToGlobal(QPoint(10, 10)), balloon, control, QRect(), 5000);
}

}  // namespace ardeva
