#pragma once

#include "cashbook/cash_book.h"
#include "sheets/centralizers.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace ardeva {

class FileChooser;
class Messages;
class Progress;
class SettingValues;
class TFAddOper;
class TFAlegePerioada;
struct LoggedInUser;

// "Registrul de casa": the cash book of one day, of every cashier or of one, with the balance
// brought forward and the one to carry; the operations entered by hand are added, changed and
// deleted here, and the day's page printed.
class TFRegCasa : public QDialog {
  Q_OBJECT
 public:
  TFRegCasa(store::Database& db, SettingsFile& settings, const SettingValues& values, Messages& messages,
            Progress& progress, FileChooser& files, QWidget* parent = nullptr);

  // Builds the book anew and shows it modally for the user; Rejected when it could not be built.
  int open(const LoggedInUser& user);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  cashbook::Filter filter() const;
  // Shows the page of the filter; a change that comes while it runs shows the page once more.
  void refilter();
  void showPage(qint64 current);
  const cashbook::Line* selected() const;
  void add();
  void change();
  void remove();
  // The day's page, in the preview.
  void print();
  // Asks for the period and delivers the centralizer, of the cashier the user's rank allows.
  void centralize(sheets::Centralizer which);

  store::Database& db_;
  const SettingValues& values_;
  Messages& messages_;
  Progress& progress_;
  FileChooser& files_;
  cashbook::CashBook book_;
  const LoggedInUser* user_ = nullptr;
  cashbook::Page page_;
  bool filtering_ = false;
  int changesWhileFiltering_ = 0;

  QDateEdit* day_;
  QComboBox* cashier_;
  QLabel* broughtForward_;
  QTableWidget* grid_;
  QLineEdit* totalReceived_;
  QLineEdit* totalPaid_;
  QLabel* toCarry_;
  QPushButton* print_;
  TFAddOper* dialog_;
  TFAlegePerioada* periods_;
};

}  // namespace ardeva
