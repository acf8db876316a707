/*
 * Runs the window where a cashier picks a date and a taxpayer, enters amounts against what is due,
 * and stores them as a document. Each choice goes through choose, which sets current_ and has
 * rebuild compute payment_ for that taxpayer. The three grids read payment_ through their models,
 * and entered amounts return to it through post and toggle, after which the totals are shown
 * again. Storing an operation, adding a claim and cancelling from the taxpayer's history end in
 * another choose, so that the figures are computed anew.
 */
#include "collection/ui/payment_window.h"

#include "collection/document.h"
#include "collection/obligation_details.h"
#include "collection/ui/band_header.h"
#include "collection/ui/confirmation_window.h"
#include "collection/ui/details_window.h"
#include "collection/ui/history_window.h"
#include "collection/ui/no_debit_window.h"
#include "collection/ui/receipt_printing.h"
#include "collection/ui/working_grid.h"
#include "core/clock.h"
#include "core/messages.h"
#include "core/setting_values.h"
#include "core/ui/combo_helpers.h"
#include "core/ui/date_edit.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"
#include "register/manual_obligations.h"
#include "register/ui/claim_dialog.h"
#include "store/database.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace ardeva {

namespace {

using collection::Grid;

const QString kChooseTaxpayer = QStringLiteral("Alegeti mai intai un titular!");

// The name list shows each taxpayer with the roll number.
QString listName(const households::Household& h) {
  return h.name + QStringLiteral("  rol: ") + h.roll;
}

QComboBox* list(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setMinimumWidth(260);
  return c;
}

// Fills a sorted list with a text of every taxpayer, each item knowing its taxpayer.
void fillSorted(QComboBox* combo, const std::vector<households::Household>& taxpayers,
                QString (*text)(const households::Household&),
                bool (*before)(const QString&, const QString&)) {
  // Indices are sorted instead of the taxpayers, because the item data must point into the vector
  // as it was read. For the texts C, A, B the order becomes 1, 2, 0, and the first item, A,
  // carries 1.
  std::vector<int> sorted(taxpayers.size());
  for (size_t i = 0; i < sorted.size(); ++i) sorted[i] = int(i);
  // Stable, so taxpayers with equal texts keep the order they were read in.
  std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
    return before(text(taxpayers[size_t(a)]), text(taxpayers[size_t(b)]));
  });
  // Clearing and adding move the list's current index, so the caller has to block its signals, as
  // choose does.
  combo->clear();
  for (int i : sorted) combo->addItem(text(taxpayers[size_t(i)]), i);
}

QString rollOf(const households::Household& h) {
  return h.roll;
}

QLabel* gridTitle(QWidget* parent, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet("font: bold 12px 'Arial'; color: white; background: #365F9C; padding: 2px;");
  return l;
}

QLabel* amountLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(QStringLiteral("0"), parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFrameShape(QFrame::StyledPanel);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setMinimumWidth(110);
  l->setStyleSheet("font: bold 16px 'Arial'; color: #A60000; padding: 2px 6px;");
  return l;
}

// A column of a grid: the value of a field of the working set's lines.
template <typename Line, typename Field>
WorkingGridModel::Column field(const QString& caption,
                               const std::vector<Line>& (*lines)(const collection::Payment&),
                               const collection::Payment& payment, Field Line::*member) {
  // Holds the payment by reference and fetches the lines at every read, so the column stays right
  // after the working set is rebuilt. The payment must be alive whenever the column is read, and
  // the row must lie within the lines.
  return {caption, [&payment, lines, member](int row) {
            return QVariant::fromValue(lines(payment)[size_t(row)].*member);
          }};
}

// This and the two functions after it let field fetch a vector at the time of reading, instead of
// keeping a reference to one that a rebuild could replace.
const std::vector<collection::YearlyTax>& yearlyTaxes(const collection::Payment& p) {
  return p.set().yearlyTaxes;
}
const std::vector<collection::Claim>& claims(const collection::Payment& p) {
  return p.set().claims;
}
const std::vector<collection::Debit>& debits(const collection::Payment& p) {
  return p.set().debits;
}

}  // namespace

