#pragma once

#include "documents/bulk_documents.h"

#include <QDialog>
#include <QStringList>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace ardeva {

// For whom and at which date the documents of a locality are made: the locality, the roll bounds,
// the date of the amounts, and the first registration number with its date. What was chosen stays
// for the dialog's next use while the program runs; both dates are today at first.
class TPerSelect : public QDialog {
  Q_OBJECT
 public:
  explicit TPerSelect(QWidget* parent = nullptr);

  // The village list, in its order; the first is chosen.
  void setVillages(const QStringList& villages);
  // The choice accepted for the document titled so, or nothing when the user gives up.
  std::optional<documents::BulkRequest> choose(const QString& title);

 private:
  void report();

  QLabel* title_;
  QComboBox* locality_;
  QLineEdit* rollFrom_;
  QLineEdit* rollTo_;
  QDateEdit* date_;
  QLineEdit* number_;
  QDateEdit* registrationDate_;
  std::optional<documents::BulkRequest> chosen_;
};

}  // namespace ardeva
