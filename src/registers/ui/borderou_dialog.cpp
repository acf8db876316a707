/*
 * Shows the borderouri in a grid and returns the one the user picks. The grid is only a picture of
 * list_: row r shows list_[r], so sorting reorders list_ first and then refills the grid. ENTER, a
 * double click and the "Am ales" button all end in chosen(), which copies the current entry and
 * accepts the dialog, after which choose() hands the copy back.
 */
#include "registers/ui/borderou_dialog.h"

#include "core/edition.h"
#include "core/messages.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/problem_hint.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace ardeva {

namespace {

// ENTER in the grid chooses the current row.
class EnterChooses : public QObject {
 public:
  EnterChooses(QObject* parent, std::function<void()> choose) : QObject(parent), choose_(std::move(choose)) {}

 protected:
  // Both ENTER keys, main and keypad, are consumed by returning true, so neither the grid nor the
  // dialog handles them as well. Every other event passes through untouched.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    choose_();
    return true;
  }

 private:
  std::function<void()> choose_;
};

}  // namespace

TBordSelect::TBordSelect(Messages& messages, QWidget* parent) : QDialog(parent), messages_(messages) {
  setObjectName("TBordSelect");
  setWindowTitle(QStringLiteral("Borderouri"));
  grid_ = listGrid(this, "BordGrid", {"TIP", "Nr.", "Din data", "Valoare"});
  // The filter has the dialog as its parent and is deleted with it, so the captured pointer does
  // not outlive the dialog.
  grid_->installEventFilter(new EnterChooses(this, [this] { chosen(); }));
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { chosen(); });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TBordSelect::orderBy);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel(this, QStringLiteral("Alegeti Borderoul dorit")));
  layout->addWidget(grid_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  addButton(buttons, this, QStringLiteral("Am ales"), "AmAlesButton", [this] { chosen(); });
  addButton(buttons, this, QStringLiteral("Renunt"), "RenuntButton", [this] { reject(); });
  layout->addLayout(buttons);
  auto* status =
      new QLabel(QStringLiteral("ESC - Iesire;   Click pe capul de coloana pentru ordonare"), this);
  status->setObjectName("StatusLabel");
  status->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(status);
  resize(420, 360);
}

std::optional<registers::Borderou> TBordSelect::choose(std::vector<registers::Borderou> list) {
  // A single entry numbered 0 stands for an empty list. An entry without a number does not compare
  // equal to 0, so it is still offered.
  if (list.size() == 1 && list.front().number == 0) {
    messages_.show(QStringLiteral("Alegere Borderou"), QStringLiteral("Nu aveti nici un Borderou introdus!"),
                   MessageKind::Error, button::Ok);
    return std::nullopt;
  }
  list_ = std::move(list);
  // Clears the choice of an earlier call, since the same dialog can be asked again.
  chosen_.reset();
  // Starts on the last entry. An empty list gives -1, for which fill() selects no row.
  fill(int(list_.size()) - 1);
  grid_->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return chosen_;
}

void TBordSelect::fill(int current) {
  grid_->setRowCount(int(list_.size()));
  for (int r = 0; r < int(list_.size()); ++r) {
    const registers::Borderou& b = list_[size_t(r)];
    const QString cells[] = {b.kind, b.numberText(), b.date.toString(edition::kDateFormat),
                             QString::number(b.value)};
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      if (c == 1 || c == 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid_->setItem(r, c, item);
    }
  }
  if (current >= 0) grid_->selectRow(current);
}

void TBordSelect::orderBy(int column) {
  if (list_.size() < 2) return;
  // The key fills only the clicked column and leaves the others at fixed values, so they tie and
  // do not affect the order.
  auto key = [column](const registers::Borderou& b) -> std::tuple<QString, qint64, QDate, qint64> {
    switch (column) {
      case 0:
        return {b.kind, 0, {}, 0};
      case 1:
        // An entry without a number counts as -1 and comes before number 0.
        return {{}, b.number.value_or(-1), {}, 0};
      case 2:
        return {{}, 0, b.date, 0};
      default:
        return {{}, 0, {}, b.value};
    }
  };
  // Stable, so equal entries keep their previous order: a click on the date and then on the kind
  // gives kinds with their dates ascending inside each.
  std::stable_sort(list_.begin(), list_.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
  fill(0);
}

void TBordSelect::chosen() {
  const int row = grid_->currentRow();
  // With no current row the dialog stays open and chosen_ stays empty; the check also guards the
  // index below.
  if (list_.empty() || row < 0) return problemHint(grid_, QStringLiteral("Nu aveti ce alege!"));
  chosen_ = list_[size_t(row)];
  accept();
}

}  // namespace ardeva
