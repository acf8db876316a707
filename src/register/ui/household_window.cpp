/*
 * Runs the household register window, where a navigation list switches a stack made of the
 * identification page, the asset pages and the page of the year's obligations. The village, roll
 * and name edits feed search(), which filters or positions list_; showRows() and showCurrent()
 * then carry its state to the grid and the details. The pages load and store the household list_
 * stands on, so adding, changing or deleting one ends in showHousehold(), which rereads the
 * register and finds the row again. busy_ marks a refill in progress, so that grid signals are not
 * taken for moves by the user. Unsaved edits of an asset page go through settleShownPage() before
 * the window leaves the page or closes.
 */
#include "register/ui/household_window.h"

#include "core/messages.h"
#include "core/setting_values.h"
#include "core/tax_groups.h"
#include "core/text_rules.h"
#include "core/ui/combo_helpers.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"
#include "core/ui/progress_window.h"
#include "core/ui/show_errors.h"
#include "core/working_year.h"
#include "register/assessment_run.h"
#include "register/asset_pages.h"
#include "register/locality_obligations.h"
#include "register/ui/asset_page.h"
#include "register/ui/asset_page_layouts.h"
#include "register/ui/fixed_tax_dialog.h"
#include "register/ui/household_dialog.h"
#include "register/ui/obligations_page.h"
#include "store/database.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ardeva {

namespace {

const QString kTitle = QStringLiteral("Stergere gospodarie");

// The navigation list: the identification page, a heading, then the asset pages 1..11 in order.
constexpr const char* kNavigation[] = {"Identificare gospodarie",
                                       "   Categorii de taxe",
                                       "   - teren extravilan",
                                       "   - cladiri",
                                       "   - cladiri anexe",
                                       "   - teren intravilan",
                                       "   - mijloace de transport",
                                       "   - pasune",
                                       "   - alte taxe",
                                       "   - auto.transp.peste 12 tone",
                                       "   - auto combinatii peste 12 t",
                                       "   - mijloace transport pe apa",
                                       "   - Restante",
                                       "Operatiuni in timpul anului"};
// The heading takes a row in the list but has no page in the stack, so rows and stack indices
// differ by one after it.
constexpr int kHeadingItem = 1;
constexpr int kObligationsTab = 12;  // after the identification page and the 11 asset pages
// Turns a navigation row into a stack index: row 0 stays 0, row 2 (the first asset page) gives 1,
// row 13 gives 12, which is kObligationsTab. The heading would also give 0 and row -1 would give
// -2, so navigate() has to rule both out before it uses the result.
int tabOf(int item) {
  return item == 0 ? 0 : item - 1;
}
// The reverse of tabOf(): tab 1 gives row 2 and tab 12 gives row 13, so no tab leads to the
// heading.
int itemOf(int tab) {
  return tab == 0 ? 0 : tab + 1;
}

QLabel* valueLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setFrameShape(QFrame::StyledPanel);
  l->setMinimumWidth(160);
  l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return l;
}

}  // namespace

