/*
 * Lets the user pick one household through two linked combo boxes. Each change of locality reloads
 * shown_ and rebuilds the taxpayer list from it; list() then looks the entered text up in shown_
 * and keeps the match in chosen_, which choose() returns. The text of an entry is thus both what
 * the user sees and the key of the search.
 */
#include "documents/ui/roll_choice.h"

#include "core/ui/combo_helpers.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"
#include "store/database.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ardeva {

namespace {

// Used for display, sorting and matching alike, so all three must keep the same form: name "POP
// ION" with roll "12" gives "POP ION rol.12".
QString taxpayerText(const households::Household& h) {
  return h.name + QStringLiteral(" rol.") + h.roll;
}

}  // namespace

TAlegeROLF::TAlegeROLF(store::Database& db, QWidget* parent) : QDialog(parent), db_(db) {
  setObjectName("TAlegeROLF");
  locality_ = new QComboBox(this);
  locality_->setObjectName("SatulX");
  taxpayer_ = new QComboBox(this);
  taxpayer_->setObjectName("TitularX");
  taxpayer_->setEditable(true);
  makeSearchable(taxpayer_);
  taxpayer_->setMinimumWidth(360);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Localitatea"), locality_);
  form->addRow(QStringLiteral("Titular / ROL"), taxpayer_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel(this, QStringLiteral("Alegeti un ROL")));
  layout->addLayout(form);
  QPushButton* list = addStoreAndCancel(this, layout, QStringLiteral("Listeaza"));
  list->setObjectName("MemoBut");
  connect(list, &QPushButton::clicked, this, &TAlegeROLF::list);
  connect(locality_, &QComboBox::currentIndexChanged, this, &TAlegeROLF::fillTaxpayers);
  new EnterMovesFocus(this, QList<QWidget*>{taxpayer_, locality_}, list);
}

std::optional<households::Household> TAlegeROLF::choose(const QString& title) {
  setWindowTitle(title);
  chosen_.reset();
  {
    // Filling the combo box changes its index, which would run fillTaxpayers() through the
    // connected signal. It is blocked here, and the explicit call below loads the list once, even
    // when the index ends up the same.
    const QSignalBlocker quiet(locality_);
    fillDistinct(locality_, db_, QStringLiteral("Gospodar"), QStringLiteral("SATUL"));
  }
  fillTaxpayers();
  // Comes after fillTaxpayers(), which disables the dialog while it works: a disabled widget
  // cannot take the focus.
  locality_->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return chosen_;
}

void TAlegeROLF::fillTaxpayers() {
  setEnabled(false);
  shown_ = households::list(db_, locality_->currentText());
  std::ranges::stable_sort(shown_, [](const households::Household& a, const households::Household& b) {
    return households::nameBefore(taxpayerText(a), taxpayerText(b));
  });
  taxpayer_->clear();
  for (const households::Household& h : shown_) taxpayer_->addItem(taxpayerText(h));
  // Adding the first item to an empty combo box selects it, so the selection and text are cleared
  // and the user has to name a taxpayer.
  taxpayer_->setCurrentIndex(-1);
  taxpayer_->clearEditText();
  setEnabled(true);
}

void TAlegeROLF::list() {
  if (locality_->currentText().trimmed().isEmpty())
    return problemHint(locality_, QStringLiteral("Nu ati ales Localitatea!"));
  const QString text = taxpayer_->currentText();
  if (text.trimmed().isEmpty()) return problemHint(taxpayer_, QStringLiteral("Nu ati ales Titularul!"));
  // The field is editable, so its text may match no entry. The comparison is exact: "POP ION"
  // without its roll is refused.
  const auto found = std::ranges::find_if(shown_, [&](const households::Household& h) {
    return h.village == locality_->currentText() && taxpayerText(h) == text;
  });
  if (found == shown_.end())
    return problemHint(taxpayer_, QStringLiteral("Nu exista Titularul in satul ales!"));
  // A copy, since the next fillTaxpayers() replaces shown_.
  chosen_ = *found;
  accept();
}

}  // namespace ardeva
