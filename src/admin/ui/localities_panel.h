#pragma once

#include "admin/localities.h"

#include <QWidget>
#include <functional>

class QTableWidget;

namespace ardeva {

class Messages;
class SettingsFile;
namespace store {
class Database;
}

// The localities of the commune with their zone and rank, and the buttons that add, change and
// delete one (through TAddZonaF).
class LocalitiesPanel : public QWidget {
 public:
  // `blank`: the locality a new one starts from (the default zone and rank as the window shows them).
  LocalitiesPanel(store::Database& db, SettingsFile& settings, Messages& messages,
                  std::function<admin::Locality()> blank, QWidget* parent = nullptr);

  // Lists the localities again, the one numbered `current` selected (else the first).
  void reload(qint64 current = -1);

 private:
  admin::Locality at(int row) const;
  void add();
  void edit();
  void remove();

  store::Database& db_;
  SettingsFile& settings_;
  Messages& messages_;
  std::function<admin::Locality()> blank_;
  QTableWidget* grid_;
};

}  // namespace ardeva