// The dialogs and the progress window are created once, with the window as parent, and used again
// for each operation. The rest builds the left column, then the stack, then the layouts that join
// them.
TGospodarii::TGospodarii(store::Database& db, SettingsFile& settings, const SettingValues& administrator,
                         Messages& messages, QWidget* parent)
    : QDialog(parent),
      db_(db),
      settings_(settings),
      administrator_(administrator),
      messages_(messages),
      dialog_(new TAddGosF(db, messages, this)),
      fixedTax_(new TFAddTaxaFixa(this)),
      progress_(new TContor(this)) {
  setObjectName("TGospodarii");
  setWindowTitle(QStringLiteral("Ardeva"));
  sizeWithinScreen(this, {1180, 700});

  navigation_ = new QListWidget(this);
  navigation_->setObjectName("ListView1");
  for (const char* text : kNavigation) navigation_->addItem(QString::fromLatin1(text));
  // The heading can be neither selected nor reached with the arrow keys; it is drawn as text all the same.
  QListWidgetItem* heading = navigation_->item(kHeadingItem);
  heading->setFlags(Qt::NoItemFlags);
  heading->setForeground(navigation_->palette().text());
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  // navigate() reads pages_, which is created further down, so no row may become current before
  // the constructor has built the stack.
  connect(navigation_, &QListWidget::currentRowChanged, this, &TGospodarii::navigate);
  navigation_->setFixedWidth(240);
  auto* left = new QVBoxLayout;
  left->addWidget(navigation_, 1);
  addButton(left, this, QStringLiteral("A&dauga Gospodaria la plata"), "AssessButton",
            [this] { assessCurrent(); });
  addButton(left, this, QStringLiteral("Adauga toata &Localitatea la plata"), "AssessLocalityButton",
            [this] { assessLocality(); });
  addButton(left, this, QStringLiteral("Adauga la Alte taxe o cantitate fi&xa"), "QuantityLocalityButton",
            [this] { setQuantityForLocality(); });
  addButton(left, this, QStringLiteral("Adauga o taxa la to&ti"), "TaxLocalityButton",
            [this] { addTaxToLocality(); });

  auto* title = new QLabel(QStringLiteral("Gospodarii"), this);
  title->setObjectName("TitleLabel");
  title->setStyleSheet("font: bold 16px 'Arial'; color: #365F9C;");
  header_ = new QLabel(this);
  // The style sheet two lines down selects the label by this object name; both have to change
  // together.
  header_->setObjectName("AfisSus");
  header_->setFrameShape(QFrame::StyledPanel);
  header_->setStyleSheet("#AfisSus { background: #E8EEF7; padding: 4px; font: bold 13px; }");
  header_->hide();  // shown on the asset pages
  pages_ = new QStackedWidget(this);
  pages_->setObjectName("Pages");
  // The order of insertion is the numbering tabOf() and itemOf() rely on: identification at 0,
  // then the asset pages from 1, so that assetPages_[tab - 1] is the page at index tab. A page put
  // in between shifts all that follow and needs a matching entry in kNavigation.
  pages_->addWidget(identificationPage());
  assetPages_ = buildAssetPages();
  for (AssetPage* page : assetPages_) {
    pages_->addWidget(page);
    // Each page is bound to its own handlers. The result of storePage() is not needed here: when
    // storing fails the page stays open with its edits and still counts as changed.
    connect(page, &AssetPage::storeRequested, this, [this, page] { storePage(*page); });
    connect(page, &AssetPage::dropRequested, this, [this, page] { loadPage(*page); });
  }
  // Added last, so it lands on index kObligationsTab. It is no AssetPage, and shownPage()
  // therefore gives null while it is shown.
  obligations_ = new TaxeAnPage(db_, settings_, messages_, this);
  pages_->addWidget(obligations_);
  auto* status = new QLabel(QStringLiteral("ESC - Iesire"), this);
  status->setObjectName("StatusLabel");

  auto* right = new QVBoxLayout;
  right->addWidget(title);
  right->addWidget(header_);
  right->addWidget(pages_, 1);
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addWidget(status);
  new EnterMovesFocus(this);
}

