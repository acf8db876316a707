#pragma once

#include "register/household_list.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QTableWidget;

namespace ardeva {

class AssetPage;
class Messages;
class SettingValues;
class SettingsFile;
class TAddGosF;
class TFAddTaxaFixa;
class TContor;
class TaxeAnPage;
namespace store {
class Database;
}

// The household register: the households of a locality, found by roll number or name, added,
// changed and deleted; the pages of a household's assets and taxes hang from its navigation list.
class TGospodarii : public QDialog {
  Q_OBJECT
 public:
  TGospodarii(store::Database& db, SettingsFile& settings, const SettingValues& administrator,
              Messages& messages, QWidget* parent = nullptr);

  // The village list the locality list shows.
  void setVillages(const QStringList& villages);
  int exec() override;
  // ESC and the close box: unsaved changes of the shown page are offered for storing first.
  void reject() override;
  // The household the window stands on, if any.
  std::optional<households::Household> current() const;

 private:
  enum class Source { Village, Roll, Name };
  QWidget* identificationPage();
  // Reads the register anew and shows the household, in its locality, with the edits and details.
  void showHousehold(std::optional<qint64> id);
  void search(Source source);
  void showRows();
  void showCurrent();
  void selectVillage(const QString& village);
  // Fills the household dialog for use; false, the error shown, when the village file cannot be read.
  bool prepareDialog();
  void addHousehold();
  void modifyHousehold();
  void deleteHousehold();
  void assessCurrent();
  void assessLocality();
  // A tax added to, or a page-7 quantity set on, every household of the chosen locality.
  void addTaxToLocality();
  void setQuantityForLocality();
  // The asset pages: opening one from the navigation list, reading it, storing it, and settling
  // the unsaved changes of the shown one, stored or dropped as the user answers (false when they
  // could not be stored).
  void navigate(int item);
  void showNavigationItem();
  bool loadPage(AssetPage& page);
  // The page of the obligations entered during the year, for the current household.
  bool showObligations();
  bool storePage(AssetPage& page);
  bool settleShownPage();
  AssetPage* shownPage() const;

  store::Database& db_;
  SettingsFile& settings_;
  const SettingValues& administrator_;
  Messages& messages_;
  QStringList villages_;
  households::HouseholdList list_;
  bool busy_ = false;
  int pendingItem_ = -1;  // a page asked for while busy, opened when the search ends

  QListWidget* navigation_;
  QStackedWidget* pages_;
  QList<AssetPage*> assetPages_;
  TaxeAnPage* obligations_;
  QLabel* header_;
  QComboBox* village_;
  QLineEdit* roll_;
  QLineEdit* name_;
  QTableWidget* grid_;
  QLabel* code_;
  QLabel* address_;
  QLabel* type_;
  QLabel* exempt_;
  QLabel* noIncreases_;
  QLabel* noIncreasesCaption_;
  QPlainTextEdit* observations_;
  QLabel* count_;
  TAddGosF* dialog_;
  TFAddTaxaFixa* fixedTax_;
  TContor* progress_;
};

}  // namespace ardeva
