#pragma once

#include "collection/obligation_details.h"

#include <QDialog>

class QTableWidget;

namespace ardeva {

// What a taxpayer was charged this year, to read.
class TDetaliiDebite : public QDialog {
  Q_OBJECT
 public:
  explicit TDetaliiDebite(QWidget* parent = nullptr);
  // Shows the lines, titled with the taxpayer's name.
  int showLines(const QString& taxpayer, const std::vector<collection::DetailLine>& lines);

 private:
  QTableWidget* grid_;
};

}  // namespace ardeva
