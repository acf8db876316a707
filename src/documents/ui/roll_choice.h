#pragma once

#include "register/households.h"

#include <QDialog>
#include <optional>
#include <vector>

class QComboBox;

namespace ardeva {

namespace store {
class Database;
}

// The one taxpayer a document is made for: a locality, then a taxpayer of it by name and roll.
class TAlegeROLF : public QDialog {
  Q_OBJECT
 public:
  TAlegeROLF(store::Database& db, QWidget* parent = nullptr);

  // The household chosen for the document titled so, or nothing when the user gives up.
  std::optional<households::Household> choose(const QString& title);

 private:
  void fillTaxpayers();
  void list();

  store::Database& db_;
  QComboBox* locality_;
  QComboBox* taxpayer_;
  std::vector<households::Household> shown_;  // the locality's, in the order of the list
  std::optional<households::Household> chosen_;
};

}  // namespace ardeva
