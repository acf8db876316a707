#pragma once

#include "registers/borderou.h"

#include <QDialog>
#include <optional>
#include <vector>

class QTableWidget;

namespace ardeva {

class Messages;

// The choice of the borderou to detail, from the list of every borderou entered.
class TBordSelect : public QDialog {
  Q_OBJECT
 public:
  explicit TBordSelect(Messages& messages, QWidget* parent = nullptr);

  // The borderou chosen from `list` (kind, date, number order), or nothing when the user gives up
  // or there is no borderou to choose.
  std::optional<registers::Borderou> choose(std::vector<registers::Borderou> list);

 private:
  void fill(int current);
  void orderBy(int column);
  void chosen();

  Messages& messages_;
  QTableWidget* grid_;
  std::vector<registers::Borderou> list_;
  std::optional<registers::Borderou> chosen_;
};

}  // namespace ardeva
