#pragma once

#include <QMainWindow>

class QLabel;

namespace ardeva {

class Messages;

// The main window: a band across the top of the screen with the version in its caption and today's
// date. Login and the menu of every other window come with the users' part of the program.
class TForm3 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm3(Messages& messages, QWidget* parent = nullptr);

  // Shows the window as wide as the screen, at its top.
  void showAtTop();
  // Brings the running program forward when it is started a second time.
  void activate();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  Messages& messages_;
  QLabel* date_;
};

}  // namespace ardeva
