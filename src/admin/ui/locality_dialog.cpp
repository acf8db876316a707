/*
 * Builds and checks the form for a locality's name, zone and rank, whether new or existing. The
 * constructor fills the fields from the given locality, store() checks the name and accepts the
 * dialog only when there is no problem, and the caller then reads the result with locality().
 * Saving is left to the caller; db_ is used here only for the name check.
 */
#include "admin/ui/locality_dialog.h"

#include "admin/administrator_settings.h"
#include "core/text_rules.h"
#include "core/ui/combo_helpers.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

namespace {
constexpr int kWindowManagerButtons = 220;  // the room of a title bar's icon and buttons, in pixels
}

TAddZonaF::TAddZonaF(store::Database& db, Messages& messages, const admin::Locality& locality,
                     std::optional<qint64> editing, QWidget* parent)
    : QDialog(parent), db_(db), messages_(messages), editing_(editing) {
  setObjectName("TAddZonaF");
  setWindowTitle(QStringLiteral("Constante de calcul"));
  QLabel* title =
      titleLabel(this, editing ? QStringLiteral("Modificare zona") : QStringLiteral("Adaugare zona"));
  name_ = new QLineEdit(locality.name, this);
  name_->setObjectName("LocalitateEdit");
  name_->setMaxLength(32);
  name_->setMinimumWidth(name_->fontMetrics().averageCharWidth() * name_->maxLength());  // a whole name shows
  zone_ = new QComboBox(this);
  zone_->setObjectName("ZonaCombo");
  zone_->addItems(findSetting("ComboBox2")->choices);
  selectItem(zone_, locality.zone);
  rank_ = new QComboBox(this);
  rank_->setObjectName("RangCombo");
  rank_->addItems(findSetting("ComboBox3")->choices);
  selectItem(rank_, locality.rank);
  auto* memoreaza = new QPushButton(QStringLiteral("&Memoreaza"), this);
  memoreaza->setObjectName("MemoreazaButton");
  // In a dialog a push button is auto-default and would be pressed by Enter in a field; Enter has
  // to move the focus instead.
  memoreaza->setAutoDefault(false);
  connect(memoreaza, &QPushButton::clicked, this, &TAddZonaF::store);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Localitatea"), name_);
  form->addRow(QStringLiteral("Zona"), zone_);
  form->addRow(QStringLiteral("Rangul"), rank_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(form);
  layout->addWidget(memoreaza, 0, Qt::AlignRight);
  new EnterMovesFocus(this, rank_, memoreaza);

  // Wide enough for the window manager to write the caption whole beside its icon and buttons, in
  // a bold title font.
  QFont caption = font();
  caption.setBold(true);
  setMinimumWidth(QFontMetrics(caption).horizontalAdvance(windowTitle()) + kWindowManagerButtons);
}

admin::Locality TAddZonaF::locality() const {
  // A new locality has no number yet and carries 0; one being changed keeps the number given to
  // the constructor.
  return {editing_.value_or(0), name_->text(), zone_->currentText(), rank_->currentText()};
}

void TAddZonaF::store() {
  // Squeezed in the field itself before the check, so the name checked is the same one that
  // locality() returns after accept().
  name_->setText(squeezeSpaces(name_->text()));
  showingErrors(messages_, [&] {
    QString problem = admin::localityProblem(db_, name_->text(), editing_);
    // The dialog stays open with the hint on the name, the only typed field; zone and rank are
    // picked from lists.
    if (!problem.isEmpty()) return problemHint(name_, problem);
    accept();
  });
}

}  // namespace ardeva
