#pragma once

#include "collection/payment.h"
#include "core/login.h"
#include "register/households.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace ardeva {

class Messages;
class SettingValues;
class SettingsFile;
class TDetaliiDebite;
class TChitantaF;
class TFTaxe;
class WorkingGridModel;
namespace store {
class Database;
}

// The cash desk: a taxpayer chosen by locality and name or roll number, everything the taxpayer
// owes at the calculation date on three grids (yearly taxes, taxes and fines, debits of the year),
// and the amounts the cashier types on their lines.
class TGospodarieF : public QDialog {
  Q_OBJECT
 public:
  // `cashier`: the user logged in, who issues the documents.
  TGospodarieF(store::Database& db, SettingsFile& settings, const SettingValues& administrator,
               const LoggedInUser& cashier, Messages& messages, QWidget* parent = nullptr);
  ~TGospodarieF() override;

  // The village list the locality list shows.
  void setVillages(const QStringList& villages);
  // Opens on the first locality at today's date; the working tables are dropped on return.
  int exec() override;
  void done(int result) override;
  // The taxpayer the window stands on, if any.
  std::optional<households::Household> current() const;
  // What "Pagina de &ROL" shows of the taxpayer, given by the program: the roll page is a register
  // of a layer above the cash desk. Without it the button stays disabled.
  using RollPageShower = std::function<void(const households::Household&, QWidget* parent)>;
  void setRollPageShower(RollPageShower show);

 private:
  enum class Choice { Locality, Name, Roll, Date };
  QTableView* grid(WorkingGridModel* model, const char* name);
  // A choice of locality, name, roll or date, and the working set built again. A choice made
  // while one is being carried out is counted, and the last one is carried out after it.
  void choose(Choice choice);
  void fillTaxpayers();
  void positionOn(int taxpayer);
  void showTaxpayer();
  void rebuild();
  collection::Terms terms(const households::Household& taxpayer) const;
  void showGrids();
  void showTotals();
  void post(WorkingGridModel* model, int row, qint64 typed);
  void toggle(WorkingGridModel* model, int row);
  void operate();
  void showHistory();
  void showHistoryWithoutDebit();
  void payWithoutDebit();
  void addClaim();
  void showDetails();
  void showRollPage();

  store::Database& db_;
  SettingsFile& settings_;
  const SettingValues& administrator_;
  const LoggedInUser& cashier_;
  Messages& messages_;
  collection::Payment payment_;
  std::vector<households::Household> taxpayers_;  // of the chosen locality
  int current_ = -1;
  bool choosing_ = false;
  int choicesWaiting_ = 0;
  Choice waiting_ = Choice::Locality;

  QLabel* name_;
  QDateEdit* date_;
  QComboBox* locality_;
  QComboBox* names_;
  QComboBox* rolls_;
  QLineEdit* code_;
  QLineEdit* type_;
  QLineEdit* exempt_;
  QLineEdit* address_;
  QLineEdit* noIncreases_;
  QPlainTextEdit* observations_;
  std::vector<std::pair<WorkingGridModel*, QTableView*>> grids_;
  QLabel* totalDue_;
  QLabel* totalPaid_;
  QPushButton* close_;
  QPushButton* operate_;
  QPushButton* rollPage_;
  RollPageShower showRollPage_;
  TFTaxe* claimDialog_;
  TChitantaF* confirmation_;
  TDetaliiDebite* details_;
};

}  // namespace ardeva
