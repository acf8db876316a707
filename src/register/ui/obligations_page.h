#pragma once

#include "register/debits.h"
#include "register/households.h"
#include "register/manual_obligations.h"
#include "register/ui/debit_dialog.h"

#include <QWidget>
#include <vector>

class QTableWidget;

namespace ardeva {
class Messages;
class SettingsFile;
class TFTaxe;
namespace store {
class Database;
}

// The household's obligations entered during the year: its taxes and fines above, the changes of
// its taxed assets (debits) below, each added, changed and deleted here.
class TaxeAnPage : public QWidget {
  Q_OBJECT
 public:
  TaxeAnPage(store::Database& db, SettingsFile& settings, Messages& messages, QWidget* parent = nullptr);

  // Shows the rows of the household; a new debit starts from `defaults`. Throws StoreError.
  void showHousehold(const households::Household& household, const TAddImpozit::Defaults& defaults);

 private:
  // Reads both grids anew, standing on the rows with those identifiers where they are still there.
  void reload(std::optional<qint64> claim, std::optional<qint64> debit);
  void showClaims(std::optional<qint64> at);
  void showDebits(std::optional<qint64> at);
  const manual_obligations::Claim* currentClaim() const;
  const debits::Debit* currentDebit() const;
  bool juridical() const;
  void addClaim();
  void modifyClaim();
  void deleteClaim();
  void addDebit();
  void modifyDebit();
  void deleteDebit();

  store::Database& db_;
  SettingsFile& settings_;
  Messages& messages_;
  households::Household household_;
  TAddImpozit::Defaults defaults_;
  std::vector<manual_obligations::Claim> claims_;
  std::vector<debits::Debit> debits_;
  QTableWidget* claimGrid_;
  QTableWidget* debitGrid_;
  TFTaxe* claimDialog_;
  TAddImpozit* debitDialog_;
};

}  // namespace ardeva
