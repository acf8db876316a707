#pragma once

#include "collection/document_history.h"
#include "core/login.h"

#include <QDialog>
#include <optional>
#include <vector>

class QPushButton;
class QTableWidget;

namespace ardeva {

class SettingValues;
class Messages;
class TContor;
namespace store {
class Database;
}

// The receipt history: the stored documents of a household, or the payments without debit, with
// their lines; an authorised user changes a document's date, series and number, or cancels it.
class TFIstoricChit : public QDialog {
  Q_OBJECT
 public:
  // `household` empty: the payments without debit.
  // `townHall`: the settings the printed receipt reads (its header, the preview).
  TFIstoricChit(store::Database& db, const SettingValues& townHall, Messages& messages,
                const LoggedInUser& user, const QString& title, std::optional<qint64> household,
                QWidget* parent = nullptr);
  int exec() override;
  // Whether a document was cancelled, so that the caller rebuilds its working set.
  bool cancelledAny() const { return cancelledAny_; }

 private:
  void reload(qint64 current);
  void showLines();
  const collection::HistoryEntry* current() const;
  void modify();
  void cancelDocument();
  void printDocument();

  store::Database& db_;
  const SettingValues& townHall_;
  Messages& messages_;
  LoggedInUser user_;
  std::optional<qint64> household_;
  std::vector<collection::HistoryEntry> documents_;  // the list the rules apply to, as last read
  bool cancelledAny_ = false;
  QTableWidget* documentGrid_;
  QTableWidget* lineGrid_;
  QPushButton* modifyButton_;
  QPushButton* cancelButton_;
  TContor* progress_;
};

}  // namespace ardeva
