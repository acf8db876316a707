/*
 * Builds and runs the dialog for one debit, whose lower part is a stack of five detail pages, one
 * for each kind of taxed asset. add() and change() prepare an entry and hand it to open(), which
 * fills every page, the hidden ones too, and runs the dialog modally. The chosen group and the
 * person type decide through page() which page is visible, and entry() reads back that page alone.
 * store() checks the result against the working year, so add() and change() must set workingYear_
 * before the dialog runs. Positions in several combo boxes carry meaning, so the filling in open()
 * and the reading in entry() have to stay mirror images.
 */
#include "register/ui/debit_dialog.h"

#include "core/clock.h"
#include "core/tax_lists.h"
#include "core/ui/classification_window.h"
#include "core/ui/combo_helpers.h"
#include "core/ui/date_edit.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/number_validator.h"
#include "core/ui/problem_hint.h"
#include "register/asset_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ardeva {

namespace {

using debits::Page;

// The order matters: position 1 is the annex, both when open() selects the kind and when entry()
// reads it. The two building pages share this list.
const QStringList kBuildingKinds = {QStringLiteral("Cladiri"), QStringLiteral("Cladiri anexe")};

QComboBox* choice(QWidget* parent, const char* name, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->addItems(items);
  return c;
}

// Creates a right-aligned field that starts at 0, with `whole` and `decimals` giving its digit
// limits.
QLineEdit* numberField(QWidget* parent, const char* name, int whole, int decimals) {
  auto* e = new QLineEdit(QStringLiteral("0"), parent);
  e->setObjectName(QString::fromLatin1(name));
  acceptDigits(e, whole, decimals);
  e->setAlignment(Qt::AlignRight);
  e->setMaximumWidth(140);
  return e;
}

// What a number field holds; an empty field counts as 0.
Fixed number(const QLineEdit* e) {
  // A decimal comma is turned into a point before parsing, so 12,5 is read as 12.5. Text that
  // cannot be parsed gives the same default value as an empty field.
  return Fixed::parse(e->text().replace(u',', u'.').toStdString()).value_or(Fixed());
}

// Creates a page without a parent and hands its form layout back through `form`. The page gets its
// owner when the constructor adds it to the stack.
QWidget* detailsPage(const char* name, QFormLayout*& form) {
  auto* page = new QWidget;
  page->setObjectName(QString::fromLatin1(name));
  form = new QFormLayout(page);
  return page;
}

// A number with its unit after it.
QHBoxLayout* withUnit(QWidget* field, QLabel* unit) {
  auto* row = new QHBoxLayout;
  row->addWidget(field);
  row->addWidget(unit);
  row->addStretch();
  return row;
}

}  // namespace

