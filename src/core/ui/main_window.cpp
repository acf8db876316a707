/*
 * Runs the program's main band across the top of the screen, which shows either the login panel or
 * the menu panel. A successful start() stores the user and swaps the panels; logOut() swaps them
 * back. The work behind the buttons and menu entries is registered through setAction() under a
 * caption or path and looked up at each click, with its errors shown through showingErrors. What
 * can be used depends on two things together: whether an action is registered and, for some
 * entries, the user's rank.
 */
#include "core/ui/main_window.h"

#include "core/clock.h"
#include "core/edition.h"
#include "core/messages.h"
#include "core/settings_file.h"
#include "core/text_rules.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"
#include "core/ui/upper_case.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

namespace ardeva {

namespace {

const QString kStatus = QStringLiteral("ESC - Iesire din program");

// The entries only an administrator may use.
const QStringList kAdministratorEntries = {"Preluare date din Reg.Agricol", "Verificare baze"};

}  // namespace

TForm3::TForm3(Messages& messages, QWidget* parent) : QMainWindow(parent), messages_(messages) {
  setObjectName("TForm3");
  auto* band = new QWidget(this);
  auto* layout = new QHBoxLayout(band);
  menuPanel_ = menuPanel();
  loginPanel_ = loginPanel();
  layout->addWidget(menuPanel_);
  layout->addStretch();
  layout->addWidget(loginPanel_);
  date_ = new QLabel(band);
  date_->setObjectName("DateLabel");
  date_->setStyleSheet("font: bold 14px 'Arial';");
  layout->addWidget(date_);
  setCentralWidget(band);
  status_ = new QLabel(kStatus, this);
  status_->setObjectName("StatusLabel");
  statusBar()->addWidget(status_);
  statusBar()->setSizeGripEnabled(false);
  setFixedHeight(100);
  // Has to come last: it hides and shows the two panels and uses the password edit, all created
  // above.
  logOut();
}

void TForm3::setDataDirectory(const QString& directory, bool onServer) {
  status_->setText(onServer ? kStatus + QStringLiteral("    |    Datele sunt pe server: ") +
                                  QDir::toNativeSeparators(directory)
                            : kStatus);
}

QWidget* TForm3::loginPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("LoginPanel");
  name_ = new QLineEdit(QStringLiteral("ADMIN"), panel);
  name_->setObjectName("NumeEdit");
  makeUpperCase(name_, 32);
  password_ = new QLineEdit(panel);
  password_->setObjectName("ParolaEdit");
  password_->setEchoMode(QLineEdit::Password);
  makeUpperCase(password_, 32);
  auto* start = new QPushButton(QStringLiteral("START"), panel);
  start->setObjectName("StartButton");
  connect(start, &QPushButton::clicked, this, &TForm3::start);
  // ENTER in the name goes on to the password, and ENTER there clicks START, so a login needs no
  // mouse.
  connect(name_, &QLineEdit::returnPressed, password_, [this] { password_->setFocus(); });
  connect(password_, &QLineEdit::returnPressed, start, &QPushButton::click);
  auto* layout = new QHBoxLayout(panel);
  layout->addWidget(new QLabel(QStringLiteral("Numele"), panel));
  layout->addWidget(name_);
  layout->addWidget(new QLabel(QStringLiteral("Parola"), panel));
  layout->addWidget(password_);
  layout->addWidget(start);
  return panel;
}

