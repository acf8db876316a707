#pragma once

#include "core/working_year.h"
#include "registers/selection.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace ardeva {

// The choice of the households a register or list is made for: the locality, the roll bounds and,
// for the Registrul Matricol, the households without assets, for the arrears list the calculation
// date.
class TFAlegeROL : public QDialog {
  Q_OBJECT
 public:
  explicit TFAlegeROL(QWidget* parent = nullptr);

  // " * toate *" first, then these.
  void setVillages(const QStringList& villages);

  // The selection accepted for the register titled `title` (kRollRegisterTitle, ...), or nothing
  // when the user gives up. The date starts at 31 December of the year each time.
  std::optional<registers::Selection> choose(const QString& title, const WorkingYear& year);

 private:
  registers::Selection typed() const;
  void list();

  QLabel* title_;
  QComboBox* villages_;
  QLineEdit* from_;
  QLineEdit* to_;
  QCheckBox* withoutAssets_;
  QDateEdit* date_;
  QFormLayout* form_;
};

}  // namespace ardeva
