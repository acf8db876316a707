#pragma once

#include "core/messages.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace ardeva {

// The progress window of long operations: a description and a bar in percent, over the window
// that started the work, which stays disabled meanwhile.
class TContor : public QWidget {
  Q_OBJECT
 public:
  explicit TContor(QWidget* parent = nullptr);

  void showOver(QWidget* owner);
  void hideFrom(QWidget* owner);
  QLabel* description() const { return description_; }
  QProgressBar* bar() const { return bar_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* description_;
  QProgressBar* bar_;
};

// The progress window as the logic sees it, over a given owner window.
class WindowProgress : public Progress {
 public:
  WindowProgress(TContor& window, QWidget* owner) : window_(window), owner_(owner) {}
  void show() override;
  void hide() override;
  void setDescription(const QString& text) override;
  void setMaximum(int maximum) override;
  void setPosition(int position) override;

 private:
  TContor& window_;
  QPointer<QWidget> owner_;
};

}  // namespace ardeva