// Builds the widgets and their connections once. No taxpayer is loaded here: the localities come
// through setVillages, and exec makes the first choice. The claim, confirmation and details
// dialogs are created with the window and used again for each operation.
TGospodarieF::TGospodarieF(store::Database& db, SettingsFile& settings, const SettingValues& administrator,
                           const LoggedInUser& cashier, Messages& messages, QWidget* parent)
    : QDialog(parent),
      db_(db),
      settings_(settings),
      administrator_(administrator),
      cashier_(cashier),
      messages_(messages),
      payment_(db),
      claimDialog_(new TFTaxe(db, settings, messages, this)),
      confirmation_(new TChitantaF(db, settings, messages, this)),
      details_(new TDetaliiDebite(this)) {
  setObjectName("TGospodarieF");
  setWindowTitle(QStringLiteral("Operatiuni"));
  sizeWithinScreen(this, {1240, 820});

  name_ = new QLabel(this);
  name_->setObjectName("NumeLabel");
  name_->setStyleSheet(
      "#NumeLabel { font: bold 16px 'Arial'; color: white; background: #365F9C; padding: 6px; }");
  date_ = new DateEdit(this);
  date_->setObjectName("LaData");
  // A new date keeps the taxpayer and leads only to a new calculation.
  connect(date_, &QDateEdit::dateChanged, this, [this] { choose(Choice::Date); });
  locality_ = list(this, "LocCombo");
  names_ = list(this, "NumeComboD");
  makeSearchable(names_);
  rolls_ = list(this, "ROLBox");
  connect(locality_, &QComboBox::currentIndexChanged, this, [this] { choose(Choice::Locality); });
  connect(names_, &QComboBox::currentIndexChanged, this, [this] { choose(Choice::Name); });
  connect(rolls_, &QComboBox::currentIndexChanged, this, [this] { choose(Choice::Roll); });

  code_ = readOnlyField(this, "CNPEdit");
  type_ = readOnlyField(this, "TipEdit");
  exempt_ = readOnlyField(this, "ScutitEdit");
  address_ = readOnlyField(this, "AdresaEdit");
  noIncreases_ = readOnlyField(this, "NotaxEdit");
  observations_ = new QPlainTextEdit(this);
  observations_->setObjectName("ObsMemo");
  observations_->setReadOnly(true);
  observations_->setMaximumHeight(48);

  auto* choice = new QFormLayout;
  choice->addRow(QStringLiteral("DATA CALCULARII"), date_);
  choice->addRow(QStringLiteral("Localitatea"), locality_);
  choice->addRow(QStringLiteral("Nume si prenume"), names_);
  choice->addRow(QStringLiteral("Numar de ROL"), rolls_);
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("CNP / CUI"), this), 0, 0);
  fields->addWidget(code_, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("TIP PERS."), this), 0, 2);
  fields->addWidget(type_, 0, 3);
  fields->addWidget(new QLabel(QStringLiteral("SCUTIT"), this), 1, 0);
  fields->addWidget(exempt_, 1, 1);
  fields->addWidget(new QLabel(QStringLiteral("FARA MAJORARI"), this), 1, 2);
  fields->addWidget(noIncreases_, 1, 3);
  fields->addWidget(new QLabel(QStringLiteral("ADRESA"), this), 2, 0);
  fields->addWidget(address_, 2, 1, 1, 3);
  fields->addWidget(new QLabel(QStringLiteral("Observatii"), this), 3, 0, Qt::AlignTop);
  fields->addWidget(observations_, 3, 1, 1, 3);
  auto* side = new QVBoxLayout;
  addButton(side, this, QStringLiteral("&Istoric chitante"), "IstoricButton", [this] { showHistory(); });
  addButton(side, this, QStringLiteral("&Detalii debite"), "DetaliiButton", [this] { showDetails(); });
  rollPage_ =
      addButton(side, this, QStringLiteral("Pagina de &ROL"), "PaginaRolButton", [this] { showRollPage(); });
  close_ = addButton(side, this, QStringLiteral("Inchide"), "InchideButton", [this] {
    // Keeps a second click from closing again while the first is being handled. done enables the
    // button if the user decides to stay, and exec does so at the next opening.
    close_->setEnabled(false);
    reject();
  });
  side->addStretch();
  auto* top = new QHBoxLayout;
  top->addLayout(choice);
  top->addSpacing(16);
  top->addLayout(fields, 1);
  top->addSpacing(16);
  top->addLayout(side);

  const collection::Payment& p = payment_;
  auto* taxes =
      new WorkingGridModel(p, Grid::YearlyTaxes,
                           {field("Denumire impozit", yearlyTaxes, p, &collection::YearlyTax::group),
                            field("Ramasite", yearlyTaxes, p, &collection::YearlyTax::netArrears),
                            field("Valoare initiala", yearlyTaxes, p, &collection::YearlyTax::yearly),
                            field("Reducere", yearlyTaxes, p, &collection::YearlyTax::reductionDue),
                            field("Rest de plata", yearlyTaxes, p, &collection::YearlyTax::current),
                            field("Majorari", yearlyTaxes, p, &collection::YearlyTax::increasesDue),
                            field("Total de plata", yearlyTaxes, p, &collection::YearlyTax::due)},
                           this);
  auto* fines = new WorkingGridModel(p, Grid::Claims,
                                     {field("Din data", claims, p, &collection::Claim::since),
                                      field("Denumire creanta", claims, p, &collection::Claim::group),
                                      field("Nr.", claims, p, &collection::Claim::number),
                                      field("Explicatii", claims, p, &collection::Claim::document),
                                      field("Curent", claims, p, &collection::Claim::currentDue),
                                      field("Restanta", claims, p, &collection::Claim::arrearsDue),
                                      field("Reducere", claims, p, &collection::Claim::reduction),
                                      field("Total de plata", claims, p, &collection::Claim::due)},
                                     this);
  auto* raised = new WorkingGridModel(p, Grid::Debits,
                                      {field("Din data", debits, p, &collection::Debit::since),
                                       field("Denumire impozit", debits, p, &collection::Debit::group),
                                       field("Nr.", debits, p, &collection::Debit::number),
                                       field("Explicatii", debits, p, &collection::Debit::document),
                                       field("Categoria", debits, p, &collection::Debit::category),
                                       field("Valoare", debits, p, &collection::Debit::initial),
                                       field("Rest de plata", debits, p, &collection::Debit::unpaid),
                                       field("Majorari", debits, p, &collection::Debit::increasesDue),
                                       field("Total de plata", debits, p, &collection::Debit::due)},
                                      this);
  QTableView* taxesGrid = grid(taxes, "ImpoziteGrid");
  // Column widths are kept by the header, so the banded one has to be in place before the widths
  // are set.
  taxesGrid->setHorizontalHeader(new BandHeader({{2, 4, QStringLiteral("Curent")}}, taxesGrid));
  QTableView* finesGrid = grid(fines, "TaxeGrid");
  QTableView* raisedGrid = grid(raised, "DebiteGrid");
  // Column widths: the names and explanations take what the amounts leave.
  auto widths = [](QTableView* view, std::initializer_list<int> pixels, int stretch) {
    int column = 0;
    for (int w : pixels) view->setColumnWidth(column++, w);
    // The stretched column takes the room left over, so the width given for it in the list does
    // not decide its size.
    view->horizontalHeader()->setSectionResizeMode(stretch, QHeaderView::Stretch);
  };
  // Every column is in sight as the window opens on the smallest screen.
  widths(taxesGrid, {260, 100, 110, 100, 110, 100, 110, 100}, 0);
  // There is one width more than the fields given to the model, here nine for eight, because the
  // grid also has the column for paid amounts.
  widths(finesGrid, {80, 190, 45, 200, 75, 75, 75, 95, 85}, 3);
  widths(raisedGrid, {80, 190, 45, 200, 85, 75, 90, 70, 95, 85}, 3);

  auto* grids = new QVBoxLayout;
  grids->setSpacing(2);
  const std::pair<const char*, QTableView*> titled[] = {
      {" IMPOZITE", taxesGrid}, {" TAXE / AMENZI", finesGrid}, {" DEBITE IN TIMPUL ANULUI", raisedGrid}};
  for (auto [title, view] : titled) {
    grids->addWidget(gridTitle(this, QString::fromLatin1(title)));
    grids->addWidget(view, 1);
  }

  totalDue_ = amountLabel(this, "TotalDatorie");
  totalPaid_ = amountLabel(this, "ValoareaIncasata");
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("Total datorie"), this));
  bottom->addWidget(totalDue_);
  bottom->addSpacing(16);
  bottom->addWidget(new QLabel(QStringLiteral("Valoarea incasata"), this));
  bottom->addWidget(totalPaid_);
  bottom->addSpacing(16);
  operate_ = addButton(bottom, this, QStringLiteral("&OPEREAZA"), "OpereazaButton", [this] { operate(); });
  addButton(bottom, this, QStringLiteral("Adauga &Amenda/Taxa apa"), "AmendaButton", [this] { addClaim(); });
  bottom->addStretch();
  auto* withoutDebit =
      addButton(bottom, this, QStringLiteral("FARA DEBIT"), "FaraDebitButton", [this] { payWithoutDebit(); });
  withoutDebit->setToolTip(QStringLiteral("Incasari / Plati de la persoane din afara comunei."));
  auto* historyWithoutDebit = addButton(bottom, this, QStringLiteral("Istoric chitante fara debit"),
                                        "IstoricFaraDebitButton", [this] { showHistoryWithoutDebit(); });
  historyWithoutDebit->setToolTip(
      QStringLiteral("Istoric incasari / Plati de la persoane din afara comunei."));
  rollPage_->setEnabled(false);  // until the program gives the roll page

  auto* status = new QLabel(QStringLiteral("ESC - Iesire"), this);
  status->setObjectName("StatusLabel");
  status->setFrameShape(QFrame::StyledPanel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(name_);
  layout->addLayout(top);
  layout->addLayout(grids, 1);
  layout->addLayout(bottom);
  layout->addWidget(status);
}