QWidget* TForm3::menuPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("MenuPanel");
  auto* layout = new QHBoxLayout(panel);
  utilities_ = utilitiesMenu();
  lists_ = listsMenu();
  struct Button {
    const char* caption;
    const char* name;
    const char* hint;
  };
  const Button buttons[] = {
      {"Incasari", "IncasariButton", "Incasari taxe si impozite. Vizualizare. Adaugare."},
      {"Registru de Casa", "RegistruCasaButton", "Registrul de casa pe conturi."},
      {"Gospodarii", "GospodariiButton", "Adaugare numere de ROL."},
      {"Liste si Formulare", "ListeButton", "Diverse rapoarte."},
      {"Administrare", "AdministrareButton", "Administrare program."},
      {"Utilitare", "UtilitareButton", "Utilitare program."},
      {"Iesire", "IesireButton", "Inchide programul."},
  };
  // The caption is also the button's key in buttons_. The lookups below and those in
  // updateEntries() and keyPressEvent() spell it out again, so a caption changed here must be
  // changed in all of them.
  for (const Button& b : buttons) {
    auto* button = new QPushButton(QString::fromLatin1(b.caption), panel);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setToolTip(QString::fromLatin1(b.hint));
    button->setMinimumHeight(40);
    layout->addWidget(button);
    buttons_.insert(button->text(), button);
  }
  // The action is looked up at the click, not now, because setAction() is called only after the
  // window is built. A caption without an action gives an empty function and nothing happens.
  auto open = [this](const QString& caption) {
    if (auto action = actions_.value(caption)) showingErrors(messages_, action);
  };
  for (const char* caption : {"Incasari", "Registru de Casa", "Gospodarii"})
    connect(buttons_[caption], &QPushButton::clicked, this,
            [open, caption] { open(QString::fromLatin1(caption)); });
  connect(buttons_["Liste si Formulare"], &QPushButton::clicked, this, [this] {
    // logOut() does not refresh the entries, so they are brought in line with the current user's
    // rank before the menu drops down.
    updateEntries();
    lists_->popup(
        buttons_["Liste si Formulare"]->mapToGlobal(QPoint(0, buttons_["Liste si Formulare"]->height())));
  });
  connect(buttons_["Utilitare"], &QPushButton::clicked, this, [this] {
    updateEntries();
    utilities_->popup(buttons_["Utilitare"]->mapToGlobal(QPoint(0, buttons_["Utilitare"]->height())));
  });
  connect(buttons_["Administrare"], &QPushButton::clicked, this, [this, open] {
    // Unlike the entries kept for administrators, this button stays enabled for everyone and
    // answers other ranks with a hint.
    if (user_.rank != rank::Administrator)
      return problemHint(buttons_["Administrare"], QStringLiteral("Nu aveti treaba aici."));
    open(QStringLiteral("Administrare"));
  });
  connect(buttons_["Iesire"], &QPushButton::clicked, this, &TForm3::logOut);
  return panel;
}

// The path is the key that setAction() must use. For an entry of a submenu it is the title, a
// slash and the caption, as in "Registrul de ROL/Export in Excel"; for one directly in the menu it
// is the caption alone. This keeps equal captions in different submenus apart.
QAction* TForm3::entry(QMenu* menu, const QString& caption, const QString& path) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(path);
  connect(a, &QAction::triggered, this, [this, path] {
    if (auto action = actions_.value(path)) showingErrors(messages_, action);
  });
  entries_.insert(path, a);
  return a;
}

QMenu* TForm3::utilitiesMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName("UtilitiesMenu");
  entry(menu, "Salvare - Restaurare Baza de date", "Salvare - Restaurare Baza de date");
  entry(menu, "Preluare date din Reg.Agricol", "Preluare date din Reg.Agricol");
  menu->addSeparator();
  const QString templates = QStringLiteral("Modele listare - Retusare");
  QMenu* sub = menu->addMenu(templates);
  for (const char* caption :
       {"Model Instiintare de plata", "Model Somatii de plata", "Model Titlu executoriu",
        "Model Certificat Fiscal", "Model Adresa de infiintare poprire",
        "Model Aferent Adresa de infiintare poprire"})
    entry(sub, QString::fromLatin1(caption), templates + u'/' + QString::fromLatin1(caption));
  menu->addSeparator();
  entry(menu, "Contul meu", "Contul meu");
  menu->addSeparator();
  entry(menu, "Verificare baze", "Verificare baze");
  return menu;
}

QMenu* TForm3::listsMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName("ListsMenu");
  auto submenu = [&](const QString& title, const QStringList& captions) {
    QMenu* sub = menu->addMenu(title);
    for (const QString& c : captions) entry(sub, c, title + u'/' + c);
  };
  for (const char* caption :
       {"Instiintari de plata", "Somatii de plata", "Titluri executorii", "Certificat Fiscal"})
    entry(menu, QString::fromLatin1(caption), QString::fromLatin1(caption));
  submenu("Infiintare Poprire", {"Adresa de infiintare poprire", "Aferent adresei de infiintare poprire"});
  menu->addSeparator();
  submenu("Registrul de ROL", {"Listare directa", "Export in Excel"});
  submenu("Registrul Matricol", {"Terenuri", "Locuinte - Anexe", "Mijloace de transport", "Cumulat"});
  entry(menu, "Lista cu ramasite", "Lista cu ramasite");
  submenu("Borderouri Debite", {"Borderou detaliat", "Centralizator Borderouri"});
  entry(menu, "Centralizator compensari", "Centralizator compensari");
  menu->addSeparator();
  entry(menu, "Chitante anulate", "Chitante anulate");
  return menu;
}

// A second action for the same entry replaces the first. Buttons and menu entries share this one
// map, so a path must not equal a button's caption.
void TForm3::setAction(const QString& entry, std::function<void()> action) {
  actions_.insert(entry, std::move(action));
  updateEntries();
}

