#include "admin/ui/administrator_window.h"

#include "admin/administrator_settings.h"
#include "admin/localities.h"
#include "admin/ui/classification_window.h"
#include "admin/ui/locality_dialog.h"
#include "admin/ui/user_dialog.h"
#include "admin/users.h"
#include "admin/backup.h"
#include "core/edition.h"
#include "core/messages.h"
#include "platform/registry.h"
#include "core/ui/file_chooser.h"
#include "store/database.h"
#include "core/ui/combo_helpers.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ardeva {

namespace {

const QStringList kZoneColumns = {"Zona A", "Zona B", "Zona C", "Zona D"};
const QStringList kRankColumns = {"Rang 0", "Rang I", "Rang II", "Rang III", "Rang IV", "Rang V"};
constexpr const char* kHeading = "TAXE - Valori fixate";

QLabel* heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setStyleSheet("font: bold 13px 'Arial'; color: #365F9C;");
  return label;
}

// A page that scrolls when the screen is small.
QWidget* scrolled(QWidget* content) {
  auto* area = new QScrollArea;
  area->setWidget(content);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  return area;
}

}  // namespace

TForm4::TForm4(store::Database& db, SettingsFile& settings, admin::AdministratorSettings& values, Messages& messages,
               QWidget* parent)
    : QDialog(parent), db_(db), settings_(settings), values_(values), messages_(messages) {
  setObjectName("TForm4");
  setWindowTitle(QStringLiteral("Administrator program"));
  resize(980, 640);

  pageList_ = new QListWidget(this);
  pageList_->setObjectName("PageList");
  pageList_->setFixedWidth(230);
  const char* entries[] = {"   - general",        "   - definirea zonelor",     kHeading,
                           "   - teren extravilan", "   - cladiri",               "   - cladiri anexe",
                           "   - teren intravilan", "   - mijloace de transport", "   - pasune",
                           "   - alte taxe",        "   - mijloace transp. peste 12 tone",
                           "   - combinatii auto peste 12 tone", "   - mijloace de transport pe apa"};
  for (const char* entry : entries) pageList_->addItem(QString::fromLatin1(entry));
  QListWidgetItem* headingItem = pageList_->item(2);
  headingItem->setFlags(Qt::NoItemFlags);
  QFont bold = headingItem->font();
  bold.setBold(true);
  headingItem->setFont(bold);

  pages_ = new QStackedWidget(this);
  pages_->setObjectName("Pages");
  pages_->addWidget(generalPage());
  pages_->addWidget(zonesPage());
  pages_->addWidget(extravilanPage());
  pages_->addWidget(buildingsPage("Cladiri", "IC", "IC2", "NumericEdit1", "ICRED", true));
  pages_->addWidget(buildingsPage("Cladiri anexe", "IA1", "IA2", "NumericEdit2", "IARED", false));
  pages_->addWidget(intravilanPage());
  pages_->addWidget(transportPage());
  pages_->addWidget(listPage("Taxa / cap animal",
                             {"Bovine si cabaline adulte", "Tineret bovine si cabaline", "Ovine si caprine adulte",
                              "Tineret ovine si caprine"},
                             {"PAS1", "PAS2", "PAS3", "PAS4"}));
  pages_->addWidget(listPage("Alte taxe",
                             {"Taxa pentru concesionari ( lei / mp )", "Iluminat ( lei / u.m.)",
                              "Apa potabila ( lei / u.m.)", "Taxa PSI", "Taxa pentru paza", "Taxa pe vehicule lente"},
                             {"Alte1", "Alte2", "Alte3", "Alte4", "Alte5", "Alte6"}));
  pages_->addWidget(heavyVehiclesPage(
      "FR12", "Mijloace de transport marfa peste 12 tone - impozit lei / vehicul",
      {"2 axe: peste 12 t, pana la 13 t", "2 axe: 13 - 14 t", "2 axe: 14 - 15 t", "2 axe: peste 15 t",
       "3 axe: 15 - 17 t", "3 axe: 17 - 19 t", "3 axe: 19 - 21 t", "3 axe: 21 - 23 t", "3 axe: 23 - 25 t",
       "3 axe: peste 25 t", "4 axe: 23 - 25 t", "4 axe: 25 - 27 t", "4 axe: 27 - 29 t", "4 axe: 29 - 31 t",
       "4 axe: peste 31 t"},
      "G", "Axe motoare"));
  pages_->addWidget(heavyVehiclesPage(
      "FRCOMB", "Combinatii auto peste 12 tone - impozit lei / combinatie",
      {"2+1 axe: 12 - 14 t", "2+1 axe: 14 - 16 t", "2+1 axe: 16 - 18 t", "2+1 axe: 18 - 20 t", "2+1 axe: 20 - 22 t",
       "2+1 axe: 22 - 23 t", "2+1 axe: 23 - 25 t", "2+1 axe: peste 25 t", "2+2 axe: 23 - 25 t", "2+2 axe: 25 - 26 t",
       "2+2 axe: 26 - 28 t", "2+2 axe: 28 - 29 t", "2+2 axe: 29 - 31 t", "2+2 axe: 31 - 33 t", "2+2 axe: 33 - 36 t",
       "2+2 axe: peste 36 t", "2+3 axe: 36 - 38 t", "2+3 axe: peste 38 t", "3+2 axe: 36 - 38 t", "3+2 axe: 38 - 40 t",
       "3+2 axe: peste 40 t", "3+3 axe: 36 - 38 t", "3+3 axe: 38 - 40 t", "3+3 axe: peste 40 t"},
      "GC", "Axa motoare"));
  pages_->addWidget(listPage(
      "Mijloace de transport pe apa - impozit lei",
      {"Barci fara motor, pentru uz personal, si scutere de apa", "Barci fara motor, pentru alte scopuri",
       "Barci cu motor", "Nave de sport si agrement", "Scutere de apa", "Remorchere si impingatoare pana la 500 CP",
       "Remorchere si impingatoare 500 - 2000 CP", "Remorchere si impingatoare 2000 - 4000 CP",
       "Remorchere si impingatoare peste 4000 CP", "Vapoare - pentru fiecare 1000 tdw sau fractiune",
       "Ceamuri, slepuri si barje pana la 1500 t", "Ceamuri, slepuri si barje 1500 - 3000 t",
       "Ceamuri, slepuri si barje peste 3000 t"},
      [] {
        QStringList names;
        for (int i = 1; i <= 13; ++i) names << QStringLiteral("APA%1").arg(i);
        return names;
      }()));

  connect(pageList_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) pages_->setCurrentIndex(row > 2 ? row - 1 : row);
  });

  auto* unlock = new QCheckBox(QStringLiteral("Modificare valori din lege"), this);
  unlock->setObjectName("UnlockLevels");
  connect(unlock, &QCheckBox::toggled, this, &TForm4::unlockLevels);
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

  unlockLevels(false);
  new EnterMovesFocus(this);
  pageList_->setCurrentRow(0);
}