TGospodarieF::~TGospodarieF() = default;

// Makes the view for one model and connects its input: a typed amount goes to post, a double click
// to toggle. The pair is kept in grids_, through which showGrids refreshes the views.
QTableView* TGospodarieF::grid(WorkingGridModel* model, const char* name) {
  auto* view = new QTableView(this);
  view->setObjectName(QString::fromLatin1(name));
  view->setModel(model);
  view->setItemDelegateForColumn(model->paidColumn(), new AmountDelegate(view));
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  // Typing or the edit key opens the editor. Double click is left out of the triggers because it
  // toggles the row instead.
  view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  view->horizontalHeader()->setHighlightSections(false);
  view->verticalHeader()->hide();
  view->verticalHeader()->setDefaultSectionSize(22);
  view->setAlternatingRowColors(true);
  // Stays disabled until showGrids finds lines to show.
  view->setEnabled(false);
  connect(model, &WorkingGridModel::amountTyped, this,
          [this, model](int row, qint64 typed) { post(model, row, typed); });
  connect(view, &QTableView::doubleClicked, this,
          [this, model](const QModelIndex& at) { toggle(model, at.row()); });
  grids_.push_back({model, view});
  return view;
}

void TGospodarieF::setVillages(const QStringList& villages) {
  // Filling the list would otherwise count as choosing a locality and read its taxpayers before
  // the window is opened.
  QSignalBlocker quiet(locality_);
  locality_->clear();
  locality_->addItems(villages);
}

