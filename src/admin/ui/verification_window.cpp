/*
 * Lets the administrator look through the raw obligations or balances, correct values, delete rows
 * and find duplicates. openTable() reads the rows into rows_; an edit comes back from the model
 * through post(), which writes it, replaces the shown row and lists the repairs again. Before the
 * rows are read again or closed, a value still being typed is posted, because post() works on the
 * rows then shown. open() is the way in: it checks the rank and sets user_, which is passed along
 * with each repair.
 */
#include "admin/ui/verification_window.h"

#include "admin/ui/raw_rows_grid.h"
#include "core/edition.h"
#include "core/login.h"
#include "core/messages.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/show_errors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ardeva {

using admin::RepairedTable;

TFVerificari::TFVerificari(store::Database& db, Messages& messages, QWidget* parent)
    : QDialog(parent), db_(db), messages_(messages) {
  setObjectName("TFVerificari");
  setWindowTitle(QStringLiteral("Ardeva"));
  sizeWithinScreen(this, {1000, 700});

  roll_ = new QLineEdit(this);
  roll_->setObjectName("ROLEd");
  roll_->setMaxLength(9);  // as ROL holds
  roll_->setMaximumWidth(110);
  connect(roll_, &QLineEdit::textChanged, this, [this] {
    // Runs on each change of the text, so the open table follows the roll number as it is typed;
    // with no table open the text just waits for openTable().
    if (rows_->isOpen()) showingErrors(messages_, [&] { reloadTable(); });
  });
  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel(QStringLiteral("ROL"), this));
  choices->addWidget(roll_);
  addButton(choices, this, QStringLiteral("Baza Datorii"), "BazaDatoriiButton",
            [this] { openTable(RepairedTable::Obligations); });
  addButton(choices, this, QStringLiteral("Baza Solduri"), "BazaSolduriButton",
            [this] { openTable(RepairedTable::Balances); });
  addButton(choices, this, QStringLiteral("Dubluri Datorii"), "DubluriDatoriiButton",
            [this] { showDuplicates(RepairedTable::Obligations); });
  addButton(choices, this, QStringLiteral("Dubluri Solduri"), "DubluriSolduriButton",
            [this] { showDuplicates(RepairedTable::Balances); });
  choices->addStretch();
  addButton(choices, this, QStringLiteral("Inchide"), "InchideButton", [this] { accept(); });

  explanation_ = new QLabel(this);
  explanation_->setObjectName("ExplicatieLabel");
  explanation_->setFrameShape(QFrame::StyledPanel);
  explanation_->setMinimumHeight(24);

  // The view takes ownership of neither the model nor the delegate, so both get the window as
  // parent.
  rows_ = new RawRowsModel(
      [this](int row, int column, const QString& text) { return post(row, column, text); }, this);
  editor_ = new RawValueDelegate(this);
  grid_ = new QTableView(this);
  grid_->setObjectName("TabelaGrid");
  grid_->setModel(rows_);
  grid_->setItemDelegate(editor_);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Delete is caught on the grid itself; in an open value editor the key goes to that editor and
  // deletes characters instead of the row.
  grid_->installEventFilter(this);
  duplicates_ = listGrid(this, "DubluriGrid", {"ROL", "NR"});
  repairs_ = listGrid(
      this, "ReparatiiGrid",
      {"Data", "Ora", "Utilizator", "Tabela", "ID", "Operatia", "Coloana", "Valoare veche", "Valoare noua"});
  repairs_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  repairs_->horizontalHeader()->setStretchLastSection(true);
  // Many rows of short values: one line each, as wide as what they hold.
  for (QTableView* view :
       {grid_, static_cast<QTableView*>(duplicates_), static_cast<QTableView*>(repairs_)}) {
    view->setWordWrap(false);
    view->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  }

  auto* lower = new QHBoxLayout;
  auto* duplicatesColumn = new QVBoxLayout;
  duplicatesColumn->addWidget(new QLabel(QStringLiteral("Dubluri"), this));
  duplicatesColumn->addWidget(duplicates_);
  duplicates_->setMaximumWidth(200);
  auto* repairsColumn = new QVBoxLayout;
  repairsColumn->addWidget(new QLabel(QStringLiteral("Reparatii facute"), this));
  repairsColumn->addWidget(repairs_);
  lower->addLayout(duplicatesColumn);
  lower->addLayout(repairsColumn, 1);

  auto* status = new QLabel(QStringLiteral("ESC - Iesire; Delete - stergere"), this);
  status->setObjectName("StatusLabel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel(this, QStringLiteral("Verificari")));
  layout->addLayout(choices);
  layout->addWidget(explanation_);
  layout->addWidget(grid_, 3);
  layout->addLayout(lower, 2);
  layout->addWidget(status);
  new EnterMovesFocus(this);
}

int TFVerificari::open(const LoggedInUser& user) {
  if (user.rank != rank::Administrator) {
    messages_.show(QStringLiteral("Verificari"),
                   QStringLiteral("Doar administratorul poate verifica si repara bazele de date!"),
                   MessageKind::Error, button::Ok);
    return Rejected;
  }
  // Set before exec(), since post() and deleteCurrentRow() hand this name to the functions that
  // change the tables.
  user_ = user.name;
  explanation_->clear();
  showingErrors(messages_, [&] { showRepairs(); });
  int result = exec();
  // Runs however the window was closed, so a value still being typed is posted and the next open()
  // starts without a table.
  releaseTable();
  duplicates_->setRowCount(0);
  return result;
}

