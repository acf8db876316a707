/*
 * Shows a bar over the screen while the work runs in the same thread, so nothing would be drawn
 * unless the code let events through itself. WindowProgress passes each call on to a TContor,
 * which disables the owner on show and enables it again on hide. Every show therefore needs its
 * hide, or the owner stays disabled.
 */
#include "core/ui/progress_window.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace ardeva {

namespace {
// Lets the windows repaint between steps without taking the user's clicks and keys.
void repaint() {
  // Timers and other events still run here, so their handlers can be entered in the middle of the
  // work.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
}  // namespace

TContor::TContor(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("TContor");
  setFixedSize(329, 80);
  setCursor(Qt::WaitCursor);
  description_ = new QLabel(this);
  description_->setObjectName("DescriptionLabel");
  description_->setGeometry(16, 12, 300, 20);
  description_->setStyleSheet("color: white; font-weight: bold;");
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar");
  bar_->setGeometry(14, 36, 300, 24);
  bar_->setRange(0, 100);
  bar_->setFormat("%p%");
}

void TContor::showOver(QWidget* owner) {
  if (owner) {
    owner->setEnabled(false);
    owner->setCursor(Qt::WaitCursor);
  }
  if (QScreen* screen = QApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
  show();
  raise();
  repaint();
}

void TContor::hideFrom(QWidget* owner) {
  hide();
  // The owner may have been destroyed meanwhile; the QPointer in WindowProgress then gives null.
  if (!owner) return;
  owner->setEnabled(true);
  owner->unsetCursor();
  if (owner->isVisible()) owner->setFocus();
}

void TContor::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient g(0, 0, width(), height());
  g.setColorAt(0, QColor(0, 0, 255));
  g.setColorAt(1, QColor(0, 0, 0x50));
  p.fillRect(rect(), g);
}

void WindowProgress::show() {
  window_.showOver(owner_);
}
void WindowProgress::hide() {
  window_.hideFrom(owner_);
}

void WindowProgress::setDescription(const QString& text) {
  window_.description()->setText(text);
  repaint();
}

void WindowProgress::setMaximum(int maximum) {
  // A maximum of 0 would turn the bar into Qt's busy indicator, without a percentage.
  window_.bar()->setMaximum(std::max(maximum, 1));
}

void WindowProgress::setPosition(int position) {
  // QProgressBar ignores a value above its maximum; capped, position 12 of 10 shows as 100%.
  window_.bar()->setValue(std::min(position, window_.bar()->maximum()));
  repaint();
}

}  // namespace ardeva
