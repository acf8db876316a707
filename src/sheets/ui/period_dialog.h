#pragma once

#include "sheets/centralizers.h"

#include <QDialog>
#include <optional>

class QDateEdit;

namespace ardeva {

// The period of a centralizer: its first and its last day. The dates chosen stay for the dialog's
// next use; today at first.
class TFAlegePerioada : public QDialog {
  Q_OBJECT
 public:
  explicit TFAlegePerioada(QWidget* parent = nullptr);

  // The period accepted, or nothing when the user gives up; `both` sets both dates first.
  std::optional<sheets::Period> choose(std::optional<QDate> both = std::nullopt);

 private:
  void chosen();

  QDateEdit* from_;
  QDateEdit* to_;
  std::optional<sheets::Period> remembered_;
};

}  // namespace ardeva