// Creates the common fields and the five pages, then connects and lays them out. The contents set
// here are only initial, since open() overwrites them at each showing.
TAddImpozit::TAddImpozit(store::Database& db, SettingsFile& settings, Messages& messages, QWidget* parent)
    : QDialog(parent), db_(db), settings_(settings), messages_(messages) {
  setObjectName("TAddImpozit");
  setWindowTitle(QStringLiteral("Impozite"));
  title_ = titleLabel(this, QString());
  date_ = new DateEdit(this);
  date_->setObjectName("DinData");
  group_ = choice(this, "GrupaCombo", debits::groups());
  group_->setMinimumWidth(300);
  category_ = choice(this, "CategCombo", debits::categories());
  auto* codes = new QPushButton(QStringLiteral("Coduri clasificare"), this);
  codes->setObjectName("CoduriButton");
  // Buttons in a QDialog are auto-default unless told otherwise, so without this Enter could open
  // the classification window.
  codes->setAutoDefault(false);
  connect(codes, &QPushButton::clicked, this, [this] {
    TFClasificare window(db_, settings_, messages_, this);
    window.exec();
  });
  documentKind_ = new QLabel(this);
  documentKind_->setObjectName("TipDocLabel");
  documentKind_->setStyleSheet("font: bold;");
  number_ = numberField(this, "NumarEdit", 10, 0);
  document_ = new QLineEdit(this);
  document_->setObjectName("ExplicatiiEdit");
  document_->setMaxLength(50);
  amount_ = new QLineEdit(QStringLiteral("0"), this);
  amount_->setObjectName("ValoareEdit");
  amount_->setMaxLength(6);
  amount_->setValidator(new NumberValidator(6, 0, true, amount_));
  amount_->setAlignment(Qt::AlignRight);
  amount_->setMaximumWidth(110);

  pages_ = new QStackedWidget(this);
  pages_->setObjectName("Detalii");
  // The order must match the values of debits::Page, because showPage() uses the page's number as
  // the index in the stack. A new page has to be added at the position of its enum value.
  for (QWidget* page :
       {naturalBuildingPage(), legalBuildingPage(), landInsidePage(), landOutsidePage(), transportPage()})
    pages_->addWidget(page);
  // This fires only when the index really changes, so open() also calls showPage() itself. A
  // different person type can require another page while the group stays the same.
  connect(group_, &QComboBox::currentIndexChanged, this, &TAddImpozit::showPage);
  connect(category_, &QComboBox::currentTextChanged, this,
          [this](const QString& category) { documentKind_->setText(debits::documentKind(category)); });

  auto* tax = new QHBoxLayout;
  tax->addWidget(group_, 1);
  tax->addWidget(codes);
  auto* document = new QGroupBox(QStringLiteral("Doc. justificativ"), this);
  auto* documentForm = new QFormLayout(document);
  documentForm->addRow(documentKind_);
  documentForm->addRow(QStringLiteral("Numarul"), number_);
  documentForm->addRow(QStringLiteral("Explicatii"), document_);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Din data de"), date_);
  form->addRow(QStringLiteral("Denumire impozit"), tax);
  form->addRow(QStringLiteral("Categoria"), category_);
  form->addRow(document);
  auto* amount = new QFormLayout;
  amount->addRow(QStringLiteral("Valoare impozit"),
                 withUnit(amount_, new QLabel(QStringLiteral("lei"), this)));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title_);
  layout->addLayout(form);
  layout->addWidget(pages_);
  layout->addLayout(amount);
  QPushButton* store =
      addStoreAndCancel(this, layout, QStringLiteral("&Memoreaza"), QStringLiteral("&Renunt"));
  connect(store, &QPushButton::clicked, this, &TAddImpozit::store);
  new EnterMovesFocus(this, amount_, store);
  resize(620, sizeHint().height());
}

// Builds the page for buildings of natural persons. The material list relies on position: entry()
// stores index + 1, so the first choice is material 1.
QWidget* TAddImpozit::naturalBuildingPage() {
  QFormLayout* form;
  QWidget* page = detailsPage("ConF", form);
  buildingKind_ = choice(page, "ConFTip", kBuildingKinds);
  surface_ = numberField(page, "ConFSuprafata", 8, 2);
  material_ = choice(page, "ConFMaterial", asset_pages::choices(asset_pages::Kind::Material));
  buildingZone_ = choice(page, "ConFZona", tax_lists::zones());
  year_ = numberField(page, "ConFAnul", 4, 0);
  rank_ = choice(page, "ConFRang", tax_lists::ranks());
  form->addRow(buildingKind_);
  form->addRow(QStringLiteral("Suprafata construita (mp)"), surface_);
  form->addRow(QStringLiteral("Cod material contructie"), material_);
  form->addRow(QStringLiteral("Zona"), buildingZone_);
  form->addRow(QStringLiteral("Anul darii in folosinta"), year_);
  form->addRow(QStringLiteral("Rangul"), rank_);
  return page;
}