// Builds the first page and sets the member pointers to its edits, grid and value labels. It has
// to run before anything calls search(), showRows() or showCurrent(), which use those pointers
// unchecked.
QWidget* TGospodarii::identificationPage() {
  auto* page = new QWidget;
  page->setObjectName("IdentificareP");
  village_ = new QComboBox(page);
  village_->setObjectName("SatCombo");
  roll_ = new QLineEdit(page);
  roll_->setObjectName("ROLEd");
  roll_->setMaxLength(9);
  name_ = new QLineEdit(page);
  name_->setObjectName("CapGosp");
  name_->setMaxLength(40);
  // The three edits share search() and differ in the source they name, which decides the edits
  // that may be overwritten. Code that sets these widgets itself blocks their signals, or each
  // assignment would start another search.
  connect(village_, &QComboBox::currentIndexChanged, this, [this] { search(Source::Village); });
  connect(roll_, &QLineEdit::textChanged, this, [this] { search(Source::Roll); });
  connect(name_, &QLineEdit::textChanged, this, [this] { search(Source::Name); });

  grid_ = listGrid(page, "DBGrid1", {"Cap de gospodarie"});
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
    // Row -1 means that the grid has no current cell, and busy_ that showRows() is filling it. In
    // both cases list_ must keep its position; otherwise the refill would move it away from the
    // household just located.
    if (row < 0 || busy_) return;
    list_.moveTo(row);
    showCurrent();
  });
  auto* navigator = new QHBoxLayout;
  const std::pair<const char*, const char*> moves[] = {
      {"|<", "NavFirst"}, {"<", "NavPrior"}, {">", "NavNext"}, {">|", "NavLast"}};
  for (auto [text, name] : moves) {
    auto* b = new QToolButton(page);
    b->setText(QString::fromLatin1(text));
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QToolButton::clicked, this, [this, name = QString::fromLatin1(name)] {
      // With no current row, row is -1; with no rows at all, last is -1.
      int row = grid_->currentRow(), last = grid_->rowCount() - 1;
      int target = name == u"NavFirst"   ? 0
                   : name == u"NavPrior" ? row - 1
                   : name == u"NavNext"  ? row + 1
                                         : last;
      // Clamping covers both ends: with 5 rows, NavNext on row 4 asks for 5 and stays on 4, and
      // NavPrior on row 0 asks for -1 and stays on 0. An empty grid is left out because std::clamp
      // needs a lower bound that is not above the upper one. The change of cell then moves list_
      // through the handler above.
      if (last >= 0) grid_->setCurrentCell(std::clamp(target, 0, last), 0);
    });
    navigator->addWidget(b);
  }
  navigator->addStretch();

  code_ = valueLabel(page, "CNPValue");
  address_ = valueLabel(page, "AdresaValue");
  type_ = valueLabel(page, "TipValue");
  exempt_ = valueLabel(page, "ScutitValue");
  noIncreases_ = valueLabel(page, "NotaxValue");
  // Kept as a member because exec() hides the caption together with its value.
  noIncreasesCaption_ = new QLabel(QStringLiteral("Fara majorari"), page);
  observations_ = new QPlainTextEdit(page);
  observations_->setObjectName("Observatii");
  observations_->setReadOnly(true);
  observations_->setMaximumHeight(70);
  count_ = new QLabel(page);
  count_->setObjectName("CountLabel");

  auto* search = new QFormLayout;
  search->addRow(QStringLiteral("Localitatea"), village_);
  search->addRow(QStringLiteral("Nr.ROL"), roll_);
  search->addRow(QStringLiteral("Cap de gospodarie"), name_);
  auto* details = new QFormLayout;
  details->addRow(QStringLiteral("CNP / CUI"), code_);
  details->addRow(QStringLiteral("Adresa"), address_);
  details->addRow(QStringLiteral("Tip persoana"), type_);
  details->addRow(QStringLiteral("Scutit de impozit"), exempt_);
  details->addRow(noIncreasesCaption_, noIncreases_);
  details->addRow(QStringLiteral("Observatii"), observations_);
  auto* counter = new QHBoxLayout;
  counter->addWidget(new QLabel(QStringLiteral("Total gospodarii afisate:"), page));
  counter->addWidget(count_);
  counter->addStretch();
  details->addRow(counter);
  auto* buttons = new QHBoxLayout;
  addButton(buttons, this, QStringLiteral("&Adauga gospodarie"), "AddButton", [this] { addHousehold(); });
  addButton(buttons, this, QStringLiteral("&Modifica gospodarie"), "EditButton",
            [this] { modifyHousehold(); });
  addButton(buttons, this, QStringLiteral("&Sterge gospodarie"), "DeleteButton",
            [this] { deleteHousehold(); });
  buttons->addStretch();

  auto* columns = new QHBoxLayout;
  auto* listSide = new QVBoxLayout;
  listSide->addLayout(search);
  listSide->addWidget(grid_, 1);
  listSide->addLayout(navigator);
  columns->addLayout(listSide, 3);
  auto* detailSide = new QVBoxLayout;
  detailSide->addLayout(details);
  detailSide->addStretch();
  columns->addLayout(detailSide, 2);
  auto* layout = new QVBoxLayout(page);
  QLabel* title = titleLabel(page, QStringLiteral("Identificare gospodarie"));
  title->setObjectName("PageTitle");
  layout->addWidget(title);
  layout->addLayout(columns, 1);
  layout->addLayout(buttons);
  return page;
}

