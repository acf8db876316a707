/*
 * Builds the administrator's window as a list beside a stack of pages, where choosing a row turns
 * the page. Its parts share one set of values in memory: exec() copies it into the controls, and
 * saving copies the controls back and writes it to the store. Closing passes through done(), which
 * loads the set again. open() wraps exec() with the list of users, made first and dropped
 * afterwards.
 */
#include "admin/ui/administrator_window.h"

#include "admin/administrator_settings.h"
#include "admin/ui/localities_panel.h"
#include "admin/ui/users_panel.h"
#include "admin/ui/workstation_paths_panel.h"
#include "admin/users.h"
#include "core/messages.h"
#include "core/ui/classification_window.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/show_errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ardeva {

namespace {

constexpr const char* kHeading = "TAXE - Valori fixate";
constexpr int kHeadingRow = 2;  // in the page list, above the rate pages; it has no page

}  // namespace

TForm4::TForm4(store::Database& db, SettingsFile& settings, admin::AdministratorSettings& values,
               Messages& messages, QWidget* parent)
    : QDialog(parent), db_(db), settings_(settings), values_(values), messages_(messages) {
  setObjectName("TForm4");
  setWindowTitle(QStringLiteral("Administrator program"));
  sizeWithinScreen(this, {980, 640});

  pageList_ = new QListWidget(this);
  pageList_->setObjectName("PageList");
  pageList_->setFixedWidth(230);
  pages_ = new QStackedWidget(this);
  pages_->setObjectName("Pages");
  pageList_->addItem(QStringLiteral("   - general"));
  pages_->addWidget(generalPage());
  pageList_->addItem(QStringLiteral("   - definirea zonelor"));
  pages_->addWidget(zonesPage());
  pageList_->addItem(QString::fromLatin1(kHeading));
  // Each rate page adds its list entry and its page together; the row arithmetic below relies on
  // that pairing and on the same order in both.
  for (const RatePage& rates : ratePages(controls_, messages_)) {
    pageList_->addItem(rates.entry);
    pages_->addWidget(rates.page);
  }
  QListWidgetItem* headingItem = pageList_->item(kHeadingRow);
  // Without flags the heading cannot be chosen with the mouse or the keyboard, so the user cannot
  // land on the row that has no page.
  headingItem->setFlags(Qt::NoItemFlags);
  QFont bold = headingItem->font();
  bold.setBold(true);
  headingItem->setFont(bold);
  connect(pageList_, &QListWidget::currentRowChanged, this, [this](int row) {
    // The heading takes a row but no page, so the rows below it are one ahead of their pages: row
    // 1 shows page 1, row 3 shows page 2. The row is -1 when the list has no current item.
    if (row >= 0) pages_->setCurrentIndex(row > kHeadingRow ? row - 1 : row);
  });

  auto* unlock = new QCheckBox(QStringLiteral("Modificare valori din lege"), this);
  unlock->setObjectName("UnlockLevels");
  connect(unlock, &QCheckBox::toggled, this, [this](bool unlocked) { controls_.unlockLevels(unlocked); });
  auto* status = new QLabel(QStringLiteral("ESC - Renunta si inchide"), this);
  status->setObjectName("StatusLabel");
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status);
  bottom->addStretch();
  bottom->addWidget(unlock);
  addButton(bottom, this, QStringLiteral("Salveaza si inchide"), "SaveButton", [this] { saveAndClose(); });
  addButton(bottom, this, QStringLiteral("Renunt la schimbari"), "CancelButton", [this] { reject(); });
  auto* body = new QHBoxLayout;
  body->addWidget(pageList_);
  body->addWidget(pages_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(bottom);

  // The box starts unchecked and so emits no toggled signal; the levels have to be locked by hand
  // the first time.
  controls_.unlockLevels(false);
  new EnterMovesFocus(this);
  pageList_->setCurrentRow(0);
}

