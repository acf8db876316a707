#pragma once

#include "collection/document_history.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;

namespace ardeva {

// "Modificare": the date, series and number of a stored document.
class TFModiChit : public QDialog {
  Q_OBJECT
 public:
  TFModiChit(const collection::Numbering& numbering, QWidget* parent = nullptr);
  collection::Numbering numbering() const;

 private:
  void modify();

  QDateEdit* date_;
  QLineEdit* series_;
  QLineEdit* number_;
};

}  // namespace ardeva
