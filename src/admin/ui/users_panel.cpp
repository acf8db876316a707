/*
 * Lists the users in a grid and runs the dialogs that add, change and delete one. Each button
 * works on the grid's current row or on a new entry, changes the database through the admin
 * functions and then calls reload(), which reads the whole list again, so the grid need not be
 * patched. Errors from the database step and the reload after it go through showingErrors().
 */
#include "admin/ui/users_panel.h"

#include "admin/ui/user_dialog.h"
#include "admin/users.h"
#include "core/login.h"
#include "core/messages.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"

#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ardeva {

UsersPanel::UsersPanel(store::Database& db, Messages& messages, QWidget* parent)
    : QGroupBox(QStringLiteral("Gestiune utilizatori"), parent), db_(db), messages_(messages) {
  grid_ = listGrid(this, "UserGrid", {"Numele", "Rangul", "Legitim.", "Chit.seria", "Chit.nr."});
  auto* buttons = new QHBoxLayout;
  addButton(buttons, this, QStringLiteral("Adaugare"), "AddUserButton", [this] { add(); });
  addButton(buttons, this, QStringLiteral("Modificare"), "EditUserButton", [this] { edit(); });
  addButton(buttons, this, QStringLiteral("Stergere"), "DeleteUserButton", [this] { remove(); });
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_);
  layout->addLayout(buttons);
}

void UsersPanel::reload(const QString& current) {
  std::vector<admin::UserEntry> entries = admin::listedEntries(db_);
  grid_->setRowCount(int(entries.size()));
  // Stays on the first row when no name matches, as after a deletion. For an empty list, -1 leaves
  // no current cell, which edit() and remove() test for.
  int currentRow = entries.empty() ? -1 : 0;
  for (int r = 0; r < int(entries.size()); ++r) {
    const admin::UserEntry& e = entries[size_t(r)];
    // The order matches the grid headings, and edit() reads the cells back by the same positions.
    const QString texts[] = {e.name, e.rank, e.identity, e.series, e.nextReceipt};
    for (int c = 0; c < 5; ++c) grid_->setItem(r, c, new QTableWidgetItem(texts[c]));
    if (e.name == current) currentRow = r;
  }
  grid_->setCurrentCell(currentRow, 0);
}

void UsersPanel::add() {
  if (!managing_) return;
  // An empty entry puts the dialog in adding mode.
  TFAddUser dialog(db_, messages_, {}, this);
  if (dialog.exec() != QDialog::Accepted) return;
  showingErrors(messages_, [&] {
    admin::addUser(db_, dialog.entry(), dialog.password());
    reload(dialog.entry().name);
  });
}

void UsersPanel::edit() {
  int row = grid_->currentRow();
  if (row < 0) return problemHint(grid_, QStringLiteral("Nu aveti ce modifica!"));
  QString name = grid_->item(row, 0)->text();
  // The administrator's entry is recognised by a name equal to the text of the administrator rank.
  if (name == rankText(rank::Administrator))
    return problemHint(grid_, QStringLiteral("Acest utilizator nu poate fi modificat!"));
  // Taken from the cells as last loaded, not read again from the database.
  admin::UserEntry current{name, grid_->item(row, 1)->text(), grid_->item(row, 2)->text(),
                           grid_->item(row, 3)->text(), grid_->item(row, 4)->text()};
  TFAddUser dialog(db_, messages_, current, this);
  if (dialog.exec() != QDialog::Accepted) return;
  showingErrors(messages_, [&] {
    admin::updateUser(db_, dialog.entry());
    reload(name);
  });
}

void UsersPanel::remove() {
  int row = grid_->currentRow();
  if (row < 0) return problemHint(grid_, QStringLiteral("Nu prea mai aveti ce sterge..."));
  QString name = grid_->item(row, 0)->text();
  if (!messages_.confirm(QStringLiteral("Stergere utilizator"),
                         QStringLiteral("Chiar il stergem pe %1?").arg(name), MessageKind::Warning))
    return;
  showingErrors(messages_, [&] {
    admin::deleteUser(db_, name);
    reload();
  });
}

}  // namespace ardeva
