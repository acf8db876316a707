#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace ardeva::test {

// Fails the running test at once when a modal window stays open longer than a test would leave one
// (nothing answered it), and closes it, so that the suite goes on instead of hanging until the
// test runner's timeout.
class ModalWatchdog : public QObject {
 public:
  explicit ModalWatchdog(std::chrono::milliseconds patience = std::chrono::seconds(20));
  void setPatience(std::chrono::milliseconds patience) { patience_ = patience; }
  static ModalWatchdog* instance();

 private:
  void look();

  QTimer timer_;
  std::chrono::milliseconds patience_;
  QPointer<QWidget> modal_;
  std::chrono::steady_clock::time_point since_;
};

}  // namespace ardeva::test
