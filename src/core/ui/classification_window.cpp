/*
 * Lists the classification codes in a grid and lets the user add, change and delete them. Each
 * operation writes to the database and then calls reload(), which reads the whole list again in
 * the current order and selects a row by its id. The ids live in the grid's first column, where
 * currentId() finds them. Database work runs inside showingErrors().
 */
#include "core/ui/classification_window.h"

#include "core/classification_codes.h"
#include "core/messages.h"
#include "core/ui/classification_dialog.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ardeva {

namespace {
// What a click on each column's title orders by.
constexpr CodeOrder kColumnOrders[] = {CodeOrder::Group, CodeOrder::Natural, CodeOrder::Legal};
}  // namespace

TFClasificare::TFClasificare(store::Database& db, SettingsFile& settings, Messages& messages, QWidget* parent)
    : QDialog(parent), db_(db), settings_(settings), messages_(messages) {
  setObjectName("TFClasificare");
  setWindowTitle(QStringLiteral("Nomenclator Coduri clasificare bugetara"));
  sizeWithinScreen(this, {820, 480});
  grid_ = listGrid(this, "CodeGrid", {"Denumirea creantei", "Cod persoane fizice", "Cod persoane juridice"});
  // The column number indexes kColumnOrders, so the two must keep the same order. The selected
  // code is found again by its id, since its row changes with the order.
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    order_ = kColumnOrders[column];
    showingErrors(messages_, [&] { reload(currentId()); });
  });
  connect(grid_, &QTableWidget::cellDoubleClicked, this, &TFClasificare::change);

  auto* buttons = new QHBoxLayout;
  addButton(buttons, this, QStringLiteral("&Adauga"), "AddButton", [this] { add(); });
  addButton(buttons, this, QStringLiteral("&Modifica"), "EditButton", [this] { change(); });
  addButton(buttons, this, QStringLiteral("&Sterge"), "DeleteButton", [this] { remove(); });
  buttons->addStretch();
  addButton(buttons, this, QStringLiteral("&Inchide"), "CloseButton", [this] { accept(); });
  auto* status = new QLabel(QStringLiteral("ESC - Iesire"), this);
  status->setObjectName("StatusLabel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  layout->addWidget(status);
}

// The constructor leaves the grid empty; it is filled here, in an order that no column title
// gives. When the list cannot be read, the window does not open.
int TFClasificare::exec() {
  order_ = CodeOrder::KindAndGroup;
  if (!showingErrors(messages_, [&] { reload(-1); })) return Rejected;
  return QDialog::exec();
}

void TFClasificare::keyPressEvent(QKeyEvent* event) {
  // Enter on the grid changes the selected code; passed on to QDialog, it would press the default
  // button instead. Other keys, Escape among them, keep their usual effect.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && grid_->hasFocus()) return change();
  QDialog::keyPressEvent(event);
}

void TFClasificare::reload(qint64 current) {
  std::vector<ClassificationCode> codes = classificationCodes(db_, order_);
  grid_->setRowCount(int(codes.size()));
  // An id that is not in the list, such as -1, selects the first row; an empty list selects none.
  int currentRow = codes.empty() ? -1 : 0;
  for (int r = 0; r < int(codes.size()); ++r) {
    const ClassificationCode& code = codes[size_t(r)];
    const QString texts[] = {code.group, code.natural, code.legal};
    for (int c = 0; c < 3; ++c) grid_->setItem(r, c, new QTableWidgetItem(texts[c]));
    // remove() and change() get the id from here, so each row needs it in column 0.
    grid_->item(r, 0)->setData(Qt::UserRole, code.id);
    if (code.id == current) currentRow = r;
  }
  grid_->setCurrentCell(currentRow, 0);
}

qint64 TFClasificare::currentId() const {
  int row = grid_->currentRow();
  return row < 0 ? -1 : grid_->item(row, 0)->data(Qt::UserRole).toLongLong();
}

void TFClasificare::add() {
  TFAddCODCL dialog(db_, messages_, {}, std::nullopt, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // addCode() gives the id to select, so the new code is the current one wherever the order puts
  // it.
  showingErrors(messages_, [&] { reload(addCode(db_, settings_, dialog.code())); });
}

void TFClasificare::change() {
  int row = grid_->currentRow();
  if (row < 0) return problemHint(grid_, QStringLiteral("Nu aveti ce modifica!"));
  // The old values come from the grid, as they were last read, and go to changeCode() along with
  // the new ones.
  ClassificationCode before{currentId(), grid_->item(row, 0)->text(), grid_->item(row, 1)->text(),
                            grid_->item(row, 2)->text()};
  TFAddCODCL dialog(db_, messages_, before, before.id, this);
  if (dialog.exec() != QDialog::Accepted) return;
  showingErrors(messages_, [&] {
    changeCode(db_, before, dialog.code());
    reload(before.id);
  });
}

void TFClasificare::remove() {
  if (grid_->currentRow() < 0) return problemHint(grid_, QStringLiteral("Nu aveti ce sterge!"));
  qint64 id = currentId();
  showingErrors(messages_, [&] {
    // Asked before the confirmation, so the user does not confirm a deletion that is then refused.
    if (!canDeleteCode(id)) {
      messages_.show(QStringLiteral("Stergere creanta"),
                     QStringLiteral("Nu aveti voie sa stergeti aceasta creanta!"), MessageKind::Error,
                     button::Ok);
      return;
    }
    if (!messages_.confirm(QStringLiteral("Stergere creanta"),
                           QStringLiteral("Sunteti sigur ca vreti sa stergeti creanta?!"),
                           MessageKind::Warning))
      return;
    deleteCode(db_, id);
    // The deleted id is gone, so the selection returns to the first row.
    reload(-1);
  });
}

}  // namespace ardeva
