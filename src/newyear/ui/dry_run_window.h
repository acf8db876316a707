#pragma once

#include "newyear/new_year.h"

#include <QDialog>

namespace ardeva {

// The dry run of the new year: the households, pages and opening arrears the initialization would
// write, with the totals per tax, last year's closing situation beside the new year's opening
// arrears. Nothing is written unless "&Initializeaza" is pressed, which needs the two to agree.
class TFVerificareAnNou : public QDialog {
  Q_OBJECT
 public:
  // `sheet`: where the totals were saved as a spreadsheet.
  TFVerificareAnNou(const newyear::Plan& plan, const QString& sheet, QWidget* parent = nullptr);
};

}  // namespace ardeva