// Each opening starts again from today's date and the first locality, whatever was chosen the last
// time.
int TGospodarieF::exec() {
  close_->setEnabled(true);
  {
    // With signals blocked, the new date and locality do not start a calculation each; the single
    // choose after this block does the work for both.
    QSignalBlocker a(date_), b(locality_);
    // No calculation date before 1 January of the working year, which the new year moves on.
    showingErrors(messages_, [&] { date_->setMinimumDate(WorkingYear::of(settings_).firstDay()); });
    // Set after the minimum, so that the date is held to the limit of the present working year.
    date_->setDate(clock::today());
    // Without localities the index is -1, the current text is empty, and fillTaxpayers reads
    // nothing.
    locality_->setCurrentIndex(locality_->count() > 0 ? 0 : -1);
  }
  choose(Choice::Locality);
  return QDialog::exec();
}

// Both accept and reject, and so ESC and the close button, end here, which makes it the one place
// to ask about amounts not yet operated. Only a rejected close with something typed brings the
// question.
void TGospodarieF::done(int result) {
  // Closed with amounts typed and not operated: they would be lost.
  if (result == Rejected && payment_.set().anythingTyped() &&
      !messages_.confirm(windowTitle(),
                         QStringLiteral("Sumele introduse nu au fost operate.\r\nInchideti fara ele?"))) {
    // The click on the close button disabled it; the window stays open, so it must work again.
    close_->setEnabled(true);
    return;
  }
  showingErrors(messages_, [&] { payment_.close(); });
  // The models read payment_ directly, so they are reloaded once it is closed.
  showGrids();
  QDialog::done(result);
}