QLineEdit* TForm4::edit(const QString& name) {
  const SettingDefinition* d = findSetting(name);
  auto* e = new QLineEdit;
  e->setObjectName(name);
  e->setMaxLength(40);
  if (d && d->kind == SettingDefinition::Kind::Number) {
    acceptNumbersOnly(e);
    e->setMaximumWidth(110);
  }
  edits_.insert(name, e);
  return e;
}

QComboBox* TForm4::choice(const QString& name) {
  auto* c = new QComboBox;
  c->setObjectName(name);
  c->addItems(findSetting(name)->choices);
  choices_.insert(name, c);
  return c;
}

QWidget* TForm4::explanationButton() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  addButton(layout, this, QStringLiteral("Explicatii"), "ExplicatiiButton", [this] {
    messages_.inform(QStringLiteral("Explicatii"),
                     QStringLiteral("Nivelul impozitelor se calculeaza inmultind valoarea din lege\r\n"
                                    "cu coeficientul stabilit de consiliul local si cu\r\n"
                                    "coeficientii de zona si rang."));
  });
  layout->addStretch();
  return row;
}

QWidget* TForm4::generalPage() {
  auto* page = new QWidget;
  auto* form = new QFormLayout;
  const std::pair<const char*, const char*> identity[] = {{"Primaria", "PrimariaLab"}, {"Localitatea", "LocalitateaLab"},
                                                          {"C.U.I.", "CUILab"},        {"Judetul", "JudetulLab"},
                                                          {"Primar", "PrimarLab"},     {"Contabil", "ContabilLab"}};
  for (auto [caption, name] : identity) form->addRow(QString::fromLatin1(caption), edit(QString::fromLatin1(name)));
  preview_ = new QCheckBox(QStringLiteral("Arata chitanta inainte de listare"));
  preview_->setObjectName("PreviewCheck");
  reduction_ = new QCheckBox(QStringLiteral("Acorda bonificatie pentru sume sub 50 ron"));
  reduction_->setObjectName("Bonif50Check");
  auto* usersBox = new QGroupBox(QStringLiteral("Gestiune utilizatori"));
  users_ = listGrid(usersBox, "UserGrid", {"Numele", "Rangul", "Legitim.", "Chit.seria", "Chit.nr."});
  auto* userButtons = new QHBoxLayout;
  addButton(userButtons, this, QStringLiteral("Adaugare"), "AddUserButton", [this] { addUser(); });
  addButton(userButtons, this, QStringLiteral("Modificare"), "EditUserButton", [this] { editUser(); });
  addButton(userButtons, this, QStringLiteral("Stergere"), "DeleteUserButton", [this] { deleteUser(); });
  userButtons->addStretch();
  auto* usersLayout = new QVBoxLayout(usersBox);
  usersLayout->addWidget(users_);
  usersLayout->addLayout(userButtons);

  auto* later = new QHBoxLayout;
  addButton(later, this, QStringLiteral("Coduri clasificare"), "CoduriButton",
            [this] { TFClasificare(db_, settings_, messages_, this).exec(); });
  later->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(heading(QStringLiteral("Date generale"), page));
  layout->addLayout(form);
  layout->addWidget(preview_);
  layout->addWidget(reduction_);
  layout->addWidget(usersBox, 1);
  layout->addLayout(later);
  layout->addWidget(pathRow("Cale Server :", serverPath_, "ServerPathLabel", "ChangeServerButton", "Modificare cale server.",
                            &TForm4::changeServer, "RemoveServerButton", "Stergere cale server. Lucru local.",
                            &TForm4::removeServer));
  layout->addWidget(pathRow("Cale Salvari :", backupPath_, "BackupPathLabel", "ChangeBackupButton",
                            "Modificare cale salvari automate.", &TForm4::changeBackupFolder, "RemoveBackupButton",
                            "Stergere cale salvari automate.", &TForm4::removeBackupFolder));
  return page;
}

