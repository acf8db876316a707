#pragma once

#include "core/classification_codes.h"

#include <QDialog>
#include <optional>

class QLineEdit;

namespace ardeva {
class Messages;
namespace store {
class Database;
}

// One claim's classification codes: its name (read-only when changing) and the accounts for
// natural and legal persons. Typing the natural persons' account copies it to the legal persons'.
class TFAddCODCL : public QDialog {
  Q_OBJECT
 public:
  TFAddCODCL(store::Database& db, Messages& messages, const ClassificationCode& code,
             std::optional<qint64> editing, QWidget* parent = nullptr);
  ClassificationCode code() const;

 private:
  void store();

  store::Database& db_;
  Messages& messages_;
  ClassificationCode original_;
  std::optional<qint64> editing_;
  QLineEdit* group_;
  QLineEdit* natural_;
  QLineEdit* legal_;
};

}  // namespace ardeva
