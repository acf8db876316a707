#pragma once

#include "admin/verification.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableView;
class QTableWidget;

namespace ardeva {

class Messages;
class RawRowsModel;
class RawValueDelegate;
struct LoggedInUser;
namespace store {
class Database;
}

// "Verificari": the administrator's repair of the obligations and balances, row by row as their
// files hold them (a value changed in its cell, a row deleted with Delete after a question), each
// repair recorded and listed; and the roll numbers with duplicate rows of the two kinds a taxpayer
// has once.
class TFVerificari : public QDialog {
  Q_OBJECT
 public:
  TFVerificari(store::Database& db, Messages& messages, QWidget* parent = nullptr);

  // Shows the window to an administrator, and closes the table and the duplicate list when it
  // closes; anyone else is refused.
  int open(const LoggedInUser& user);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void openTable(admin::RepairedTable table);
  // An edit in progress is posted (or cancelled, when the store refuses it), then the table closed.
  void releaseTable();
  void reloadTable();
  void showDuplicates(admin::RepairedTable table);
  void showRepairs();
  bool post(int row, int column, const QString& text);
  void deleteCurrentRow();

  store::Database& db_;
  Messages& messages_;
  QString user_;
  QLineEdit* roll_;
  QLabel* explanation_;
  QTableView* grid_;
  RawRowsModel* rows_;
  RawValueDelegate* editor_;
  QTableWidget* duplicates_;
  QTableWidget* repairs_;
};

}  // namespace ardeva