bool TFVerificari::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    deleteCurrentRow();
    // True stops the key here, even when no row was deleted, so the grid does not handle it as
    // well.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFVerificari::openTable(RepairedTable table) {
  explanation_->setText(table == RepairedTable::Obligations
                            ? QStringLiteral("Baza de date cu datoriile ...")
                            : QStringLiteral("Baza de date cu soldurile ..."));
  // The old table is let go before the new one is read: if reading fails, the grid stays empty
  // under the new explanation.
  releaseTable();
  showingErrors(messages_, [&] {
    rows_->open(admin::rawRows(db_, table, roll_->text()));
    grid_->resizeColumnsToContents();
  });
}

void TFVerificari::releaseTable() {
  // Has to come before close(): post() needs the rows and the table that the typed value belongs
  // to.
  editor_->postPendingEdit();
  rows_->close();
}

void TFVerificari::reloadTable() {
  // Opening resets the model, which would drop an editor with its text not yet posted.
  editor_->postPendingEdit();
  rows_->open(admin::rawRows(db_, rows_->rows().table, roll_->text()));
}

void TFVerificari::showDuplicates(RepairedTable table) {
  showingErrors(messages_, [&] {
    // Read before the grid is touched, so on an error the former list remains. The roll number
    // typed above plays no part.
    std::vector<admin::Duplicate> found = admin::duplicates(db_, table);
    duplicates_->setRowCount(int(found.size()));
    for (int r = 0; r < int(found.size()); ++r) {
      duplicates_->setItem(r, 0, new QTableWidgetItem(found[size_t(r)].roll));
      auto* count = new QTableWidgetItem(QString::number(found[size_t(r)].count));
      count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      duplicates_->setItem(r, 1, count);
    }
  });
}

// Lets errors through; its callers catch them.
void TFVerificari::showRepairs() {
  std::vector<admin::Repair> all = admin::repairs(db_);
  repairs_->setRowCount(int(all.size()));
  for (int r = 0; r < int(all.size()); ++r) {
    const admin::Repair& a = all[size_t(r)];
    // In the order of the grid's nine headings.
    const QString texts[] = {a.day.toString(edition::kDateFormat),
                             a.time,
                             a.user,
                             a.table,
                             a.id,
                             a.operation,
                             a.column,
                             a.before,
                             a.after};
    for (int c = 0; c < int(std::size(texts)); ++c) repairs_->setItem(r, c, new QTableWidgetItem(texts[c]));
  }
  repairs_->scrollToBottom();
}

// Called by the model for each typed value. changeValue() gets the rows as shown and returns the
// row to show from now on. When it reports RowChanged, the table is read again, queued on this
// window so that the call is dropped if the window is destroyed first; other errors are only
// shown.
bool TFVerificari::post(int row, int column, const QString& text) {
  try {
    rows_->replaceRow(row, admin::changeValue(db_, rows_->rows(), size_t(row), column, text, user_));
    showRepairs();
    return true;
  } catch (const admin::RowChanged& e) {
    showError(messages_, e);
    // Read again once the grid has let go of the edit that was refused, unless the table was
    // closed meanwhile (the window was).
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (rows_->isOpen()) showingErrors(messages_, [&] { reloadTable(); });
        },
        Qt::QueuedConnection);
  } catch (const std::exception& e) {
    showError(messages_, e);
  }
  return false;
}

void TFVerificari::deleteCurrentRow() {
  const int row = grid_->currentIndex().row();
  if (!rows_->isOpen() || row < 0) return;
  const admin::RawRows& shown = rows_->rows();
  auto valueOf = [&](const QString& column) {
    const qsizetype c = shown.columns.indexOf(column);
    // A column the table lacks gives an empty text in the question rather than an error.
    return c < 0 ? QString() : shown.rows.at(size_t(row)).values.at(c);
  };
  const QString id = admin::idColumn(shown.table);
  // The arg() that takes several texts fills all the places in one pass, so a percent sign and
  // digit inside a value are not taken for a place.
  if (!messages_.confirm(
          QStringLiteral("Stergere rand"),
          QStringLiteral("Sunteti sigur ca vreti sa stergeti din tabela %1 randul cu %2 %3 (ROL %4)?!")
              .arg(admin::tableName(shown.table), id, valueOf(id), valueOf(QStringLiteral("ROL"))),
          MessageKind::Warning))
    return;
  try {
    // The table first, the grid after: if deleteRow() throws, the row stays shown.
    admin::deleteRow(db_, shown, size_t(row), user_);
    rows_->removeRow(row);
    showRepairs();
  } catch (const admin::RowChanged& e) {
    showError(messages_, e);
    // Read again at once, unlike in post(), as no refused edit is waiting to be closed here.
    showingErrors(messages_, [&] { reloadTable(); });
  } catch (const std::exception& e) {
    showError(messages_, e);
  }
}

}  // namespace ardeva