// Clearing and refilling the combo changes its index, which would start searches halfway through,
// hence the blocker. The former choice is lost, so a caller with a household to show goes on to
// showHousehold(), which selects the village again.
void TGospodarii::setVillages(const QStringList& villages) {
  villages_ = villages;
  QSignalBlocker quiet(village_);
  village_->clear();
  village_->addItems(villages);
}

// Puts the window back to its starting state each time it opens, since the same object can be run
// repeatedly: identification page, first village, empty name, register read anew. The option that
// shows the exemption from increases is also read again here.
int TGospodarii::exec() {
  bool shown = administrator_.withoutIncreases;
  noIncreases_->setVisible(shown);
  noIncreasesCaption_->setVisible(shown);
  pages_->setCurrentIndex(0);
  header_->hide();
  {
    // Without the blocker, taking away the current row would call navigate() with -1.
    QSignalBlocker quiet(navigation_);
    navigation_->setCurrentRow(-1);
  }
  {
    // The blocked signals leave a single search, made below once list_ has been reloaded; a search
    // started here would still work on the old rows.
    QSignalBlocker a(village_), b(name_);
    village_->setCurrentIndex(villages_.isEmpty() ? -1 : 0);
    name_->clear();
  }
  observations_->clear();
  // When the register cannot be read, the error is shown and the window does not open.
  if (!showingErrors(messages_, [&] { list_.reload(db_); })) return Rejected;
  search(Source::Village);
  return QDialog::exec();
}

// The first locate() serves to learn the household's village, which the combo must hold before
// search() filters by it. A search for a village does not restore the earlier position, so the
// household is located a second time. The closing showRows() and showCurrent() run with busy_ off
// again and so also fill the edits. Without an id, or when it is not found, the chosen village
// stays.
void TGospodarii::showHousehold(std::optional<qint64> id) {
  list_.reload(db_);
  if (id && list_.locate(*id)) selectVillage(list_.current()->village);
  search(Source::Village);
  if (id) list_.locate(*id);
  showRows();
  showCurrent();
}

// Returns the household by value, so a caller can keep the state from before a change while list_
// is reloaded.
std::optional<households::Household> TGospodarii::current() const {
  return list_.current();
}

// Applies a change in one of the three edits to list_. A roll text narrows the rows, a name moves
// to a matching row, and a new village starts over with both edits cleared. Calls that arrive
// while busy_ is set are dropped.
void TGospodarii::search(Source source) {
  if (busy_) return;
  busy_ = true;
  {
    QSignalBlocker a(village_), b(roll_), c(name_);
    std::optional<households::Household> before = list_.current();
    // The roll text counts as a filter just when the roll edit was the source. While a name is
    // typed the roll edit shows the roll of the household found, and filtering by that would leave
    // the name search too few rows.
    list_.filter(village_->currentText(), source == Source::Roll ? roll_->text().trimmed() : QString());
    // Filtering may move the position, so the household from before is looked up again, except
    // after a change of village, where the list begins afresh.
    if (source != Source::Village && before) list_.locate(before->id);
    if (source == Source::Village) {
      name_->clear();
      roll_->clear();
    } else if (source == Source::Name) {
      if (!name_->text().trimmed().isEmpty())
        list_.positionByName(name_->text());
      else
        roll_->clear();
    }
    // The roll edit follows the household found, but not while the user types in it, as the text
    // would be replaced under the cursor.
    if (!list_.isEmpty() && source != Source::Roll) roll_->setText(list_.current()->roll);
  }
  showRows();
  showCurrent();  // still busy: the edits keep what the user is typing
  busy_ = false;
  // The exchange resets pendingItem_ before navigate() runs, so a postponed move is carried out
  // once. busy_ must be off by then, or navigate() would just postpone it again.
  if (int item = std::exchange(pendingItem_, -1); item >= 0) navigate(item);
}

