#pragma once

#include "core/classification_codes.h"

#include <QDialog>

class QTableWidget;

namespace ardeva {
class Messages;
class SettingsFile;
namespace store {
class Database;
}

// The nomenclator of budget classification codes: the claims with their accounts, ordered by kind
// and name or by the column whose title was clicked.
class TFClasificare : public QDialog {
  Q_OBJECT
 public:
  TFClasificare(store::Database& db, SettingsFile& settings, Messages& messages, QWidget* parent = nullptr);
  int exec() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void reload(qint64 current);
  qint64 currentId() const;
  void add();
  void change();
  void remove();

  store::Database& db_;
  SettingsFile& settings_;
  Messages& messages_;
  QTableWidget* grid_;
  CodeOrder order_ = CodeOrder::KindAndGroup;
};

}  // namespace ardeva