// Gives a copy, so a caller can go on using the taxpayer while taxpayers_ is filled again. The
// result is empty when current_ is -1, as it is for a locality without taxpayers.
std::optional<households::Household> TGospodarieF::current() const {
  if (current_ < 0 || size_t(current_) >= taxpayers_.size()) return std::nullopt;
  return taxpayers_[size_t(current_)];
}

// Handles one choice at a time. A choice that arrives while another is being worked on is noted in
// waiting_ and taken up by the loop afterwards, so a calculation does not start inside another
// one.
void TGospodarieF::choose(Choice choice) {
  if (choosing_) {
    ++choicesWaiting_;
    waiting_ = choice;
    return;
  }
  choosing_ = true;
  for (;;) {
    {
      // Filling and positioning the lists changes their current items, which would come back here
      // as choices the user never made.
      QSignalBlocker a(locality_), b(names_), c(rolls_);
      // A date has no branch of its own: the taxpayer stays, and rebuild picks up the new date
      // through terms.
      if (choice == Choice::Locality) fillTaxpayers();
      if (choice == Choice::Name) positionOn(names_->currentData().toInt());
      if (choice == Choice::Roll) positionOn(rolls_->currentData().toInt());
      showTaxpayer();
    }
    // Stands outside the block that silences the lists, so that a choice made during the
    // calculation can still reach choose and be noted.
    rebuild();
    // Reads and resets the count in one step; 0 means that no choice came in while this one was
    // handled.
    if (std::exchange(choicesWaiting_, 0) == 0) break;
    choice = waiting_;
  }
  choosing_ = false;
}

void TGospodarieF::fillTaxpayers() {
  QString locality = locality_->currentText();
  // Emptied before reading, so a failure leaves the lists empty instead of showing the people of
  // the former locality under the new one.
  taxpayers_.clear();
  showingErrors(messages_, [&] {
    if (!locality.isEmpty()) taxpayers_ = households::list(db_, locality);
  });
  fillSorted(names_, taxpayers_, listName, households::nameBefore);
  fillSorted(rolls_, taxpayers_, rollOf, households::rollBefore);
  // An index into taxpayers_ as read, so the taxpayer at 0 need not be the first in either sorted
  // list.
  current_ = taxpayers_.empty() ? -1 : 0;
}

// An index outside the list leaves current_ as it was. A list without a current item yields 0
// through toInt; when there are no taxpayers the check turns that down too, and current_ stays at
// -1.
void TGospodarieF::positionOn(int taxpayer) {
  if (taxpayer >= 0 && size_t(taxpayer) < taxpayers_.size()) current_ = taxpayer;
}