// Rebuilds the grid from list_, row for row, so that a grid row can be handed straight to
// list_.moveTo(). busy_ keeps the cell changes this causes away from list_. The former value is
// put back instead of false because search() calls this while it is busy itself.
void TGospodarii::showRows() {
  bool wasBusy = busy_;
  busy_ = true;
  grid_->setRowCount(0);
  grid_->setRowCount(list_.count());
  for (int row = 0; row < list_.count(); ++row)
    grid_->setItem(row, 0, new QTableWidgetItem(list_.at(row).name));
  grid_->setCurrentCell(list_.currentRow(), 0);
  count_->setText(QString::number(list_.count()));
  busy_ = wasBusy;
}

// Shows the details of the current household, or blanks when there is none. The three edits are
// filled too, unless busy_ is set: during a search they hold what the user is typing.
void TGospodarii::showCurrent() {
  std::optional<households::Household> h = current();
  observations_->setPlainText(h ? h->observations : QString());
  count_->setText(QString::number(list_.count()));
  code_->setText(h ? h->code : QString());
  address_->setText(h ? h->address : QString());
  type_->setText(h ? h->type : QString());
  exempt_->setText(h ? h->exempt : QString());
  noIncreases_->setText(h ? h->noIncreases : QString());
  if (!h || busy_) return;
  // These assignments mirror the row chosen; with signals on, the first one would start a search
  // and move away from it.
  QSignalBlocker a(village_), b(roll_), c(name_);
  selectItem(village_, h->village);
  roll_->setText(h->roll);
  name_->setText(h->name);
}

void TGospodarii::selectVillage(const QString& village) {
  QSignalBlocker quiet(village_);
  selectItem(village_, village);
}

bool TGospodarii::prepareDialog() {
  // A village file that cannot be read stops here: the dialog would otherwise offer no village, and
  // adding one would write the file anew with that one alone.
  return showingErrors(messages_, [&] {
    // The villages are read from the file and not taken from villages_, which may also hold a
    // village that modifyHousehold() added without writing it.
    dialog_->prepare(households::villages(db_.directory()), administrator_.withoutIncreases);
  });
}

// Asks for the household, writes it and moves to it by its new id. All writing happens inside
// showingErrors(), so a failure at any step skips the rest and is reported.
void TGospodarii::addHousehold() {
  if (!prepareDialog()) return;
  if (dialog_->add(village_->currentText()) != QDialog::Accepted) return;
  households::Household h = dialog_->household();
  showingErrors(messages_, [&] {
    qint64 id =
        households::add(db_, settings_, h, administrator_.defaultZone(), administrator_.defaultRank());
    // A village not seen before has to be in the combo before showHousehold() can select it.
    if (!villages_.contains(h.village)) {
      households::appendVillage(db_.directory(), villages_, h.village);
      setVillages(villages_);
    }
    showHousehold(id);
  });
}

// Works on a copy taken before the dialog opens; modify() receives both the old and the new state.
// The id stays the same, so the window can return to the household even when its village has
// changed.
void TGospodarii::modifyHousehold() {
  std::optional<households::Household> before = current();
  if (!before) return problemHint(grid_, QStringLiteral("Nu aveti ce modifica!"));
  if (!prepareDialog()) return;
  if (dialog_->change(*before) != QDialog::Accepted) return;
  households::Household after = dialog_->household();
  showingErrors(messages_, [&] {
    households::modify(db_, *before, after);
    if (!villages_.contains(after.village))
      setVillages(villages_ << after.village);  // the file stays as it is
    showHousehold(before->id);
  });
}

