/*
 * Shows the localities in a grid with buttons to add, change and delete them. The grid is also the
 * panel's only copy of the data: each row carries its locality's ID, and at() rebuilds a locality
 * from the cells. After each change the grid is filled again from the store, with an ID naming the
 * row to make current.
 */
#include "admin/ui/localities_panel.h"

#include "admin/ui/locality_dialog.h"
#include "core/messages.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ardeva {

LocalitiesPanel::LocalitiesPanel(store::Database& db, SettingsFile& settings, Messages& messages,
                                 std::function<admin::Locality()> blank, QWidget* parent)
    : QWidget(parent), db_(db), settings_(settings), messages_(messages), blank_(std::move(blank)) {
  grid_ = listGrid(this, "ZoneGrid", {"Localitatea", "Zona", "Rangul"});
  auto* buttons = new QHBoxLayout;
  addButton(buttons, this, QStringLiteral("Adauga"), "AddZoneButton", [this] { add(); });
  addButton(buttons, this, QStringLiteral("Modifica"), "EditZoneButton", [this] { edit(); });
  addButton(buttons, this, QStringLiteral("Sterge"), "DeleteZoneButton", [this] { remove(); });
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
}

void LocalitiesPanel::reload(qint64 current) {
  std::vector<admin::Locality> all = admin::localities(db_);
  grid_->setRowCount(int(all.size()));
  // The first row is current unless `current` is found below; an empty grid has none, which is row
  // -1.
  int currentRow = all.empty() ? -1 : 0;
  for (int r = 0; r < int(all.size()); ++r) {
    const admin::Locality& l = all[size_t(r)];
    const QString texts[] = {l.name, l.zone, l.rank};
    for (int c = 0; c < 3; ++c) grid_->setItem(r, c, new QTableWidgetItem(texts[c]));
    // The ID travels hidden in the name cell, where at() reads it back; without it a row could not
    // be traced to its record.
    grid_->item(r, 0)->setData(Qt::UserRole, l.id);
    if (l.id == current) currentRow = r;
  }
  grid_->setCurrentCell(currentRow, 0);
}

// `row` must be an existing row, as the cells are used without a test; the callers check for -1
// first.
admin::Locality LocalitiesPanel::at(int row) const {
  return {grid_->item(row, 0)->data(Qt::UserRole).toLongLong(), grid_->item(row, 0)->text(),
          grid_->item(row, 1)->text(), grid_->item(row, 2)->text()};
}

void LocalitiesPanel::add() {
  TAddZonaF dialog(db_, messages_, blank_(), std::nullopt, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // addLocality() returns the new ID, so the reload makes the new row current wherever its name
  // sorts. If storing fails, the grid is left as it was.
  showingErrors(messages_, [&] { reload(admin::addLocality(db_, settings_, dialog.locality())); });
}

void LocalitiesPanel::edit() {
  int row = grid_->currentRow();
  if (row < 0)
    return problemHint(findChild<QPushButton*>("EditZoneButton"), QStringLiteral("Nu aveti ce modifica!"));
  admin::Locality current = at(row);
  TAddZonaF dialog(db_, messages_, current, current.id, this);
  if (dialog.exec() != QDialog::Accepted) return;
  showingErrors(messages_, [&] {
    admin::updateLocality(db_, dialog.locality());
    reload(current.id);
  });
}

void LocalitiesPanel::remove() {
  int row = grid_->currentRow();
  if (row < 0)
    return problemHint(findChild<QPushButton*>("DeleteZoneButton"), QStringLiteral("Nu aveti ce sterge!"));
  if (!messages_.confirm(QStringLiteral("Stergere localitate"),
                         QStringLiteral("Sunteti sigur ca vreti sa stergeti localitatea?")))
    return;
  qint64 id = at(row).id;
  // The row below becomes current, or the one above when the last is deleted: of three rows,
  // deleting row 1 picks row 2 and deleting row 2 picks row 1. A lone row gives -1. The ID is read
  // before the deletion because the reload renumbers the rows.
  int next = row + 1 < grid_->rowCount() ? row + 1 : row - 1;
  qint64 nextId = next >= 0 ? at(next).id : -1;
  showingErrors(messages_, [&] {
    admin::deleteLocality(db_, id);
    reload(nextId);
  });
}

}  // namespace ardeva
