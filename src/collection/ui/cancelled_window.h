#pragma once

#include "collection/document_history.h"

#include <QDialog>
#include <vector>

class QTableWidget;

namespace ardeva {
class Messages;
namespace store {
class Database;
}

// "Chitante anulate": the cancelled documents with why, by whom and when, and their lines; a click
// on a column's title sorts by it.
class TFChitAnul : public QDialog {
  Q_OBJECT
 public:
  TFChitAnul(store::Database& db, Messages& messages, QWidget* parent = nullptr);
  // Does not open when no document was cancelled.
  int exec() override;

 private:
  void fill(qint64 current);
  void showLines();

  store::Database& db_;
  Messages& messages_;
  std::vector<collection::CancelledEntry> documents_;
  QTableWidget* documentGrid_;
  QTableWidget* lineGrid_;
};

}  // namespace ardeva
