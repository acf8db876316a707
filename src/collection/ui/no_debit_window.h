#pragma once

#include "collection/no_debit.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ardeva {
class Messages;
class SettingsFile;
namespace store {
class Database;
}

// "Operatiuni fara debit": a collection or a payment order for someone with no obligation in the
// register, built line by line and stored without touching any balance.
class TFFaraDebit : public QDialog {
  Q_OBJECT
 public:
  TFFaraDebit(store::Database& db, SettingsFile& settings, Messages& messages,
              const collection::Cashier& cashier, QWidget* parent = nullptr);
  int exec() override;
  // The IDCHIT of the document stored, nothing when the window was closed without storing.
  std::optional<qint64> stored() const { return stored_; }
  collection::NoDebitType type() const { return document_.type; }

 private:
  void loadAccounts();
  void applyType();
  void showLines();
  void addLine();
  void removeLine();
  void storeDocument();
  QWidget* fieldOf(collection::NoDebitField where) const;

  store::Database& db_;
  SettingsFile& settings_;
  Messages& messages_;
  collection::Cashier cashier_;
  collection::NoDebitDocument document_;
  std::optional<qint64> stored_;
  QComboBox* type_;
  QDateEdit* date_;
  QLabel* seriesCaption_;
  QLabel* series_;
  QLabel* number_;
  QComboBox* account_;
  QLineEdit* details_;
  QLineEdit* amount_;
  QLineEdit* holder_;
  QLineEdit* code_;
  QLineEdit* address_;
  QLineEdit* payer_;
  QComboBox* person_;
  QTableWidget* lines_;
  QLabel* total_;
};

}  // namespace ardeva