// An entry needs a registered action and, if it is in kAdministratorEntries, an administrator as
// well: "Verificare baze" stays grey for another rank even when its action is set. The three
// buttons below depend on the action alone.
void TForm3::updateEntries() {
  for (auto it = entries_.constBegin(); it != entries_.constEnd(); ++it) {
    bool allowed = !kAdministratorEntries.contains(it.key()) || user_.rank == rank::Administrator;
    it.value()->setEnabled(actions_.contains(it.key()) && allowed);
  }
  for (const char* caption : {"Incasari", "Registru de Casa", "Gospodarii"})
    buttons_[caption]->setEnabled(actions_.contains(QString::fromLatin1(caption)));
}

// The pointer is kept and used at each START, so it must stay valid while it is set; null is
// accepted and makes start() do nothing. The year is cleared first, so that if reading it fails
// the title shows none instead of the previous one.
void TForm3::setLogin(Login* login) {
  login_ = login;
  year_.reset();
  // The user file lies in the data directory, beside the settings that hold the year.
  if (login_)
    showingErrors(messages_, [&] {
      year_ = WorkingYear::of(SettingsFile(QFileInfo(login_->userFilePath()).absolutePath()));
    });
  showTitle();
}

// Puts together up to three parts, for example the version text, " - anul 2009" and "  >> ADMIN".
// The name comes from the login edit, so user_ has to be up to date before this is called.
void TForm3::showTitle() {
  QString title = edition::kVersionText;
  if (year_) title += QStringLiteral(" - anul ") + QString::number(year_->number());
  if (user_.loggedIn()) title += QStringLiteral("  >> ") + name_->text();
  setWindowTitle(title);
}

void TForm3::start() {
  if (!login_) return;
  // The tidied name is written back to the edit because both logIn() and showTitle() read it from
  // there.
  name_->setText(squeezeSpaces(name_->text()));
  // On the first start an empty password is refused before logIn() is reached, so the
  // administrator has to choose one.
  if (login_->firstStart() && password_->text().isEmpty())
    return problemHint(password_, QStringLiteral("Alegeti parola administratorului!"));
  // Logging in fills a local user, so an error or a refused login leaves user_ as it was.
  LoggedInUser user;
  if (!showingErrors(messages_, [&] { user = login_->logIn(name_->text(), password_->text()); })) return;
  if (!user.loggedIn()) return;  // a wrong name or password changes nothing, without a word
  user_ = user;
  // user_ is already set when the offer runs. If it returns true, the rest is skipped: the login
  // panel stays, and the title and entries are not refreshed.
  if (loginOffer_ && loginOffer_()) return;
  loginPanel_->hide();
  menuPanel_->show();
  showTitle();
  updateEntries();
}

// The user is reset before the title is rebuilt, so the name drops out of it. The typed name stays
// in its edit for the next login; only the password is cleared.
void TForm3::logOut() {
  user_ = LoggedInUser();
  showTitle();
  menuPanel_->hide();
  loginPanel_->show();
  password_->clear();
  password_->setFocus();
}

void TForm3::showAtTop() {
  date_->setText(clock::today().toString(edition::kDateFormat));
  if (QScreen* screen = QApplication::primaryScreen()) {
    // The available area leaves out the task bar, so the band starts below one docked at the top
    // and is as wide as the free space.
    QRect available = screen->availableGeometry();
    setFixedWidth(available.width());
    move(available.topLeft());
  }
  show();
  activateWindow();
  password_->setFocus();
}

void TForm3::activate() {
  // raise() alone does not bring back a minimized window, so it is restored first.
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void TForm3::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_F12:
      close();
      return;
    case Qt::Key_F1:
      // The menu buttons still exist while their panel is hidden, and click() would work on them,
      // so the shortcuts check for a logged-in user themselves.
      if (user_.loggedIn()) buttons_["Incasari"]->click();
      return;
    case Qt::Key_F2:
      if (user_.loggedIn()) buttons_["Liste si Formulare"]->click();
      return;
    default:
      QMainWindow::keyPressEvent(event);
  }
}

void TForm3::closeEvent(QCloseEvent* event) {
  bool offered = false;
  // A closing offer that returns true replaces the question below. One that fails counts as true
  // as well: its error has been shown, and the program closes without asking. With no offer set,
  // or one that returns false, the user must confirm.
  if (closingOffer_ && !showingErrors(messages_, [&] { offered = closingOffer_(); })) offered = true;
  if (!offered && !messages_.confirm(QStringLiteral("Inchidere program"),
                                     QStringLiteral("Vreti sa inchideti programul?"))) {
    event->ignore();
    return;
  }
  event->accept();
  QApplication::quit();
}

}  // namespace ardeva