// Four questions must all be confirmed, one after the other, and a single refusal ends the method
// with nothing deleted.
void TGospodarii::deleteHousehold() {
  std::optional<households::Household> h = current();
  if (!h) return problemHint(grid_, QStringLiteral("Nu aveti ce sterge!"));
  const std::pair<QString, MessageKind> questions[] = {
      {QStringLiteral("Doriti sa stergeti gospodaria cu \r\nnr.ROL %1 din %2?").arg(h->roll, h->village),
       MessageKind::Confirmation},
      {QStringLiteral("Stergem toata istoria omului din calculator ?!"), MessageKind::Warning},
      {QStringLiteral(
           "Se sterg toate chitantele omului de-a lungul vremii !!!\r\nVa dati seama ca se modifica toate "
           "soldurile ?!"),
       MessageKind::Warning},
      {QStringLiteral("Deci va asumati riscul sa schimbati toate rapoartele de pana acum ?!"),
       MessageKind::Warning}};
  for (size_t i = 0; i < std::size(questions); ++i) {
    if (messages_.confirm(kTitle, questions[i].first, questions[i].second)) continue;
    // Index 3 is the last question; only a refusal there gets a message of its own. A question
    // added to the list moves this index.
    if (i == 3)
      messages_.inform(QStringLiteral("Emotii mari"),
                       QStringLiteral("Bine ati revenit cu picioarele pe pamant !"));
    return;
  }
  // The neighbour has to be picked while the household is still in the list, since its position is
  // gone after the removal.
  std::optional<qint64> next = list_.neighbourOfCurrent();
  showingErrors(messages_, [&] {
    // The progress object lives inside the lambda, so it is also destroyed when remove() fails
    // with an exception.
    WindowProgress progress(*progress_, this);
    households::remove(db_, *h, progress);
    showHousehold(next);
  });
}

// Checks what the assessment needs in turn: a household, a roll number, a chosen village. Each
// refusal puts the hint on the widget where the user can mend it.
void TGospodarii::assessCurrent() {
  if (!settleShownPage()) return;  // the assessment reads the stored pages
  std::optional<households::Household> h = current();
  if (!h) return problemHint(name_, QStringLiteral("Nu ati ales nici o persoana!"));
  if (h->roll.trimmed().isEmpty())
    return problemHint(roll_, h->name + QStringLiteral(" nu are Numar de ROL! Apasa Modifica si pune-i!"));
  if (village_->currentText().trimmed().isEmpty())
    return problemHint(village_, QStringLiteral("Nu ati ales Localitatea!"));
  WindowProgress progress(*progress_, this);
  assessment::Context context{db_, settings_, administrator_, messages_, progress};
  bool added = false;
  // The success message is left out in two cases: an error, which showingErrors() has already
  // reported, and an assessment that returned false.
  if (!showingErrors(messages_, [&] { added = assessment::assessHousehold(context, *h); }) || !added) return;
  messages_.inform(QStringLiteral("Adaugare la plata"),
                   h->roll + QStringLiteral(" a fost adaugat la plata."));
}

void TGospodarii::assessLocality() {
  const QString title = QStringLiteral("Adaugare localitate la plata");
  if (!settleShownPage()) return;
  if (list_.isEmpty()) {
    messages_.show(title, QStringLiteral("Nu aveti ce adauga la plata!"), MessageKind::Error, button::Ok);
    return;
  }
  if (!messages_.confirm(title, QStringLiteral("Doriti sa adaugati toate pozitiile din loc.%1 la plata?")
                                    .arg(village_->currentText())))
    return;
  // The households are copied into a vector of their own, so the run does not depend on the
  // position or content of list_.
  std::vector<households::Household> all = list_.listed();
  WindowProgress progress(*progress_, this);
  assessment::Context context{db_, settings_, administrator_, messages_, progress};
  assessment::LocalityResult result;
  if (!showingErrors(messages_, [&] { result = assessment::assessHouseholds(context, all); })) return;
  // Households that could not be assessed make the ending message a warning.
  messages_.inform(title, keepHyphenatedWordsWhole(assessment::summary(result)),
                   result.failed > 0 ? MessageKind::Warning : MessageKind::Information);
}

