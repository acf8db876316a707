/*
 * Runs the modal dialog in which one claim is entered or changed. add() and change() both go
 * through open(), which loads the groups, fills the fields and waits in exec(). entry() rebuilds
 * the claim from the fields whenever it is asked. store() checks that claim and closes the dialog
 * but writes nothing to the database, so an accepted result means a valid entry is ready to be
 * read.
 */
#include "register/ui/claim_dialog.h"

#include "base/fixed_point.h"
#include "core/clock.h"
#include "core/messages.h"
#include "core/ui/classification_window.h"
#include "core/ui/date_edit.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/number_validator.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

namespace {

using manual_obligations::ClaimEntry;

// An amount in lei, six characters. A reduction is owed back in the taxes' grid of the cash desk,
// where its negative must fit six characters too: it has five digits at most.
QLineEdit* amountField(QWidget* parent, const char* name, int digits) {
  auto* e = new QLineEdit(QStringLiteral("0"), parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(6);
  e->setValidator(new NumberValidator(digits, 0, true, e));  // whole lei, a separator refused
  e->setAlignment(Qt::AlignRight);
  e->setMaximumWidth(110);
  return e;
}

// The whole lei of what a field holds; an empty field or a lone sign is 0.
qint64 wholeLei(const QLineEdit* e) {
  return Fixed::parse(e->text().toStdString()).value_or(Fixed()).wholeLei();
}

}  // namespace

TFTaxe::TFTaxe(store::Database& db, SettingsFile& settings, Messages& messages, QWidget* parent)
    : QDialog(parent), db_(db), settings_(settings), messages_(messages) {
  setObjectName("TFTaxe");
  setWindowTitle(QStringLiteral("Taxe / Amenzi"));
  title_ = titleLabel(this, QString());
  date_ = new DateEdit(this);
  date_->setObjectName("DinData");
  group_ = new QComboBox(this);
  group_->setObjectName("GrupaCombo");
  group_->setMinimumWidth(320);
  number_ = new QLineEdit(this);
  number_->setObjectName("NumarEdit");
  acceptDigits(number_, 10, 4);
  number_->setMaximumWidth(140);
  document_ = new QLineEdit(this);
  document_->setObjectName("ExplicatiiEdit");
  document_->setMaxLength(50);
  current_ = amountField(this, "SumaCurentaEdit", 6);
  arrears_ = amountField(this, "RestantaEdit", 6);
  reduction_ = amountField(this, "ReducereEdit", 5);
  auto* codes = new QPushButton(QStringLiteral("Coduri clasificare"), this);
  codes->setObjectName("CoduriButton");
  // Without this the button could become the dialog's default and open the classification window
  // when Enter is pressed.
  codes->setAutoDefault(false);
  connect(codes, &QPushButton::clicked, this, &TFTaxe::openClassification);

  auto* claim = new QHBoxLayout;
  claim->addWidget(group_, 1);
  claim->addWidget(codes);
  auto* document = new QGroupBox(QStringLiteral("Doc. justificativ"), this);
  auto* documentForm = new QFormLayout(document);
  documentForm->addRow(QStringLiteral("Numarul"), number_);
  documentForm->addRow(QStringLiteral("Explicatii"), document_);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Din data de"), date_);
  form->addRow(QStringLiteral("Denumirea creantei"), claim);
  form->addRow(document);
  form->addRow(QStringLiteral("Suma curenta"), current_);
  form->addRow(QStringLiteral("Restanta"), arrears_);
  form->addRow(QStringLiteral("Reducere"), reduction_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addLayout(form);
  QPushButton* store =
      addStoreAndCancel(this, layout, QStringLiteral("&Memoreaza"), QStringLiteral("&Renunt"));
  // Goes through store() and not straight to accept(), so an entry with a problem keeps the dialog
  // open.
  connect(store, &QPushButton::clicked, this, &TFTaxe::store);
  new EnterMovesFocus(this, reduction_, store);
  resize(560, sizeHint().height());
}

int TFTaxe::add(manual_obligations::Groups which) {
  // Only the date is given; the other members take the defaults of ClaimEntry.
  return open(QStringLiteral("Adaugare Taxa / Amenda"), {clock::today()}, which);
}

int TFTaxe::change(const ClaimEntry& entry, manual_obligations::Groups which) {
  return open(QStringLiteral("Modifcare Taxa / Amenda"), entry, which);
}

int TFTaxe::open(const QString& title, const ClaimEntry& entry, manual_obligations::Groups which) {
  // Set before loading, because loadGroups() reads it, and kept for the reload after the
  // classification window closes.
  groups_ = which;
  // If the groups can't be loaded the dialog is never shown, and the caller gets the same result
  // as for a cancelled one.
  if (!showingErrors(messages_, [&] { loadGroups(entry.group); })) return Rejected;
  title_->setText(title);
  date_->setDate(entry.date);
  number_->setText(QString::number(entry.number));
  document_->setText(entry.document);
  current_->setText(QString::number(entry.current));
  arrears_->setText(QString::number(entry.arrears));
  reduction_->setText(QString::number(entry.reduction));
  // The dialog may be opened more than once, so the focus is put back on the first field each
  // time.
  date_->setFocus();
  return exec();
}

void TFTaxe::loadGroups(const QString& chosen) {
  group_->clear();
  group_->addItems(manual_obligations::claimGroups(db_, groups_));
  // findText() gives -1 for a group no longer in the list. The first group is then chosen, or none
  // (-1) when the list is empty.
  int at = group_->findText(chosen);
  group_->setCurrentIndex(at >= 0 ? at : group_->count() > 0 ? 0 : -1);
}

ClaimEntry TFTaxe::entry() const {
  // The values follow the member order of ClaimEntry: date, group, document, number, current,
  // arrears, reduction. Normalizing here means that store() checks the same form of the entry that
  // a reader gets.
  return manual_obligations::normalized({date_->date(), group_->currentText(), document_->text(),
                                         wholeLei(number_), wholeLei(current_), wholeLei(arrears_),
                                         wholeLei(reduction_)});
}

void TFTaxe::store() {
  switch (manual_obligations::problem(entry())) {
    case manual_obligations::EntryProblem::SeveralAmounts:
      // The hint appears at the reduction field, and returning without accept() leaves the dialog
      // open with what was typed.
      return problemHint(reduction_, manual_obligations::kSeveralAmounts);
    case manual_obligations::EntryProblem::NoAmount:
      messages_.show(manual_obligations::kNoAmountTitle, manual_obligations::kNoAmount, MessageKind::Error,
                     button::Ok);
      return;
    case manual_obligations::EntryProblem::None:
      break;
  }
  // Puts the normalized text back into the field, so it shows what entry() returns.
  document_->setText(entry().document);
  accept();
}

void TFTaxe::openClassification() {
  // A modal window that lives for this call only; exec() returns once it is closed.
  TFClasificare codes(db_, settings_, messages_, this);
  codes.exec();
  // The groups may have changed meanwhile, so they are read again. currentText() returns a copy,
  // taken before loadGroups() clears the list, so the earlier choice can still be looked up and
  // selected.
  showingErrors(messages_, [&] { loadGroups(group_->currentText()); });
}

}  // namespace ardeva
