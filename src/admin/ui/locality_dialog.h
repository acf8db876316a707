#pragma once

#include "admin/localities.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ardeva {
class Messages;
namespace store {
class Database;
}

// The dialog of one locality: its name, zone and rank.
class TAddZonaF : public QDialog {
  Q_OBJECT
 public:
  // Adding when `editing` is empty, else changing that locality.
  TAddZonaF(store::Database& db, Messages& messages, const admin::Locality& locality,
            std::optional<qint64> editing, QWidget* parent = nullptr);
  admin::Locality locality() const;

 private:
  void store();

  store::Database& db_;
  Messages& messages_;
  std::optional<qint64> editing_;
  QLineEdit* name_;
  QComboBox* zone_;
  QComboBox* rank_;
};

}  // namespace ardeva
