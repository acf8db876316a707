#pragma once

#include "collection/document.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ardeva {

class Messages;

// "Detalii / Modificari": what was collected on a yearly tax's line, split anew between arrears,
// their increases, credit, current amount, its increases and reduction; stored only when the parts
// still add up to the line's total.
class TFModificare : public QDialog {
  Q_OBJECT
 public:
  TFModificare(Messages& messages, QWidget* parent = nullptr);

  // Edits the line; true when a new split was stored in it.
  bool edit(collection::GroupedLine& line);

 private:
  void store();

  Messages& messages_;
  collection::GroupedLine* line_ = nullptr;
  qint64 total_ = 0;
  QLabel* heading_;
  std::array<QLineEdit*, 6> parts_;
  QPushButton* store_;
};

}  // namespace ardeva
