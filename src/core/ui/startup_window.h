#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace ardeva {

// The borderless window shown while the program starts: the version, what is being loaded, and a
// progress bar. It runs the start-up sequence a second after it appears.
class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);

  void status(const QString& text);
  void advance(int steps);

 signals:
  // A second after showing: the moment to run the start-up sequence.
  void startRequested();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* status_;
  QProgressBar* bar_;
  bool started_ = false;
};

}  // namespace ardeva