// Builds the page for buildings of legal persons, which are described by an inventory value and
// two flags instead of surface, material and year.
QWidget* TAddImpozit::legalBuildingPage() {
  QFormLayout* form;
  QWidget* page = detailsPage("ConJ", form);
  legalKind_ = choice(page, "ConJTip", kBuildingKinds);
  value_ = numberField(page, "ConJValoare", 10, 2);
  amortized_ = new QCheckBox(QStringLiteral("Amortizata"), page);
  amortized_->setObjectName("ConJAmortizata");
  unevaluated_ = new QCheckBox(QStringLiteral("Neevaluata"), page);
  unevaluated_->setObjectName("ConJNeevaluata");
  form->addRow(legalKind_);
  form->addRow(QStringLiteral("Valoare inventar"), value_);
  form->addRow(amortized_);
  form->addRow(unevaluated_);
  return page;
}

QWidget* TAddImpozit::landInsidePage() {
  QFormLayout* form;
  QWidget* page = detailsPage("TI", form);
  insideCategory_ = choice(page, "TICategoria", debits::insideLandCategories());
  insideArea_ = numberField(page, "TISuprafata", 8, 4);
  insideUnit_ = new QLabel(page);
  insideUnit_->setObjectName("TIUnitate");
  insideZone_ = choice(page, "TIZona", tax_lists::insideLandZones());
  // The unit of the area depends on the category, so the label follows the selection. Only the
  // label changes; a number already typed is not converted.
  connect(insideCategory_, &QComboBox::currentIndexChanged, this,
          [this](int k) { insideUnit_->setText(debits::areaUnit(k)); });
  form->addRow(QStringLiteral("Categoria"), insideCategory_);
  form->addRow(QStringLiteral("Suprafata -"), withUnit(insideArea_, insideUnit_));
  form->addRow(QStringLiteral("Zona"), insideZone_);
  return page;
}

// Builds the page for land outside. The names keep the order of outsideLand(), and the stored
// category is the position counted from 1, so reordering that list would change what stored
// numbers select.
QWidget* TAddImpozit::landOutsidePage() {
  QFormLayout* form;
  QWidget* page = detailsPage("TE", form);
  QStringList names;
  for (const tax_lists::LandCategory& c : tax_lists::outsideLand()) names << c.name;
  outsideCategory_ = choice(page, "TECategoria", names);
  outsideArea_ = numberField(page, "TESuprafata", 8, 4);
  outsideZone_ = choice(page, "TEZona", tax_lists::zones());
  form->addRow(QStringLiteral("Categoria"), outsideCategory_);
  form->addRow(QStringLiteral("Suprafata - ha"), outsideArea_);
  form->addRow(QStringLiteral("Zona"), outsideZone_);
  return page;
}

// Builds the transport page. A transport category is kept by name rather than by position, and the
// name also decides which of the two number rows are visible.
QWidget* TAddImpozit::transportPage() {
  QFormLayout* form;
  QWidget* page = detailsPage("ITM", form);
  QStringList names;
  for (const debits::TransportCategory& c : debits::transportCategories()) names << c.name;
  transport_ = choice(page, "ITMCategoria", names);
  transport_->setMaxVisibleItems(20);
  capacity_ = numberField(page, "ITMCapacitate", 7, 0);
  capacityUnit_ = new QLabel(page);
  capacityUnit_->setObjectName("ITMUnitate");
  // The captions are kept as members so that showTransportFields() can hide them along with their
  // fields.
  capacityCaption_ = new QLabel(QStringLiteral("Capacitatea"), page);
  count_ = numberField(page, "ITMBucati", 4, 0);
  countCaption_ = new QLabel(QStringLiteral("Bucati"), page);
  connect(transport_, &QComboBox::currentIndexChanged, this, &TAddImpozit::showTransportFields);
  form->addRow(QStringLiteral("Categoria"), transport_);
  form->addRow(capacityCaption_, withUnit(capacity_, capacityUnit_));
  form->addRow(countCaption_, count_);
  return page;
}

