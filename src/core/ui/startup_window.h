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
  // A long step's rows fill the bar on their own; then it shows the start's own steps again.
  void rows(qint64 done, qint64 total);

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
  int steps_ = -1;  // the start's own steps while a long step shows its rows
};

}  // namespace ardeva
