#pragma once

#include "collection/document.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace ardeva {

class Messages;
class SettingsFile;
class TFModificare;
namespace store {
class Database;
}

// "Operare": the document a payment makes, shown for confirmation with its grouped lines and
// their classification codes; the cashier sets its number, date, payer and, for a receipt, whether
// it was paid by bank transfer. Accepted only when the document can be stored.
class TChitantaF : public QDialog {
  Q_OBJECT
 public:
  TChitantaF(store::Database& db, SettingsFile& settings, Messages& messages, QWidget* parent = nullptr);

  // Shows the draft; on acceptance it holds what the cashier set. False when he gives up (or
  // there is nothing to operate).
  bool confirm(collection::Draft& draft);

 private:
  void showHeader();
  void showLines(int current = 0);
  void kindChosen();
  void operate();
  void changeCodes();
  void changeSplit();

  store::Database& db_;
  SettingsFile& settings_;
  Messages& messages_;
  collection::Draft* draft_ = nullptr;
  QString numberAtOpening_;

  QLabel* series_;
  QLineEdit* number_;
  QComboBox* kind_;
  QDateEdit* date_;
  QLabel* total_;
  QLineEdit* holder_;
  QLineEdit* locality_;
  QLineEdit* address_;
  QLineEdit* roll_;
  QLineEdit* code_;
  QLineEdit* payer_;
  QTableWidget* lines_;
  TFModificare* split_;
};

}  // namespace ardeva
