/*
 * Runs the form in which a household is added or changed. prepare() must come before each add() or
 * change(), because it empties the fields and loads the lists, while the other two only fill in
 * what they know and run the dialog. editing_ separates the two cases: it is empty when adding and
 * holds the household's id when changing. store() validates what household() collects and accepts
 * the dialog only when no problem is found, after which the caller can read household() again.
 */
#include "register/ui/household_dialog.h"

#include "core/messages.h"
#include "core/ui/combo_helpers.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"
#include "register/ui/cnp_edit.h"
#include "store/database.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

namespace {

QComboBox* choices(QWidget* parent, const char* name, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->addItems(items);
  return c;
}

// Creates a combo box that also takes free text, up to `length` characters. NoInsert keeps Enter
// from adding the typed text to the list. setEditable() must come before lineEdit(), which is null
// for a combo box that cannot be edited.
QComboBox* editableList(QWidget* parent, const char* name, int length) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->lineEdit()->setMaxLength(length);
  return c;
}

}  // namespace

TAddGosF::TAddGosF(store::Database& db, Messages& messages, QWidget* parent)
    : QDialog(parent), db_(db), messages_(messages) {
  setObjectName("TAddGosF");
  village_ = editableList(this, "LocalitateCombo", 32);
  roll_ = new QLineEdit(this);
  roll_->setObjectName("ROLEdit");
  roll_->setMaxLength(9);
  name_ = new QLineEdit(this);
  name_->setObjectName("CapGospEdit");
  name_->setMaxLength(40);
  code_ = new TCNPEdit(this);
  code_->setObjectName("CNPEdit");
  code_->setAcceptGol(true);
  address_ = editableList(this, "AdresaCombo", 40);
  observations_ = new QPlainTextEdit(this);
  observations_->setObjectName("ObsMemo");
  observations_->setMaximumHeight(60);
  // QPlainTextEdit has no length limit of its own, so longer text is cut here. setPlainText()
  // emits textChanged again, but the text then has exactly 100 characters and the second call does
  // nothing: 101 characters are cut once.
  connect(observations_, &QPlainTextEdit::textChanged, this, [this] {
    if (observations_->toPlainText().size() > 100)
      observations_->setPlainText(observations_->toPlainText().left(100));
  });
  type_ = choices(this, "TipCombo", {"FIZICA", "JURIDICA"});
  exempt_ = choices(this, "ScutitCombo", {"NU", "DA"});
  noIncreases_ = choices(this, "NotaxCombo", {"NU", "DA"});

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Localitatea"), village_);
  form->addRow(QStringLiteral("Nr.ROL unic"), roll_);
  form->addRow(QStringLiteral("Cap de gospodarie"), name_);
  form->addRow(QStringLiteral("CNP / CUI"), code_);
  form->addRow(QStringLiteral("Adresa"), address_);
  form->addRow(QStringLiteral("Observatii"), observations_);
  form->addRow(QStringLiteral("Tip persoana"), type_);
  form->addRow(QStringLiteral("Scutit de impozit"), exempt_);
  noIncreasesLabel_ = new QLabel(QStringLiteral("Fara majorari"), this);
  form->addRow(noIncreasesLabel_, noIncreases_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  QPushButton* store =
      addStoreAndCancel(this, layout, QStringLiteral("&Memoreaza"), QStringLiteral("&Renunt"));
  connect(store, &QPushButton::clicked, this, &TAddGosF::store);
  resize(480, sizeHint().height());
  new EnterMovesFocus(this, {exempt_, noIncreases_}, store);
}

// Brings the dialog to its starting state; call it before add() or change(), since values set
// earlier would be lost.
void TAddGosF::prepare(const QStringList& villages, bool withoutIncreases) {
  // The cast gives the braced list a single element type, which the loop needs.
  for (QLineEdit* e : {roll_, name_, static_cast<QLineEdit*>(code_)}) e->clear();
  observations_->clear();
  village_->clear();
  village_->addItems(villages);
  village_->setCurrentIndex(villages.isEmpty() ? -1 : 0);
  showingErrors(messages_, [&] { fillDistinct(address_, db_, "Gospodar", "ADRESA"); });
  // Filling the list may leave a stored address selected, so both the selection and the edit text
  // are cleared.
  address_->setCurrentIndex(-1);
  address_->clearEditText();
  // Position 0 means FIZICA, not exempt, and increases applied.
  for (QComboBox* c : {type_, exempt_, noIncreases_}) c->setCurrentIndex(0);
  // Hiding only affects the display: household() still reads the value, so change() carries the
  // stored one through unseen.
  noIncreases_->setVisible(withoutIncreases);
  noIncreasesLabel_->setVisible(withoutIncreases);
  village_->setFocus();  // each use starts at the first field, not at the one used last
}

int TAddGosF::add(const QString& village) {
  setWindowTitle(QStringLiteral("Adaugare gospodarie"));
  // An empty editing_ tells the check in store() that no existing household is being changed.
  editing_.reset();
  // The list is editable, so a village that is not in it is still shown as text.
  if (!village.isEmpty()) village_->setCurrentText(village);
  return exec();
}

int TAddGosF::change(const households::Household& h) {
  setWindowTitle(QStringLiteral("Modificare gospodarie"));
  editing_ = h.id;
  village_->setCurrentText(h.village);
  roll_->setText(h.roll);
  name_->setText(h.name);
  code_->setText(h.code);
  address_->setCurrentText(h.address);
  noIncreases_->setCurrentText(h.noIncreases);
  observations_->setPlainText(h.observations);
  // This list is not editable: a text that matches no item leaves the choice made by prepare().
  type_->setCurrentText(h.type);
  exempt_->setCurrentText(h.exempt);
  return exec();
}

// Collects the fields in normalized form. The id is 0 for a household being added.
households::Household TAddGosF::household() const {
  households::Household h;
  h.id = editing_.value_or(0);
  h.village = village_->currentText();
  h.roll = roll_->text();
  h.name = name_->text();
  h.code = code_->text();
  h.address = address_->currentText();
  h.type = type_->currentText();
  h.exempt = exempt_->currentText();
  // Nothing is put in place of a line break, so "a" and "b" on two lines become "ab".
  h.observations = observations_->toPlainText().remove(u'\n');  // the memo's lines joined
  h.noIncreases = noIncreases_->currentText();
  return households::normalized(h);
}

void TAddGosF::store() {
  households::Household h = household();
  // The normalized values are shown before the check, so a hint refers to what the clerk sees in
  // these fields.
  village_->setCurrentText(h.village);
  roll_->setText(h.roll);
  address_->setCurrentText(h.address);
  showingErrors(messages_, [&] {
    // editing_ goes along so that the check knows which household, if any, is the one being
    // changed.
    households::Problem p = households::problem(db_, h, editing_);
    using Field = households::HouseholdField;
    if (!p) return accept();
    // A problem with any field other than the village, roll or code is shown at the name.
    QWidget* at = p.where == Field::Village ? static_cast<QWidget*>(village_)
                  : p.where == Field::Roll  ? roll_
                  : p.where == Field::Code  ? static_cast<QWidget*>(code_)
                                            : name_;
    at->setFocus();
    problemHint(at, p.text);
  });
}

}  // namespace ardeva
