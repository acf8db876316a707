#include "core/ui/main_window.h"

#include "core/edition.h"
#include "core/messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>

namespace ardeva {

TForm3::TForm3(Messages& messages, QWidget* parent) : QMainWindow(parent), messages_(messages) {
  setObjectName("TForm3");
  setWindowTitle(edition::kVersionText);
  auto* band = new QWidget(this);
  auto* layout = new QHBoxLayout(band);
  layout->addStretch();
  date_ = new QLabel(band);
  date_->setObjectName("DateLabel");
  date_->setStyleSheet("font: bold 14px 'Arial';");
  layout->addWidget(date_);
  setCentralWidget(band);
  auto* status = new QLabel(QStringLiteral("ESC - Iesire din program"), this);
  status->setObjectName("StatusLabel");
  statusBar()->addWidget(status);
  statusBar()->setSizeGripEnabled(false);
  setFixedHeight(90);
}

void TForm3::showAtTop() {
  date_->setText(QDate::currentDate().toString(edition::kDateFormat));
  if (QScreen* screen = QApplication::primaryScreen()) {
    QRect available = screen->availableGeometry();
    setFixedWidth(available.width());
    move(available.topLeft());
  }
  show();
}

void TForm3::activate() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void TForm3::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F12) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TForm3::closeEvent(QCloseEvent* event) {
  if (!messages_.confirm(QStringLiteral("Inchidere program"), QStringLiteral("Vreti sa inchideti programul?"))) {
    event->ignore();
    return;
  }
  event->accept();
  QApplication::quit();
}

}  // namespace ardeva
