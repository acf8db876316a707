#pragma once

#include "admin/users.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace ardeva {
class Messages;
namespace store {
class Database;
}

// A user as the administrator adds or changes him: name, rank, identity document, receipt series
// and first number, and when adding the initial password twice.
class TFAddUser : public QDialog {
  Q_OBJECT
 public:
  // Adding when `entry` has no name, else changing that user (his name read-only).
  TFAddUser(store::Database& db, Messages& messages, const admin::UserEntry& entry,
            QWidget* parent = nullptr);
  admin::UserEntry entry() const;
  QString password() const;

 private:
  void store();

  store::Database& db_;
  Messages& messages_;
  bool adding_;
  QLineEdit* name_;
  QComboBox* rank_;
  QLineEdit* identity_;
  QLineEdit* series_;
  QLineEdit* number_;
  QLineEdit* password_ = nullptr;
  QLineEdit* repeated_ = nullptr;
};

}  // namespace ardeva