// Starts from an entry of today with the first group and the purchase category, and takes the
// year, zone and rank from the defaults. Details not set here keep the initial values of
// debits::Details.
int TAddImpozit::add(bool juridical, const Defaults& defaults) {
  debits::Entry reset{clock::today(), debits::groups().first(), debits::kPurchase};
  reset.details.year = defaults.workingYear;
  reset.details.zone = defaults.zone;
  reset.details.rank = defaults.rank;
  workingYear_ = defaults.workingYear;
  return open(QStringLiteral("Adaugare Debit"), reset, juridical);
}

// Works on a copy, so the caller's entry is untouched. Only an empty zone or rank is replaced by
// the default; values the debit already has are kept.
int TAddImpozit::change(const debits::Entry& entry, bool juridical, const Defaults& defaults) {
  workingYear_ = defaults.workingYear;
  // The fields of the other pages start as for a new debit.
  debits::Entry shown = entry;
  if (shown.details.zone.isEmpty()) shown.details.zone = defaults.zone;
  if (shown.details.rank.isEmpty()) shown.details.rank = defaults.rank;
  return open(QStringLiteral("Modifica debit"), shown, juridical);
}

// Fills all fields from the entry, whichever page is about to be shown, so nothing remains from an
// earlier use of the dialog. Returns the result of exec(), which tells whether the dialog was
// accepted.
int TAddImpozit::open(const QString& title, const debits::Entry& e, bool juridical) {
  juridical_ = juridical;
  const debits::Details& d = e.details;
  title_->setText(title);
  date_->setDate(e.date);
  selectItem(group_, e.group);
  selectItem(category_, e.category);
  // Set directly because the category's signal does not fire when the same category is selected
  // again.
  documentKind_->setText(debits::documentKind(e.category));
  number_->setText(QString::number(e.number));
  document_->setText(e.document);
  amount_->setText(QString::number(e.amount));
  for (QComboBox* kind : {buildingKind_, legalKind_}) kind->setCurrentIndex(d.annex ? 1 : 0);
  surface_->setText(d.surface.toShortString());
  // Material numbers start at 1 and combo positions at 0. The clamp keeps the index within the
  // first two choices: 0 and 1 both give index 0, while 2 and 3 both give index 1.
  material_->setCurrentIndex(std::clamp(d.material, 1, 2) - 1);
  year_->setText(QString::number(d.year));
  for (QComboBox* zone : {buildingZone_, insideZone_, outsideZone_}) selectItem(zone, d.zone);
  selectItem(rank_, d.rank);
  value_->setText(d.value.toShortString());
  amortized_->setChecked(d.amortized);
  unevaluated_->setChecked(d.unevaluated);
  Page shown = debits::page(e.group, juridical);
  // Both land pages share d.landCategory but count it differently, so it is applied only to the
  // page the debit belongs to; the other page starts at its first category. Inside, the number is
  // the index itself.
  insideCategory_->setCurrentIndex(shown == Page::LandInside ? d.landCategory : 0);
  insideUnit_->setText(debits::areaUnit(insideCategory_->currentIndex()));
  // Outside, categories count from 1: category 3 selects index 2. The max turns a 0 into 1, so it
  // selects the first item instead of index -1, which would be no selection.
  outsideCategory_->setCurrentIndex(shown == Page::LandOutside ? std::max(d.landCategory, 1) - 1 : 0);
  for (QLineEdit* area : {insideArea_, outsideArea_}) area->setText(d.area.toShortString());
  // A debit without a transport category, such as one for land, starts on the first category of
  // the list.
  if (d.transport.isEmpty())
    transport_->setCurrentIndex(0);
  else
    selectItem(transport_, d.transport);
  capacity_->setText(QString::number(d.capacity));
  count_->setText(QString::number(d.count));
  // Both are called explicitly because selecting an item that was already current emits no signal.
  // They also need juridical_ and the combo boxes to be set first.
  showPage();
  showTransportFields();
  date_->setFocus();
  return exec();
}