QWidget* TForm4::pathRow(const QString& caption, QLabel*& label, const char* name, const char* change,
                         const char* changeHint, void (TForm4::*changeAction)(), const char* remove,
                         const char* removeHint, void (TForm4::*removeAction)()) {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(caption, row));
  label = new QLabel(QStringLiteral("-"), row);
  label->setObjectName(QString::fromLatin1(name));
  label->setStyleSheet("font-weight: bold;");
  layout->addWidget(label, 1);
  const std::tuple<const char*, const char*, const char*, void (TForm4::*)()> buttons[] = {
      {"...", change, changeHint, changeAction}, {"X", remove, removeHint, removeAction}};
  for (auto [text, buttonName, hint, action] : buttons) {
    auto* b = new QPushButton(QString::fromLatin1(text), row);
    b->setObjectName(QString::fromLatin1(buttonName));
    b->setToolTip(QString::fromLatin1(hint));
    b->setFixedWidth(32);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, action);
    layout->addWidget(b);
  }
  return row;
}

void TForm4::setPaths(bool connected, const QString& dataDirectory, FileChooser* chooser,
                      std::function<void()> endProgram) {
  connected_ = connected;
  dataDirectory_ = dataDirectory;
  chooser_ = chooser;
  endProgram_ = std::move(endProgram);
}

