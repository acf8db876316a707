#pragma once

#include "register/debits.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace ardeva {
class Messages;
class SettingsFile;
namespace store {
class Database;
}

// A change during the year of a household's taxed assets: its date, tax, kind, supporting
// document, the asset it concerns and the tax of the change.
class TAddImpozit : public QDialog {
  Q_OBJECT
 public:
  // What a new debit starts from.
  struct Defaults {
    int workingYear = 0;
    QString zone;
    QString rank;
  };
  TAddImpozit(store::Database& db, SettingsFile& settings, Messages& messages, QWidget* parent = nullptr);

  // Shows the dialog reset, dated today, for a household of that person type.
  int add(bool juridical, const Defaults& defaults);
  // Shows the dialog filled from a debit, to change it.
  int change(const debits::Entry& entry, bool juridical, const Defaults& defaults);
  // What the dialog holds, as it is stored.
  debits::Entry entry() const;
  debits::Page page() const;

 private:
  int open(const QString& title, const debits::Entry& entry, bool juridical);
  void showPage();
  void showTransportFields();
  void store();
  QWidget* naturalBuildingPage();
  QWidget* legalBuildingPage();
  QWidget* landInsidePage();
  QWidget* landOutsidePage();
  QWidget* transportPage();
  QWidget* at(debits::Field field) const;

  store::Database& db_;
  SettingsFile& settings_;
  Messages& messages_;
  bool juridical_ = false;
  int workingYear_ = 0;
  QLabel* title_;
  QDateEdit* date_;
  QComboBox* group_;
  QComboBox* category_;
  QLabel* documentKind_;
  QLineEdit* number_;
  QLineEdit* document_;
  QStackedWidget* pages_;
  QLineEdit* amount_;
  // "ConF"
  QComboBox* buildingKind_;
  QLineEdit* surface_;
  QComboBox* material_;
  QComboBox* buildingZone_;
  QLineEdit* year_;
  QComboBox* rank_;
  // "ConJ"
  QComboBox* legalKind_;
  QLineEdit* value_;
  QCheckBox* amortized_;
  QCheckBox* unevaluated_;
  // "TI"
  QComboBox* insideCategory_;
  QLineEdit* insideArea_;
  QLabel* insideUnit_;
  QComboBox* insideZone_;
  // "TE"
  QComboBox* outsideCategory_;
  QLineEdit* outsideArea_;
  QComboBox* outsideZone_;
  // "ITM"
  QComboBox* transport_;
  QLabel* capacityCaption_;
  QLineEdit* capacity_;
  QLabel* capacityUnit_;
  QLabel* countCaption_;
  QLineEdit* count_;
};

}  // namespace ardeva
