/*
 * Collects a locality, roll bounds, dates and a first registration number into one BulkRequest.
 * choose() loads the fields from chosen_ and runs the dialog; report() reads them back, checks
 * them, and replaces chosen_ only when they pass. A cancelled dialog therefore leaves the last
 * accepted request in place for the next use. setVillages() has to supply the localities first, as
 * report() refuses an empty one.
 */
#include "documents/ui/period_select.h"

#include "core/clock.h"
#include "core/ui/combo_helpers.h"
#include "core/ui/date_edit.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

namespace {

QLineEdit* digitsField(QWidget* parent, const char* name, int digits) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  acceptDigits(edit, digits, 0);
  return edit;
}

}  // namespace

TPerSelect::TPerSelect(QWidget* parent) : QDialog(parent) {
  setObjectName("TPerSelect");
  setWindowTitle(QStringLiteral("Rapoarte"));
  title_ = titleLabel(this, QString());
  locality_ = new QComboBox(this);
  locality_->setObjectName("SATUL");
  // Six digits reach 999999 at most, which is also the upper bound the dialog starts with.
  rollFrom_ = digitsField(this, "ROL0", 6);
  rollTo_ = digitsField(this, "ROL1", 6);
  date_ = new DateEdit(this);
  date_->setObjectName("DataAzi");
  // Ten digits can exceed a 32-bit integer, for example 9999999999, so report() reads the number
  // with toLongLong().
  number_ = digitsField(this, "NrInreg", 10);
  registrationDate_ = new DateEdit(this);
  registrationDate_->setObjectName("DataInreg");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Localitatea"), locality_);
  form->addRow(QStringLiteral("incepand cu numarul de ROL"), rollFrom_);
  form->addRow(QStringLiteral("pana la numarul de ROL"), rollTo_);
  form->addRow(QStringLiteral("Situatia se va calcula la data de"), date_);
  auto* registration = new QGroupBox(QStringLiteral("Numere de inregistrare"), this);
  auto* registrationForm = new QFormLayout(registration);
  registrationForm->addRow(QStringLiteral("incepand cu nr."), number_);
  registrationForm->addRow(QStringLiteral("din data"), registrationDate_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addLayout(form);
  layout->addWidget(registration);
  QPushButton* report = addStoreAndCancel(this, layout, QStringLiteral("Raporteaza"));
  report->setObjectName("RaporteazaButton");
  connect(report, &QPushButton::clicked, this, &TPerSelect::report);
  // The keys reach a date field's own line edit.
  new EnterMovesFocus(this, registrationDate_->findChild<QLineEdit*>(), report);

  // At first the whole locality, at today's date.
  const QDate today = clock::today();
  // From here on chosen_ holds a value and is only ever replaced by another, which lets choose()
  // dereference it without a check. The empty locality means that none has been accepted yet.
  chosen_ = documents::BulkRequest{{}, 0, 999'999, today, 1, today};
}

void TPerSelect::setVillages(const QStringList& villages) {
  locality_->clear();
  locality_->addItems(villages);
  locality_->setCurrentIndex(villages.isEmpty() ? -1 : 0);
}

std::optional<documents::BulkRequest> TPerSelect::choose(const QString& title) {
  title_->setText(title);
  const documents::BulkRequest& last = *chosen_;
  // Before the first accepted request the locality is empty, and the combo box keeps the village
  // that setVillages() selected.
  if (!last.locality.isEmpty()) selectItem(locality_, last.locality);
  rollFrom_->setText(QString::number(last.rollFrom));
  rollTo_->setText(QString::number(last.rollTo));
  date_->setDate(last.date);
  number_->setText(QString::number(last.firstNumber));
  registrationDate_->setDate(last.registrationDate);
  locality_->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return chosen_;
}

void TPerSelect::report() {
  // toLongLong() gives 0 for an empty field, so a lower bound left blank means roll 0.
  const documents::BulkRequest request{locality_->currentText().trimmed(), rollFrom_->text().toLongLong(),
                                       rollTo_->text().toLongLong(),       date_->date(),
                                       number_->text().toLongLong(),       registrationDate_->date()};
  // The bounds are shown again as they were understood, even if a check then refuses them: "007"
  // becomes "7" and an empty field "0".
  rollFrom_->setText(QString::number(request.rollFrom));
  rollTo_->setText(QString::number(request.rollTo));
  if (request.locality.isEmpty())
    return problemHint(locality_, QStringLiteral("Nu aveti nici o localitate selectata!"));
  // Bounds of 500 to 100 put the hint on the first field, since they are reversed; any other
  // refusal puts it on the second.
  if (const QString refusal = documents::rollBoundsRefusal(request.rollFrom, request.rollTo);
      !refusal.isEmpty())
    return problemHint(request.rollFrom > request.rollTo ? rollFrom_ : rollTo_, refusal);
  // Must be stored before accept(), because choose() returns chosen_ once exec() ends.
  chosen_ = request;
  accept();
}

}  // namespace ardeva