// Gathers the village, the tax and the confirmation before anything is written; each step that is
// refused or fails ends the method there.
void TGospodarii::addTaxToLocality() {
  namespace lo = locality_obligations;
  const QString village = village_->currentText();
  if (village.trimmed().isEmpty()) return problemHint(village_, lo::kNoLocality);
  QStringList taxes;
  if (!showingErrors(messages_, [&] { taxes = lo::localityTaxes(db_); })) return;
  if (fixedTax_->open(TFAddTaxaFixa::Mode::Tax, taxes) != QDialog::Accepted) return;
  // The amount stays text for the question and the summary, which show it as entered; addTax()
  // gets it through wholePart().
  const QString tax = fixedTax_->tax(), value = fixedTax_->number();
  if (!messages_.confirm(lo::kTaxTitle, lo::taxQuestion(village, tax, value))) return;
  WindowProgress progress(*progress_, this);
  lo::Result result;
  if (!showingErrors(messages_, [&] {
        result = lo::addTax(db_, settings_, messages_, progress, village, tax, lo::wholePart(value));
      }))
    return;
  // The page keeps the rows it read when it was opened, so it has to read them again when it is
  // the one shown.
  if (pages_->currentWidget() == obligations_) showObligations();  // the new tax shows on the page
  messages_.inform(lo::kTaxTitle, lo::taxSummary(village, tax, value, result),
                   result.failed > 0 ? MessageKind::Warning : MessageKind::Information);
}

// Sets one quantity for the whole village. Unlike addTaxToLocality(), it changes values an asset
// page may be showing, so it settles that page first and refreshes it afterwards.
void TGospodarii::setQuantityForLocality() {
  namespace lo = locality_obligations;
  const QString village = village_->currentText();
  if (village.trimmed().isEmpty()) return problemHint(village_, lo::kNoLocality);
  if (!settleShownPage()) return;  // page 7 is read anew after the change
  if (fixedTax_->open(TFAddTaxaFixa::Mode::Quantity, tax_group::kPageSevenTaxes) != QDialog::Accepted) return;
  const QString tax = fixedTax_->tax();
  const qint64 quantity = lo::wholePart(fixedTax_->number());
  if (!messages_.confirm(lo::kQuantityTitle, lo::quantityQuestion(village, tax, quantity))) return;
  lo::Result result;
  if (!showingErrors(messages_, [&] { result = lo::setQuantity(db_, messages_, village, tax, quantity); }))
    return;
  // Other pages need no refresh here, because navigate() loads a page anew each time it is opened.
  // showHousehold() goes first, as loadPage() reads for the household list_ stands on.
  if (AssetPage* page = shownPage(); page && page->number() == 7) {
    showHousehold(current() ? std::optional(current()->id) : std::nullopt);
    loadPage(*page);
  }
  messages_.inform(lo::kQuantityTitle, lo::quantitySummary(village, result),
                   result.failed > 0 ? MessageKind::Warning : MessageKind::Information);
}

// When the user wants to store and storing fails, the window stays open with the edits in place.
void TGospodarii::reject() {
  if (settleShownPage()) QDialog::reject();
}

// Gives null on the identification and obligations pages; callers take that as having no asset
// page to settle or refresh.
AssetPage* TGospodarii::shownPage() const {
  return qobject_cast<AssetPage*>(pages_->currentWidget());
}

