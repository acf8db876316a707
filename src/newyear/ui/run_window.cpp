/*
 * Runs a long piece of work on the GUI thread while a modal window shows its progress. `run`
 * starts a nested event loop, and a timer calls the work inside it; the work reports back through
 * the Progress methods, which pump events so the window repaints.
 */
#include "newyear/ui/run_window.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

namespace ardeva {

TImportRun::TImportRun(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog) {
  setObjectName("TImportRun");
  setFixedSize(329, 80);
  description_ = new QLabel(QStringLiteral("Initializare..."), this);
  description_->setObjectName("DescriptionLabel");
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(description_);
  layout->addWidget(bar_);
  setStyleSheet("TImportRun { border: 1px solid gray; }");
}

void TImportRun::run(const std::function<void(Progress&)>& work) {
  description_->setText(QStringLiteral("Initializare..."));
  bar_->setValue(0);
  if (QScreen* screen = QApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  // An exception must not pass through Qt's event loop, so it is kept here and rethrown once
  // `exec` has returned.
  std::exception_ptr failure;
  QTimer::singleShot(1000, this, [&] {
    try {
      work(*this);
    } catch (...) {
      failure = std::current_exception();
    }
    // Reached on failure too; with `reject` disabled, nothing else here would end `exec`.
    accept();
  });
  exec();
  if (failure) std::rethrow_exception(failure);
}

void TImportRun::setDescription(const QString& text) {
  description_->setText(text);
  bar_->setValue(0);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TImportRun::setMaximum(int maximum) {
  // A maximum of 0 would turn the bar into a busy indicator, so empty work gets 1.
  bar_->setMaximum(std::max(maximum, 1));
}

void TImportRun::setPosition(int position) {
  bar_->setValue(position);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace ardeva