// The page follows from the group now selected together with the person type given to open(), so
// it can change while the dialog is shown.
debits::Page TAddImpozit::page() const {
  return debits::page(group_->currentText(), juridical_);
}

void TAddImpozit::showPage() {
  pages_->setCurrentIndex(int(page()));
}

// Shows the capacity row only for a category that has a capacity unit, and the count row only for
// one that is counted. An unknown category gives a null pointer and hides both rows. Hidden fields
// keep their numbers.
void TAddImpozit::showTransportFields() {
  const debits::TransportCategory* c = debits::transportCategory(transport_->currentText());
  bool capacity = c && !c->capacityUnit.isEmpty();
  capacityCaption_->setVisible(capacity);
  capacity_->setVisible(capacity);
  capacityUnit_->setVisible(capacity);
  capacityUnit_->setText(c ? c->capacityUnit : QString());
  countCaption_->setVisible(c && c->counted());
  count_->setVisible(c && c->counted());
}

// Starts with the common fields and adds the details of the current page only. What was typed on
// another page before the group changed is left out, and those details keep their defaults.
// debits::normalized() then has the last word on the result.
debits::Entry TAddImpozit::entry() const {
  debits::Entry e{date_->date(),     group_->currentText(),      category_->currentText(),
                  document_->text(), number(number_).wholeLei(), number(amount_).wholeLei()};
  debits::Details& d = e.details;
  switch (page()) {
    case Page::NaturalBuilding:
      d.annex = buildingKind_->currentIndex() == 1;
      d.surface = number(surface_);
      // The reverse of open(): index 1 becomes material 2.
      d.material = material_->currentIndex() + 1;
      d.zone = buildingZone_->currentText();
      d.year = int(number(year_).wholeLei());
      d.rank = rank_->currentText();
      break;
    case Page::LegalBuilding:
      d.annex = legalKind_->currentIndex() == 1;
      d.value = number(value_);
      d.amortized = amortized_->isChecked();
      d.unevaluated = unevaluated_->isChecked();
      break;
    case Page::LandInside:
      d.landCategory = insideCategory_->currentIndex();
      d.area = number(insideArea_);
      d.zone = insideZone_->currentText();
      break;
    case Page::LandOutside:
      // Counted from 1, unlike the inside category above: index 2 is stored as category 3.
      d.landCategory = outsideCategory_->currentIndex() + 1;
      d.area = number(outsideArea_);
      d.zone = outsideZone_->currentText();
      break;
    case Page::Transport:
      d.transport = transport_->currentText();
      d.capacity = number(capacity_).wholeLei();
      d.count = number(count_).wholeLei();
      break;
  }
  return debits::normalized(e, page());
}

// Finds the widget to point at for a field that debits::problem() names. The area exists on two
// pages, so the current page decides between them.
QWidget* TAddImpozit::at(debits::Field field) const {
  switch (field) {
    case debits::Field::Surface:
      return surface_;
    case debits::Field::Year:
      return year_;
    case debits::Field::Value:
      return value_;
    case debits::Field::Area:
      return page() == Page::LandInside ? insideArea_ : outsideArea_;
    case debits::Field::Capacity:
      return capacity_;
    case debits::Field::Count:
      return count_;
    // Leaves the switch for the final return, which also serves as the fallback for a value not
    // listed.
    case debits::Field::Amount:
      break;
  }
  return amount_;
}

// Checks the entry as it would be stored. On a problem it shows the hint at the field concerned
// and returns, leaving the dialog open with its contents; only an entry without problems accepts
// it.
void TAddImpozit::store() {
  debits::Entry e = entry();
  if (debits::Problem p = debits::problem(e, page(), workingYear_)) return problemHint(at(p.where), p.text);
  // Puts the normalized document text back into the field, so the dialog holds the same text that
  // was checked.
  document_->setText(e.document);
  accept();
}

}  // namespace ardeva