// Opens the page of a navigation row in a fixed order: settle the old page, load the new one, set
// the header, switch. Loading comes before the switch, so a failure leaves the old page on screen.
// Row 5, for example, gives tab 4 and loads assetPages_[3].
void TGospodarii::navigate(int item) {
  if (busy_) {
    pendingItem_ = item;  // opened when the search ends
    return;
  }
  int tab = tabOf(item);
  bool ignored = item < 0 || item == kHeadingItem || list_.isEmpty() || tab == pages_->currentIndex();
  // The test for ignored rows comes first, so the user is not asked about unsaved changes for a
  // move that will not happen.
  if (ignored || !settleShownPage()) return showNavigationItem();
  if (tab > 0) {
    bool shown = tab == kObligationsTab ? showObligations() : loadPage(*assetPages_[tab - 1]);
    if (!shown) return showNavigationItem();
    // Both loaders return false without a household, so h holds a value here.
    std::optional<households::Household> h = current();
    header_->setText(QStringLiteral("%1     %2, nr.ROL: %3").arg(h->village, h->name, h->roll));
  }
  pages_->setCurrentIndex(tab);
  header_->setVisible(tab > 0);
}

// Keeps the navigation list on the page shown when a move was refused.
void TGospodarii::showNavigationItem() {
  QSignalBlocker quiet(navigation_);
  navigation_->setCurrentRow(itemOf(pages_->currentIndex()));
}

// Reads the stored values of the current household into the page, replacing what it shows.
// navigate() uses it to open a page, settleShownPage() to drop edits.
bool TGospodarii::loadPage(AssetPage& page) {
  std::optional<households::Household> h = current();
  if (!h) return false;
  // Read into a local first, so a failed load leaves the page's fields as they were.
  asset_pages::Values values;
  bool loaded = showingErrors(messages_, [&] {
    values = asset_pages::load(db_, page.number(), h->id, administrator_.defaultZone(),
                               administrator_.defaultRank());
  });
  if (!loaded) return false;
  page.showValues(values);
  page.showPersonPanels(h->type == u"JURIDICA");
  return true;
}

bool TGospodarii::showObligations() {
  std::optional<households::Household> h = current();
  if (!h) return false;
  return showingErrors(messages_, [&] {
    // The working year is taken from the settings at each call, so the page follows a change of
    // year the next time it is shown.
    obligations_->showHousehold(*h, {WorkingYear::of(settings_).number(), administrator_.defaultZone(),
                                     administrator_.defaultRank()});
  });
}

// Checks and saves the page. False means that nothing counts as stored: no household, a refused
// entry on page 11, or an error while saving.
bool TGospodarii::storePage(AssetPage& page) {
  std::optional<households::Household> h = current();
  if (!h) return false;
  asset_pages::Values values = page.values();
  if (page.number() == 11) {
    // The result is a row number, with 0 for no objection. Row 3 would put the hint on the control
    // named SOLD3.
    if (int row = asset_pages::creditWithArrears(values)) {
      problemHint(page.control(QStringLiteral("SOLD%1").arg(row)), asset_pages::kCreditWithArrears);
      return false;
    }
  }
  if (!showingErrors(messages_, [&] { asset_pages::save(db_, page.number(), h->id, values); })) return false;
  // Reached only after a successful save; marking the page earlier would let a failed save pass
  // for stored, and settleShownPage() would no longer ask.
  page.setStored();
  return true;
}

// Returns true when the caller may go on: no asset page shown, no changes, changes stored, or
// changes dropped. False comes only from a failed storePage(), and the caller must then stay on
// the page.
bool TGospodarii::settleShownPage() {
  AssetPage* page = shownPage();
  if (!page || !page->hasUnsavedChanges()) return true;
  bool store = messages_.confirm(
      QStringLiteral("Date nememorate"),
      QStringLiteral("Ati facut modificari in pagina si nu le-ati memorat!\r\nDoriti sa le memorati?"),
      MessageKind::Warning);
  if (store) return storePage(*page);
  if (!loadPage(*page)) page->setStored();  // the changes are dropped: the stored values come back
  return true;
}

}  // namespace ardeva
