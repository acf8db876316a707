/*
 * Asks for the locality, roll bounds and options of one register or list and returns them as a
 * selection. The title passed to choose() decides which optional rows are visible. The "Listeaza"
 * button runs list(), which accepts the dialog only when the bounds are in order; choose() then
 * reads the fields again through typed(). The fields belong to the dialog, so what was typed stays
 * for the next call, except the date, which is set anew.
 */
#include "registers/ui/register_dialog.h"

#include "core/ui/date_edit.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

namespace {

QLineEdit* rollField(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  acceptDigits(edit, 6, 0);
  return edit;
}

}  // namespace

TFAlegeROL::TFAlegeROL(QWidget* parent) : QDialog(parent) {
  setObjectName("TFAlegeROL");
  setWindowTitle(QStringLiteral("Listare"));
  title_ = titleLabel(this, QString());
  villages_ = new QComboBox(this);
  villages_->setObjectName("SatulX");
  from_ = rollField(this, "ROL0");
  to_ = rollField(this, "ROL1");
  withoutAssets_ = new QCheckBox(QStringLiteral("Inclusiv gospodariile fara patrimoniu"), this);
  withoutAssets_->setObjectName("SiZero");
  date_ = new DateEdit(this);
  date_->setObjectName("DataC");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Localitatea"), villages_);
  form->addRow(QStringLiteral("incepand cu numarul de ROL"), from_);
  form->addRow(QStringLiteral("pana la numarul de ROL"), to_);
  form->addRow(withoutAssets_);
  form->addRow(QStringLiteral("Data calcularii"), date_);
  form_ = form;

  auto* list = new QPushButton(QStringLiteral("Listeaza"), this);
  list->setObjectName("ListeazaButton");
  // With auto-default off on both buttons, ENTER in a field does not press one of them through the
  // dialog's own key handling.
  list->setAutoDefault(false);
  connect(list, &QPushButton::clicked, this, &TFAlegeROL::list);
  auto* cancel = new QPushButton(QStringLiteral("Renunt"), this);
  cancel->setObjectName("RenuntButton");
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(list);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // ENTER on the date, whose keys reach its own line edit, lists.
  new EnterMovesFocus(this, date_->findChild<QLineEdit*>(), list);
  // Puts the entry for all localities in the box at once, so the dialog can be used before any
  // villages are set.
  setVillages({});
}

void TFAlegeROL::setVillages(const QStringList& villages) {
  // Cleared first, so a repeated call replaces the villages instead of adding them twice.
  villages_->clear();
  villages_->addItem(registers::kAllLocalities);
  villages_->addItems(villages);
}

std::optional<registers::Selection> TFAlegeROL::choose(const QString& title, const WorkingYear& year) {
  title_->setText(title);
  // Each optional row depends on an exact match with its title constant; a title that matches
  // neither hides both.
  form_->setRowVisible(withoutAssets_, title == registers::kMatriculationTitle);
  form_->setRowVisible(date_, title == registers::kArrearsTitle);
  date_->setDate(year.lastDay());
  villages_->setFocus();
  adjustSize();
  if (exec() != QDialog::Accepted) return std::nullopt;
  registers::Selection s = typed();
  // The box keeps its tick while hidden. One ticked for the Registrul Matricol would otherwise
  // carry over into the next register, where the user can't see it.
  if (withoutAssets_->isHidden()) s.withoutAssets = false;
  return s;
}

registers::Selection TFAlegeROL::typed() const {
  registers::Selection s;
  s.locality = villages_->currentText();
  // An empty field converts to 0, so leaving both bounds blank gives 0 and 0, which passes the
  // bounds check.
  s.rollFrom = from_->text().toLongLong();
  s.rollTo = to_->text().toLongLong();
  s.withoutAssets = withoutAssets_->isChecked();
  s.date = date_->date();
  return s;
}

void TFAlegeROL::list() {
  // Bounds such as 20 and 5 are refused with a hint at the lower field, and the dialog stays open
  // for correction.
  if (const auto refusal = registers::boundsRefusal(typed())) return problemHint(from_, refusal.text);
  accept();
}

}  // namespace ardeva