void TForm4::changeServer() {
  if (!chooser_) return;
  QString path = chooser_->folder(this, QStringLiteral("Indicati baza de date din retea"));
  if (path.isEmpty()) return;
  if (!admin::missingServerTable(path).isEmpty()) {
    messages_.show(QStringLiteral("Conectare server"),
                   QStringLiteral("Baza de date %1\r\nNU este accesibila!\r\nVerificati conexiunea si reporniti programul!")
                       .arg(path),
                   MessageKind::Error, button::Ok);
    return;
  }
  if (!showingErrors(messages_, [&] { platform::Registry(edition::kRegistryKey).write("SERVER", path); })) return;
  serverPath_->setText(path);
  messages_.inform(QStringLiteral("Conectat la server"),
                   QStringLiteral("Conectarea la server a reusit!\r\nPorniti programul din nou !"));
  reject();
  if (endProgram_) endProgram_();
}

void TForm4::removeServer() {
  if (serverPath_->text().size() < 7) return problemHint(serverPath_, QStringLiteral("Nu aveti ce sterge."));
  if (!messages_.confirm(QStringLiteral("Stergere cale server"), QStringLiteral("Doriti sa va deconectati de la server?")))
    return;
  if (!showingErrors(messages_, [&] { platform::Registry(edition::kRegistryKey).write("SERVER", QString()); })) return;
  serverPath_->setText(QStringLiteral("  -"));
  messages_.inform(QStringLiteral("Deconectat de la server"),
                   QStringLiteral("Sunteti deconectat de la server!\r\nPorniti programul din nou !"));
  reject();
  if (endProgram_) endProgram_();
}

void TForm4::changeBackupFolder() {
  if (connected_) {
    messages_.show(QStringLiteral("Salvare Automata"), QStringLiteral("Numai Serverul poate salva automat!"),
                   MessageKind::Error, button::Ok);
    return;
  }
  if (!chooser_) return;
  QString path = chooser_->folder(this, QStringLiteral("Indicati calea salvarilor automate"));
  if (path.isEmpty()) return;
  if (!admin::canWriteIn(path)) {
    messages_.show(QStringLiteral("Stabilire cale salvari"),
                   QStringLiteral("Nu pot scrie in %1 !\r\nAlegeti alta cale, unde sa pot scrie!").arg(path),
                   MessageKind::Error, button::Ok);
    return;
  }
  if (!showingErrors(messages_, [&] { platform::Registry(edition::kRegistryKey).write("CALESALVARI", path); })) return;
  backupPath_->setText(path);
  messages_.inform(QStringLiteral("Salvari automate"),
                   QStringLiteral("Calea pentru Salvari Automate este acum\r\n%1.").arg(path));
}

void TForm4::removeBackupFolder() {
  if (backupPath_->text().trimmed().size() < 2) return problemHint(backupPath_, QStringLiteral("Nu aveti ce sterge."));
  if (!messages_.confirm(QStringLiteral("Stergere cale salvari"), QStringLiteral("Doriti sa dezactivati salvarea automata?")))
    return;
  if (!showingErrors(messages_, [&] { platform::Registry(edition::kRegistryKey).write("CALESALVARI", QString()); })) return;
  backupPath_->setText(QStringLiteral("-"));
  messages_.inform(QStringLiteral("Salvare Automata"), QStringLiteral("Salvarea automata a fost dezactivata!"));
}

