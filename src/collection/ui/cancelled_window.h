#pragma once

#include "collection/document_history.h"

#include <QDialog>
#include <vector>

class QTableWidget;

namespace ardeva {
class FileChooser;
class Messages;
class SettingValues;
namespace store {
class Database;
}

// "Chitante anulate": the cancelled documents with why, by whom and when, and their lines; a click
// on a column's title sorts by it, and "&Listeaza" prints the list in that order.
class TFChitAnul : public QDialog {
  Q_OBJECT
 public:
  // `townHall`: the settings the printed list is headed with; `files`: where its PDF is saved.
  TFChitAnul(store::Database& db, const SettingValues& townHall, Messages& messages, FileChooser& files,
             QWidget* parent = nullptr);
  // Does not open when no document was cancelled.
  int exec() override;

 private:
  void fill(qint64 current);
  void showLines();
  void printList();

  store::Database& db_;
  const SettingValues& townHall_;
  Messages& messages_;
  FileChooser& files_;
  std::vector<collection::CancelledEntry> documents_;
  QTableWidget* documentGrid_;
  QTableWidget* lineGrid_;
};

}  // namespace ardeva