void TGospodarieF::showTaxpayer() {
  std::optional<households::Household> h = current();
  name_->setText(h ? h->name : QString());
  code_->setText(h ? h->code : QString());
  type_->setText(h ? h->type : QString());
  exempt_->setText(h ? h->exempt : QString());
  address_->setText(h ? h->address : QString());
  noIncreases_->setText(h ? h->noIncreases : QString());
  observations_->setPlainText(h ? h->observations.left(100) : QString());
  // The two lists are sorted differently, so each finds the taxpayer by the item data and not by
  // position. For -1 findData finds nothing, and both lists end without a selection.
  names_->setCurrentIndex(names_->findData(current_));
  rolls_->setCurrentIndex(rolls_->findData(current_));
}

// Put together anew at each call from the date field and the settings, so operate drafts with the
// values in force at that moment.
collection::Terms TGospodarieF::terms(const households::Household& taxpayer) const {
  return collection::Terms::of(taxpayer.type, taxpayer.noIncreases, date_->date(),
                               administrator_.reductionUnder50, WorkingYear::of(settings_));
}

// Computes the working set for the current taxpayer, or closes it when there is none. The grids
// and totals are refreshed after a failure as well, so they show payment_ as it stands and not the
// figures of the previous taxpayer.
void TGospodarieF::rebuild() {
  // The former total must not stand beside the new name while the calculation runs.
  totalDue_->setText(QStringLiteral("0"));
  std::optional<households::Household> h = current();
  showingErrors(messages_, [&] {
    if (h)
      payment_.build(h->id, terms(*h));
    else
      payment_.close();
  });
  showGrids();
  showTotals();
}

void TGospodarieF::showGrids() {
  for (auto [model, view] : grids_) {
    model->reload();
    view->setEnabled(model->rowCount() > 0);
    // Puts the cursor in the first row's paid column, so an amount can be typed at once.
    if (model->rowCount() > 0) view->setCurrentIndex(model->index(0, model->paidColumn()));
  }
}

void TGospodarieF::showTotals() {
  totalDue_->setText(QString::number(payment_.totalDue()));
  totalPaid_->setText(QString::number(payment_.totalPaid()));
}

// The row is redrawn whether or not payment_ takes the amount, so after a refusal the cell goes
// back to the value held there.
void TGospodarieF::post(WorkingGridModel* model, int row, qint64 typed) {
  if (choosing_) return;  // the lines are being built again
  showingErrors(messages_, [&] { payment_.post(model->grid(), row, typed); });
  model->rowChanged(row);
  showTotals();
}

void TGospodarieF::toggle(WorkingGridModel* model, int row) {
  // A double click that hits no line comes with an invalid index, whose row is -1.
  if (choosing_ || row < 0) return;
  showingErrors(messages_, [&] { payment_.toggle(model->grid(), row); });
  model->rowChanged(row);
  showTotals();
}

// Works in three steps: draft prepares the document from the working set, the user confirms it,
// and store writes it. Leaving at either of the first two returns without a rebuild, so the typed
// amounts stay in place.
void TGospodarieF::operate() {
  std::optional<households::Household> h = current();
  if (!h || choosing_) return;
  operate_->setFocus();  // an amount still being typed is posted first
  const collection::Cashier cashier{cashier_.name, cashier_.identity};
  std::optional<collection::Draft> draft;
  QString refusal;
  if (!showingErrors(messages_, [&] {
        // A refusal comes back as an empty draft with its reason in refusal, while an exception is
        // reported by showingErrors; the two are handled separately below.
        draft = collection::draft(db_, settings_, cashier, *h, terms(*h), payment_.set(), &refusal);
      }))
    return;
  if (!draft) return messages_.inform(collection::kOperationTitle, refusal, MessageKind::Error);
  if (!confirmation_->confirm(*draft)) return;
  qint64 document = 0;
  bool stored =
      showingErrors(messages_, [&] { document = collection::store(db_, settings_, cashier, *draft); });
  choose(Choice::Roll);  // the new balances, or after a refusal what is due now
  // Printing goes by the id of the stored document, so the rebuild just before does not disturb
  // it. The draft is still needed here, to leave out transfers and operations that are not
  // receipts.
  if (stored && draft->kind == collection::OperationKind::Receipt && !draft->transfer)
    collection::printReceipt(db_, administrator_, messages_, document, this);
}