QWidget* TForm4::zonesPage() {
  auto* page = new QWidget;
  localities_ = listGrid(page, "ZoneGrid", {"Localitatea", "Zona", "Rangul"});
  auto* buttons = new QHBoxLayout;
  addButton(buttons, this, QStringLiteral("Adauga"), "AddZoneButton", [this] { addLocality(); });
  addButton(buttons, this, QStringLiteral("Modifica"), "EditZoneButton", [this] { editLocality(); });
  addButton(buttons, this, QStringLiteral("Sterge"), "DeleteZoneButton", [this] { deleteLocality(); });
  buttons->addStretch();
  auto* defaults = new QFormLayout;
  defaults->addRow(QStringLiteral("Zona implicita"), choice("ComboBox2"));
  defaults->addRow(QStringLiteral("Rangul implicit"), choice("ComboBox3"));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(heading(QStringLiteral("Definirea zonelor"), page));
  layout->addWidget(localities_, 1);
  layout->addLayout(buttons);
  layout->addLayout(defaults);
  return page;
}

// A table of edits under its caption: a row per category, a column per zone or rank.
static QWidget* levelGrid(const QString& title, const QStringList& rows, const QStringList& columns,
                          const std::function<QLineEdit*(int, int)>& editAt) {
  auto* box = new QWidget;
  auto* outer = new QVBoxLayout(box);
  outer->setContentsMargins(0, 6, 0, 6);
  if (!title.isEmpty()) {
    auto* caption = new QLabel(title);
    caption->setWordWrap(true);
    caption->setStyleSheet("font-weight: bold;");
    outer->addWidget(caption);
  }
  auto* frame = new QFrame;
  frame->setFrameShape(QFrame::StyledPanel);
  outer->addWidget(frame);
  auto* grid = new QGridLayout(frame);
  for (int c = 0; c < columns.size(); ++c) grid->addWidget(new QLabel(columns[c]), 0, c + 1, Qt::AlignCenter);
  for (int r = 0; r < rows.size(); ++r) {
    grid->addWidget(new QLabel(rows[r]), r + 1, 0);
    for (int c = 0; c < columns.size(); ++c) grid->addWidget(editAt(r, c), r + 1, c + 1);
  }
  grid->setColumnStretch(0, 1);
  return box;
}

static QHBoxLayout* labelled(const QString& caption, QWidget* field) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(caption), 1);
  row->addWidget(field);
  return row;
}

QWidget* TForm4::extravilanPage() {
  auto* page = new QWidget;
  QStringList categories = {"Teren arabil",
                            "Pasuni - fanete",
                            "Vie pe rod",
                            "Vie pana la intrarea pe rod",
                            "Livada pe rod",
                            "Livada pana la intrarea pe rod",
                            "Fond forestier sau alt teren cu vegetatie forestiera",
                            "Teren de constructii",
                            "Teren neproductiv",
                            "Teren cu apa, fara amenajari piscicole",
                            "Teren cu amenajari piscicole"};
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(heading(QStringLiteral("Teren extravilan"), page));
  layout->addWidget(levelGrid(QStringLiteral("Nivel impozit pe zone - lei / ha"), categories, kZoneColumns, [&](int r, int c) {
    return edit(QStringLiteral("EC%1Z%2").arg(r + 1).arg(QChar(u'A' + c)));
  }));
  layout->addLayout(labelled(QStringLiteral("Reducere la plata integrala in avans %"), edit("ERED")));
  layout->addWidget(explanationButton(), 0, Qt::AlignLeft);
  layout->addStretch();
  return scrolled(page);
}

QWidget* TForm4::buildingsPage(const QString& title, const QString& first, const QString& second,
                               const QString& valueRate, const QString& reduction, bool withUnevaluated) {
  auto* page = new QWidget;
  QStringList zones = {"Zona A", "Zona B", "Zona C", "Zona D"};
  auto grid = [&](const QString& caption, const QString& prefix) {
    return levelGrid(caption, zones, kRankColumns, [&, prefix](int r, int c) {
      return edit(prefix + QStringLiteral("Z%1R%2").arg(QChar(u'A' + r)).arg(c));
    });
  };
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(heading(title, page));
  layout->addWidget(grid(QStringLiteral("Nivelul valorii impozabile la cladiri fara utilitati - lei / mp: beton armat, "
                                        "caramida arsa sau materiale tratate termic si/sau chimic"),
                         first));
  layout->addWidget(grid(QStringLiteral("Nivelul valorii impozabile la cladiri fara utilitati - lei / mp: lemn, piatra "
                                        "naturala, caramida nearsa sau alte materiale netratate"),
                         second));
  layout->addLayout(labelled(QStringLiteral("Cota de impozitare pe valoare la Persoanele Juridice %"), edit(valueRate)));
  if (withUnevaluated)
    layout->addLayout(labelled(QStringLiteral("Cota impozitare pers.juridice, cladiri neevaluate de 3 ani %"), edit("CoefPJ3")));
  layout->addLayout(labelled(QStringLiteral("Reducere la plata integrala in avans %"), edit(reduction)));
  layout->addWidget(explanationButton(), 0, Qt::AlignLeft);
  layout->addStretch();
  return scrolled(page);
}