QWidget* TForm4::generalPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout;
  const std::pair<const char*, const char*> identity[] = {
      {"Primaria", "PrimariaLab"}, {"Localitatea", "LocalitateaLab"}, {"C.U.I.", "CUILab"},
      {"Judetul", "JudetulLab"},   {"Primar", "PrimarLab"},           {"Contabil", "ContabilLab"}};
  for (auto [caption, name] : identity)
    form->addRow(QString::fromLatin1(caption), controls_.edit(QString::fromLatin1(name)));
  // These boxes and the panels below get no parent here: `page` adopts them when their layouts are
  // added to its own.
  preview_ = new QCheckBox(QStringLiteral("Arata chitanta inainte de listare"));
  preview_->setObjectName("PreviewCheck");
  reduction_ = new QCheckBox(QStringLiteral("Acorda bonificatie pentru sume sub 50 ron"));
  reduction_->setObjectName("Bonif50Check");
  users_ = new UsersPanel(db_, messages_);

  auto* later = new QHBoxLayout;
  addButton(later, this, QStringLiteral("Coduri clasificare"), "CoduriButton",
            [this] { TFClasificare(db_, settings_, messages_, this).exec(); });
  later->addStretch();
  // The callback reads endProgram_ when it runs, not now: setPaths() fills it in after the
  // constructor. reject() comes first, so the window is closed and its values reloaded before the
  // program ends.
  paths_ = new WorkstationPathsPanel(messages_, [this] {
    reject();
    if (endProgram_) endProgram_();
  });
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(pageHeading(QStringLiteral("Date generale"), page));
  layout->addLayout(form);
  layout->addWidget(preview_);
  layout->addWidget(reduction_);
  layout->addWidget(users_, 1);
  layout->addLayout(later);
  layout->addWidget(paths_);
  return page;
}

QWidget* TForm4::zonesPage() {
  auto* page = new QWidget;
  auto* defaults = new QFormLayout;
  QComboBox* zone = controls_.choice("ComboBox2");
  QComboBox* rank = controls_.choice("ComboBox3");
  // The panel calls this whenever it needs a blank locality, so the new one takes the zone and
  // rank chosen in the two lists at that moment, saved or not. Its ID stays 0.
  localities_ = new LocalitiesPanel(db_, settings_, messages_, [zone, rank] {
    return admin::Locality{0, QString(), zone->currentText(), rank->currentText()};
  });
  defaults->addRow(QStringLiteral("Zona implicita"), zone);
  defaults->addRow(QStringLiteral("Rangul implicit"), rank);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(pageHeading(QStringLiteral("Definirea zonelor"), page));
  layout->addWidget(localities_, 1);
  layout->addLayout(defaults);
  return page;
}

void TForm4::setPaths(bool connected, const QString& dataDirectory, FileChooser* chooser,
                      std::function<void()> endProgram) {
  paths_->setPaths(connected, dataDirectory, chooser);
  endProgram_ = std::move(endProgram);
}

// The two check boxes are not part of controls_, so they are copied by hand here and again in
// saveAndClose(); another setting kept outside controls_ needs both places.
void TForm4::showValues() {
  controls_.show(values_);
  preview_->setChecked(values_.previewReceipt);
  reduction_->setChecked(values_.reductionUnder50);
  paths_->showPaths();
}

int TForm4::open(LoggedInUser& me, const QString& userFile) {
  me_ = &me;
  userFile_ = userFile;
  // The user list must exist before exec(), which reloads the users panel; when it cannot be made,
  // the window does not open.
  if (!showingErrors(messages_, [&] { listedUsers_ = admin::buildUserList(db_, settings_, userFile, me); }))
    return Rejected;
  users_->setManaging(true);
  int result = exec();
  users_->setManaging(false);
  // An error while dropping the list is shown, but the result of the window is still returned.
  showingErrors(messages_, [&] { admin::dropUserList(db_); });
  me_ = nullptr;
  return result;
}

int TForm4::exec() {
  showingErrors(messages_, [&] {
    localities_->reload();
    users_->reload();
  });
  showValues();
  // Unchecking the box locks the levels again through its toggled signal, so an unlock does not
  // last from one showing to the next.
  findChild<QCheckBox*>("UnlockLevels")->setChecked(false);
  pageList_->setCurrentRow(0);
  return QDialog::exec();
}

void TForm4::done(int result) {
  // Whatever way the window closes, it shows the stored values next time: unsaved changes are gone.
  showingErrors(messages_, [&] { values_.load(db_, settings_); });
  // An error in the reload above is only shown, and the window closes all the same.
  QDialog::done(result);
}

void TForm4::saveAndClose() {
  // The values change in memory before anything is written. If the writing fails, the window stays
  // open with what was typed, and giving up then restores them through done().
  controls_.store(values_);
  values_.previewReceipt = preview_->isChecked();
  values_.reductionUnder50 = reduction_->isChecked();
  if (!showingErrors(messages_, [&] {
        // Before any open() me_ is null and there is no user list to write. The user file goes
        // first: an error there leaves the values unsaved.
        if (me_) admin::writeUserFile(db_, settings_, userFile_, *me_, listedUsers_);
        values_.save(db_, settings_);
      }))
    return;
  // accept() runs done(), so whoever receives saved() finds the values already reloaded from the
  // store.
  accept();
  emit saved();
}

}  // namespace ardeva
