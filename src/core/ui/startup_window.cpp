/*
 * Builds the start-up window and keeps it painted while the start-up work runs. The first show
 * arms a one-second timer, whose startRequested signal hands control to that work. From then on
 * status(), advance() and rows() change the label or the bar and process the pending events, so
 * that the change is seen before the caller goes on. The bar is shared: a long step borrows it
 * through rows(), and steps_ keeps the start's own value meanwhile.
 */
#include "core/ui/startup_window.h"

#include "core/edition.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <utility>

namespace ardeva {

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("TForm1");
  setFixedSize(427, 201);
  setCursor(Qt::WaitCursor);
  setWindowTitle(edition::kApplicationTitle);

  // The version twice: a grey copy two pixels behind a white one.
  const std::pair<const char*, QPoint> versions[] = {{"color: grey;", QPoint(22, 32)},
                                                     {"color: white;", QPoint(20, 30)}};
  // Later children are stacked above earlier ones, so the grey label has to be created first.
  for (auto [colour, at] : versions) {
    auto* version = new QLabel(edition::kVersionText, this);
    version->setStyleSheet(QStringLiteral("%1 font: bold 24px 'Arial';").arg(QLatin1String(colour)));
    version->setGeometry(at.x(), at.y(), 390, 34);
  }
  auto* line = new QLabel(QStringLiteral("Evidenta taxelor si impozitelor locale."), this);
  line->setStyleSheet("color: white; font: bold 13px 'Arial';");
  line->setGeometry(20, 80, 390, 20);
  status_ = new QLabel(QStringLiteral("Incarcare date"), this);
  status_->setObjectName("StatusLabel");
  status_->setStyleSheet("color: white;");
  status_->setGeometry(20, 130, 390, 18);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar");
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->setGeometry(20, 155, 387, 22);
  if (QScreen* screen = QApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void TForm1::status(const QString& text) {
  status_->setText(text);
  // Clicks and keys stay queued, so none is handled in the middle of the caller's work.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::advance(int steps) {
  bar_->setValue(std::min(bar_->value() + steps, bar_->maximum()));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::rows(qint64 done, qint64 total) {
  // A negative steps_ means no long step is running, so only the first call saves the bar: at 40,
  // rows(50, 200) shows 25 and rows(200, 200) puts 40 back.
  if (steps_ < 0) steps_ = bar_->value();
  bar_->setValue(total > 0 ? int(std::min(done, total) * bar_->maximum() / total) : 0);
  if (done >= total) bar_->setValue(std::exchange(steps_, -1));
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window hidden and shown again must not run the start-up twice.
  if (started_) return;
  started_ = true;
  QTimer::singleShot(1000, this, &TForm1::startRequested);
}

void TForm1::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, QColor(0x36, 0x5F, 0x9C));
  g.setColorAt(1, QColor(0x0B, 0x1E, 0x45));
  p.fillRect(rect(), g);
}

}  // namespace ardeva