void TGospodarieF::showHistory() {
  std::optional<households::Household> h = current();
  if (!h) return problemHint(names_, QStringLiteral("Alegeti mai intai un ROL!"));
  TFIstoricChit history(db_, administrator_, messages_, cashier_,
                        listName(*h) + QStringLiteral(" - Istoric chitante."), h->id, this);
  history.exec();
  // Only a cancellation asks for new figures. After mere reading, printing or renumbering, the
  // working set is left alone together with any amounts typed in it.
  if (history.cancelledAny()) choose(Choice::Roll);
}

// The button is enabled only with a function to call, which keeps showRollPage from being started
// by it with an empty one. Passing an empty function disables the button again.
void TGospodarieF::setRollPageShower(RollPageShower show) {
  showRollPage_ = std::move(show);
  rollPage_->setEnabled(bool(showRollPage_));
}

void TGospodarieF::showRollPage() {
  std::optional<households::Household> h = current();
  if (!h) return problemHint(names_, QStringLiteral("Alegeti mai intai un ROL!"));
  showingErrors(messages_, [&] { showRollPage_(*h, this); });
}

// The missing household selects the documents without debit. They do not belong to the taxpayer on
// show, so no rebuild follows, even after a cancellation.
void TGospodarieF::showHistoryWithoutDebit() {
  TFIstoricChit(db_, administrator_, messages_, cashier_, QStringLiteral("FARA DEBIT - Istoric chitante."),
                std::nullopt, this)
      .exec();
}

void TGospodarieF::payWithoutDebit() {
  TFFaraDebit payment(db_, settings_, messages_, {cashier_.name, cashier_.identity}, this);
  payment.exec();
  // Printing needs an id, which is present only if a document was stored. A payment order is not
  // printed, its storing having been announced in its own window.
  if (payment.stored() && payment.type() == collection::NoDebitType::Collection)
    collection::printReceipt(db_, administrator_, messages_, *payment.stored(), this);
}

// The claim is written here, from the entry left in the accepted dialog. If that fails, the method
// returns before the rebuild and the working set stays as it was.
void TGospodarieF::addClaim() {
  std::optional<households::Household> h = current();
  if (!h) return problemHint(names_, kChooseTaxpayer);
  if (claimDialog_->add(manual_obligations::Groups::CashDesk) != Accepted) return;
  if (!showingErrors(messages_,
                     [&] { manual_obligations::addClaim(db_, settings_, *h, claimDialog_->entry()); }))
    return;
  choose(Choice::Roll);  // the same taxpayer, the new line with the others
}

// The details pass through a table of the database: any left from before is dropped, writeDetails
// writes it again and returns the lines, and it is dropped once more after they have been shown.
void TGospodarieF::showDetails() {
  std::optional<households::Household> h = current();
  if (!h) return problemHint(names_, kChooseTaxpayer);
  // Caught here and not by showingErrors, because this failure gets its own advice with the
  // table's path in it. Without the drop there is no going on, so the method ends.
  try {
    collection::dropDetails(db_);
  } catch (const Error& e) {
    // The fixed advice first, then what the system said.
    messages_.show(
        windowTitle(),
        QStringLiteral("Fisierul %1 nu poate fi accesat!\r\nRestartati calculatorul si mai incercati odata!")
                .arg(db_.tablePath(collection::kDetailsTable)) +
            QStringLiteral("\r\n") + e.message(),
        MessageKind::Error, button::Ok);
    return;
  }
  std::vector<collection::DetailLine> lines;
  if (!showingErrors(messages_,
                     [&] { lines = collection::writeDetails(db_, h->id, WorkingYear::of(settings_)); }))
    return;
  details_->showLines(h->name, lines);
  // showLines returns only when the details window is closed, so the table remains for as long as
  // the lines are on view.
  showingErrors(messages_, [&] { collection::dropDetails(db_); });
}

}  // namespace ardeva
