#pragma once

#include "newyear/new_year.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;

namespace ardeva {

// "Initializare An Nou": what of last year the new year takes over, all of it at first.
class TImportSelect : public QDialog {
  Q_OBJECT
 public:
  explicit TImportSelect(QWidget* parent = nullptr);

  // The choices confirmed with "&Am ales", or nothing when the user gives up.
  std::optional<newyear::Choices> choose(int lastYear);

 private:
  QLabel* title_;
  QCheckBox* pages_;
  QCheckBox* arrears_;
  QCheckBox* fees_;
};

}  // namespace ardeva