QWidget* TForm4::intravilanPage() {
  auto* page = new QWidget;
  QStringList zones = {"Zona A", "Zona B", "Zona C", "Zona D", "Zona E"};
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(heading(QStringLiteral("Teren intravilan"), page));
  layout->addWidget(levelGrid(QStringLiteral("Curti - constructii ( lei / mp )"), {"Curti - constructii"}, zones,
                              [&](int, int c) { return edit(QStringLiteral("ICC") + QChar(u'A' + c)); }));
  layout->addWidget(levelGrid(QStringLiteral("Alte categorii de folosinta ( lei / ha )"),
                              {"Teren arabil", "Pasune", "Faneata", "Vie", "Livada", "Neproductiv", "Padure",
                               "Teren cu ape"},
                              zones, [&](int r, int c) { return edit(QStringLiteral("IA%1%2").arg(r + 1).arg(c + 1)); }));
  layout->addLayout(labelled(QStringLiteral("Reducere la plata integrala in avans %"), edit("IIRED")));
  layout->addWidget(explanationButton(), 0, Qt::AlignLeft);
  layout->addStretch();
  return scrolled(page);
}

QWidget* TForm4::transportPage() {
  QStringList captions = {"pana la 200 cmc", "201 - 400 cmc", "401 - 600 cmc", "601 - 800 cmc", "801 - 1000 cmc",
                          "1001 - 1200 cmc"};
  for (int from = 1201; from < 3000; from += 200) captions << QStringLiteral("%1 - %2 cmc").arg(from).arg(from + 199);
  captions << "peste 3000 cmc";
  for (QString& c : captions) c = QStringLiteral("Autoturisme si motociclete ") + c;
  captions << "Alte vehicule pana la 12 tone si autoturisme de teren din productie interna - impozit lei/200cmc"
           << "Autobuze, autocare, microbuze - impozit lei/200cmc" << "Tractoare inmatriculate - impozit lei/200cmc"
           << "Remorci, semiremorci, rulote pana la 1 t" << "Remorci, semiremorci, rulote 1 - 3 t"
           << "Remorci, semiremorci, rulote 3 - 5 t" << "Remorci, semiremorci, rulote peste 5 t"
           << "Reducere la plata integrala in avans %";
  QStringList names;
  for (int band : {23, 22, 21, 20, 19, 18, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
    names << QStringLiteral("AUTO%1").arg(band);
  names << "NumericEdit3";
  return listPage(QStringLiteral("Mijloace de transport"), captions, names);
}

QWidget* TForm4::listPage(const QString& title, const QStringList& captions, const QStringList& names) {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(heading(title, page));
  for (qsizetype i = 0; i < names.size(); ++i) layout->addLayout(labelled(captions[i], edit(names[i])));
  layout->addStretch();
  return scrolled(page);
}

QWidget* TForm4::heavyVehiclesPage(const QString& owner, const QString& title, const QStringList& rows,
                                   const QString& prefix, const QString& driving) {
  auto* frame = new QWidget;
  frame->setObjectName(owner);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(heading(title, frame));
  layout->addWidget(levelGrid(QString(), rows,
                              {driving + " cu suspensie pneumatica", driving + " cu alte sisteme de suspensie"},
                              [&](int r, int c) { return edit(prefix + QString::number(r + 1) + (c == 0 ? "A" : "B")); }));
  layout->addStretch();
  return scrolled(frame);
}

void TForm4::unlockLevels(bool unlocked) {
  for (auto it = edits_.constBegin(); it != edits_.constEnd(); ++it) {
    const SettingDefinition* d = findSetting(it.key());
    it.value()->setReadOnly(d->legalLevel && !unlocked);
  }
}

void TForm4::showValues() {
  for (auto it = edits_.constBegin(); it != edits_.constEnd(); ++it) it.value()->setText(values_.text(it.key()));
  for (auto it = choices_.constBegin(); it != choices_.constEnd(); ++it) selectItem(it.value(), values_.text(it.key()));
  preview_->setChecked(values_.previewReceipt);
  reduction_->setChecked(values_.reductionUnder50);
  serverPath_->setText(connected_ ? dataDirectory_ : QStringLiteral(" -   "));
  QString backups = platform::Registry(edition::kRegistryKey).read(QStringLiteral("CALESALVARI"));
  backupPath_->setText(backups.isEmpty() ? QStringLiteral("-") : backups);
}

int TForm4::open(LoggedInUser& me, const QString& userFile) {
  me_ = &me;
  userFile_ = userFile;
  if (!showingErrors(messages_, [&] { listedUsers_ = admin::buildUserList(db_, settings_, userFile, me); }))
    return Rejected;
  int result = exec();
  showingErrors(messages_, [&] { admin::dropUserList(db_); });
  me_ = nullptr;
  return result;
}

int TForm4::exec() {
  showingErrors(messages_, [&] {
    reloadLocalities();
    reloadUsers();
  });
  showValues();
  findChild<QCheckBox*>("UnlockLevels")->setChecked(false);
  pageList_->setCurrentRow(0);
  return QDialog::exec();
}

void TForm4::done(int result) {
  // Whatever way the window closes, it shows the stored values next time: unsaved changes are gone.
  showingErrors(messages_, [&] { values_.load(db_, settings_); });
  QDialog::done(result);
}

void TForm4::saveAndClose() {
  for (auto it = edits_.constBegin(); it != edits_.constEnd(); ++it) values_.setText(it.key(), it.value()->text());
  for (auto it = choices_.constBegin(); it != choices_.constEnd(); ++it)
    values_.setText(it.key(), it.value()->currentText());
  values_.previewReceipt = preview_->isChecked();
  values_.reductionUnder50 = reduction_->isChecked();
  if (!showingErrors(messages_, [&] {
        if (me_) admin::writeUserFile(db_, settings_, userFile_, *me_, listedUsers_);
        values_.save(db_, settings_);
      }))
    return;
  accept();
  emit saved();
}

void TForm4::reloadLocalities(qint64 current) {
  store::ResultSet rows = db_.query("SELECT ID, LOCALIT, ZONA, RANG FROM DefZone ORDER BY LOCALIT");
  localities_->setRowCount(rows.recordCount());
  int currentRow = rows.isEmpty() ? -1 : 0;
  for (int r = 0; !rows.eof(); rows.next(), ++r) {
    const QString texts[] = {rows.text("LOCALIT"), rows.text("ZONA"), rows.text("RANG")};
    for (int c = 0; c < 3; ++c) localities_->setItem(r, c, new QTableWidgetItem(texts[c]));
    localities_->item(r, 0)->setData(Qt::UserRole, rows.integer("ID"));
    if (rows.integer("ID") == current) currentRow = r;
  }
  localities_->setCurrentCell(currentRow, 0);
}

void TForm4::addLocality() {
  admin::Locality blank{0, QString(), choices_["ComboBox2"]->currentText(), choices_["ComboBox3"]->currentText()};
  TAddZonaF dialog(db_, messages_, blank, std::nullopt, this);
  if (dialog.exec() != QDialog::Accepted) return;
  showingErrors(messages_, [&] { reloadLocalities(admin::addLocality(db_, settings_, dialog.locality())); });
}

void TForm4::editLocality() {
  int row = localities_->currentRow();
  if (row < 0) return problemHint(findChild<QPushButton*>("EditZoneButton"), QStringLiteral("Nu aveti ce modifica!"));
  qint64 id = localities_->item(row, 0)->data(Qt::UserRole).toLongLong();
  admin::Locality current{id, localities_->item(row, 0)->text(), localities_->item(row, 1)->text(),
                          localities_->item(row, 2)->text()};
  TAddZonaF dialog(db_, messages_, current, id, this);
  if (dialog.exec() != QDialog::Accepted) return;
  showingErrors(messages_, [&] {
    admin::updateLocality(db_, dialog.locality());
    reloadLocalities(id);
  });
}

void TForm4::deleteLocality() {
  int row = localities_->currentRow();
  if (row < 0) return problemHint(findChild<QPushButton*>("DeleteZoneButton"), QStringLiteral("Nu aveti ce sterge!"));
  if (!messages_.confirm(QStringLiteral("Stergere localitate"),
                         QStringLiteral("Sunteti sigur ca vreti sa stergeti localitatea?")))
    return;
  qint64 id = localities_->item(row, 0)->data(Qt::UserRole).toLongLong();
  int next = row + 1 < localities_->rowCount() ? row + 1 : row - 1;
  qint64 nextId = next >= 0 ? localities_->item(next, 0)->data(Qt::UserRole).toLongLong() : -1;
  showingErrors(messages_, [&] {
    admin::deleteLocality(db_, id);
    reloadLocalities(nextId);
  });
}

void TForm4::reloadUsers(const QString& current) {
  users_->setRowCount(0);
  if (!db_.hasTable(admin::kUserList)) return;
  store::ResultSet rows = db_.query("SELECT NUME, GRAD, LEGIT, SERIA, NR FROM u ORDER BY NUME");
  users_->setRowCount(rows.recordCount());
  int currentRow = rows.isEmpty() ? -1 : 0;
  for (int r = 0; !rows.eof(); rows.next(), ++r) {
    const QString texts[] = {rows.text("NUME"), rows.text("GRAD"), rows.text("LEGIT"), rows.text("SERIA"),
                             rows.text("NR")};
    for (int c = 0; c < 5; ++c) users_->setItem(r, c, new QTableWidgetItem(texts[c]));
    if (texts[0] == current) currentRow = r;
  }
  users_->setCurrentCell(currentRow, 0);
}

void TForm4::addUser() {
  if (!me_) return;
  TFAddUser dialog(db_, messages_, {}, this);
  if (dialog.exec() != QDialog::Accepted) return;
  showingErrors(messages_, [&] {
    admin::addUser(db_, dialog.entry(), dialog.password());
    reloadUsers(dialog.entry().name);
  });
}

void TForm4::editUser() {
  int row = users_->currentRow();
  if (row < 0) return problemHint(users_, QStringLiteral("Nu aveti ce modifica!"));
  QString name = users_->item(row, 0)->text();
  if (name == rankText(rank::Administrator))
    return problemHint(users_, QStringLiteral("Acest utilizator nu poate fi modificat!"));
  admin::UserEntry current{name, users_->item(row, 1)->text(), users_->item(row, 2)->text(), users_->item(row, 3)->text(),
                           users_->item(row, 4)->text()};
  TFAddUser dialog(db_, messages_, current, this);
  if (dialog.exec() != QDialog::Accepted) return;
  showingErrors(messages_, [&] {
    admin::updateUser(db_, dialog.entry());
    reloadUsers(name);
  });
}

void TForm4::deleteUser() {
  int row = users_->currentRow();
  if (row < 0) return problemHint(users_, QStringLiteral("Nu prea mai aveti ce sterge..."));
  QString name = users_->item(row, 0)->text();
  if (!messages_.confirm(QStringLiteral("Stergere utilizator"), QStringLiteral("Chiar il stergem pe %1?").arg(name),
                         MessageKind::Warning))
    return;
  showingErrors(messages_, [&] {
    admin::deleteUser(db_, name);
    reloadUsers();
  });
}

}  // namespace ardeva
