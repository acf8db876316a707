#pragma once

#include "core/messages.h"

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;

namespace ardeva {

// The window of the new year's work: borderless, on top of everything, a description and a bar.
// Every new description starts the bar again.
class TImportRun : public QDialog, public Progress {
  Q_OBJECT
 public:
  explicit TImportRun(QWidget* parent = nullptr);

  // Shows the window and, a second later, does the work in it; the window closes when it is done.
  // What the work throws comes out of here.
  void run(const std::function<void(Progress&)>& work);

  void show() override {}
  void hide() override {}
  void setDescription(const QString& text) override;
  void setMaximum(int maximum) override;
  void setPosition(int position) override;

 protected:
  void reject() override {}  // the work cannot be left halfway

 private:
  QLabel* description_;
  QProgressBar* bar_;
};

}  // namespace ardeva
