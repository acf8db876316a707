#pragma once

#include "register/households.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace ardeva {
class Messages;
class TCNPEdit;
namespace store {
class Database;
}

// A household as the clerk adds or changes it.
class TAddGosF : public QDialog {
  Q_OBJECT
 public:
  TAddGosF(store::Database& db, Messages& messages, QWidget* parent = nullptr);

  // Empties the fields and reloads the lists: the villages, then the addresses already stored.
  // `withoutIncreases` shows "Fara majorari".
  void prepare(const QStringList& villages, bool withoutIncreases);
  // Adding (the village preselected when given) or changing the household.
  int add(const QString& village);
  int change(const households::Household& h);
  households::Household household() const;

 private:
  void store();

  store::Database& db_;
  Messages& messages_;
  std::optional<qint64> editing_;
  QComboBox* village_;
  QLineEdit* roll_;
  QLineEdit* name_;
  TCNPEdit* code_;
  QComboBox* address_;
  QPlainTextEdit* observations_;
  QComboBox* type_;
  QComboBox* exempt_;
  QComboBox* noIncreases_;
  QLabel* noIncreasesLabel_;
};

}  // namespace ardeva
