#pragma once

#include "register/manual_obligations.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace ardeva {
class Messages;
class SettingsFile;
namespace store {
class Database;
}

// A tax or fine of a household: its date, claim, supporting document and one amount, current,
// arrears or reduction. Accepted only with exactly one amount.
class TFTaxe : public QDialog {
  Q_OBJECT
 public:
  TFTaxe(store::Database& db, SettingsFile& settings, Messages& messages, QWidget* parent = nullptr);

  // Shows the dialog empty, dated today, offering the claims of `which`.
  int add(manual_obligations::Groups which);
  // Shows the dialog filled from a tax or fine, to change it.
  int change(const manual_obligations::ClaimEntry& entry, manual_obligations::Groups which);
  // What the dialog holds, amounts and number cut to whole lei.
  manual_obligations::ClaimEntry entry() const;

 private:
  int open(const QString& title, const manual_obligations::ClaimEntry& entry,
           manual_obligations::Groups which);
  // The claims of the dialog's mode, the chosen one selected when it is there, else the first.
  void loadGroups(const QString& chosen);
  void store();
  void openClassification();

  store::Database& db_;
  SettingsFile& settings_;
  Messages& messages_;
  manual_obligations::Groups groups_ = manual_obligations::Groups::All;
  QLabel* title_;
  QDateEdit* date_;
  QComboBox* group_;
  QLineEdit* number_;
  QLineEdit* document_;
  QLineEdit* current_;
  QLineEdit* arrears_;
  QLineEdit* reduction_;
};

}  // namespace ardeva
