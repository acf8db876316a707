#include "core/ui/problem_hint.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QToolTip>
#include <QWidget>
#include <algorithm>

namespace ardeva {

namespace {

constexpr int kGap = 6;  // between the field and the balloon

// The balloon QToolTip shows: it places it below and right of the point, by the size of the mouse
// pointer, which would cover the field and the one under it.
QWidget* shownBalloon() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) return w;
  return nullptr;
}

// Beside the control, level with its top: at its right, or at its left where the screen ends
// first, or under it where neither side has room.
QPoint besideControl(const QWidget& control, QSize balloon) {
  const QRect field(control.mapToGlobal(QPoint(0, 0)), control.size());
  const QScreen* screen = control.screen();
  const QRect room = screen ? screen->availableGeometry() : QRect(field.topLeft(), QSize(1 << 16, 1 << 16));
  QPoint at(field.right() + 1 + kGap, field.top());
  if (at.x() + balloon.width() > room.right() + 1) at.setX(field.left() - kGap - balloon.width());
  if (at.x() < room.left()) at = QPoint(field.left(), field.bottom() + 1 + kGap);
  at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - balloon.width())));
  at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - balloon.height())));
  return at;
}

// Takes the balloon away at the next key the user presses, which answers it.
class HiddenAtNextKey : public QObject {
 public:
  static void install() {
    static HiddenAtNextKey* watching = nullptr;
    if (watching) return;
    watching = new HiddenAtNextKey;
    qApp->installEventFilter(watching);
    QObject::connect(watching, &QObject::destroyed, [] { watching = nullptr; });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    QToolTip::hideText();
    deleteLater();
    qApp->removeEventFilter(this);
    return false;
  }
};

}  // namespace

void problemHint(QWidget* control, const QString& text) {
  if (!control) return;
  QString balloon =
      QStringLiteral("<div style=\"width: 300px\"><b>Problema !</b><br>%1</div>").arg(text.toHtmlEscaped());
  QToolTip::showText(control->mapToGlobal(QPoint(control->width(), 0)), balloon, control, QRect(), 5000);
  if (QWidget* shown = shownBalloon()) shown->move(besideControl(*control, shown->frameGeometry().size()));
  HiddenAtNextKey::install();
}

}  // namespace ardeva
