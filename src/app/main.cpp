// ardeva: the program of the tax office.
//   ardeva [--dir PROGRAM_DIR]   PROGRAM_DIR holds the program's Data directory (default: the
//                                executable's directory), for portable use and tests

#include "admin/administrator_settings.h"
#include "admin/ui/account_dialog.h"
#include "admin/ui/administrator_window.h"
#include "admin/ui/backup_window.h"
#include "admin/ui/verification_window.h"
#include "app/application.h"
#include "app/single_instance.h"
#include "cashbook/ui/cash_book_window.h"
#include "collection/ui/cancelled_window.h"
#include "collection/ui/payment_window.h"
#include "core/edition.h"
#include "core/login.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/ui/file_chooser.h"
#include "core/ui/main_window.h"
#include "core/ui/message_dialog.h"
#include "core/ui/progress_window.h"
#include "core/ui/romanian_texts.h"
#include "core/ui/show_errors.h"
#include "core/ui/startup_window.h"
#include "core/user_file.h"
#include "documents/ui/documents_worker.h"
#include "documents/ui/period_select.h"
#include "documents/ui/roll_choice.h"
#include "newyear/ui/new_year_offer.h"
#include "register/ui/household_window.h"
#include "registers/arrears_list.h"
#include "registers/borderou.h"
#include "registers/matriculation.h"
#include "registers/roll_page.h"
#include "registers/ui/borderou_dialog.h"
#include "registers/ui/register_dialog.h"
#include "registers/ui/roll_printing.h"
#include "sheets/ui/period_dialog.h"
#include "store/database.h"
#include "transfer/ui/ra_import_menu.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QPalette>
#include <QToolTip>

using namespace ardeva;

namespace {

// What the program's windows do while it starts.
class StartupSteps : public StartupObserver {
 public:
  // Borrows both objects, so it must not outlive them; main builds it on the stack for the one
  // call of runStartup.
  StartupSteps(TForm1& window, admin::AdministratorSettings& settings)
      : window_(window), settings_(settings) {}
  void status(const QString& text) override { window_.status(text); }
  void advance(int steps) override { window_.advance(steps); }
  void rows(qint64 done, qint64 total) override { window_.rows(done, total); }
  // The values go into the object that main owns, not into the session, so they remain when this
  // observer is gone and Program later receives the same object. The session must already have its
  // database and directories here, since both are used.
  void loadAdministratorSettings(Session& session) override {
    SettingsFile file(session.directories.data);
    settings_.load(*session.db, file);
  }

 private:
  TForm1& window_;
  admin::AdministratorSettings& settings_;
};

// The program once it has started: its data and the windows the main window's menu opens.
struct Program {
  // The initialiser list builds the windows from the started session, then the body ties them to
  // the entries of the main window. The pointer is moved into the member first, so everything
  // after that reads session and no longer the parameter. The actions set below keep this, so a
  // Program must stay at the address where it was built; main holds it through a unique_ptr and
  // does not move the object itself.
  Program(std::unique_ptr<Session> started, TForm3& mainWindow, Messages& messages,
          admin::AdministratorSettings& administratorSettings)
      : session(std::move(started)),
        settings(session->directories.data),
        login(QDir(session->directories.data).filePath(user_file::kFileName), messages),
        chooser(session->directories.program),
        administrator(*session->db, settings, administratorSettings, messages, &mainWindow),
        backups(
            session->directories.localData, messages, chooser, [this] { session->db.reset(); }, endProgram,
            &mainWindow),
        progressWindow(&mainWindow),
        households(*session->db, settings, administratorSettings, messages, &mainWindow),
        payments(*session->db, settings, administratorSettings, mainWindow.user(), messages, &mainWindow),
        cashBookProgress(progressWindow, &mainWindow),
        cashBook(*session->db, settings, administratorSettings, messages, cashBookProgress, chooser,
                 &mainWindow),
        cancelled(*session->db, administratorSettings, messages, chooser, &mainWindow),
        compensationPeriods(&mainWindow),
        localityChoice(&mainWindow),
        taxpayerChoice(*session->db, &mainWindow),
        documentsProgress(progressWindow, &mainWindow),
        documents(*session->db, settings, administratorSettings, messages, documentsProgress, localityChoice,
                  taxpayerChoice, {session->directories.data, session->directories.program}),
        verification(*session->db, messages, &mainWindow),
        raImportProgress(progressWindow, &mainWindow),
        raImport({*session->db, settings, administratorSettings, messages, raImportProgress}, chooser,
                 households),
        registerChoice(&mainWindow),
        borderouChoice(messages, &mainWindow),
        borderouPeriods(&mainWindow),
        registersProgress(progressWindow, &mainWindow) {
    const Directories& dirs = session->directories;
    // The village list is handed to each window that needs it instead of being looked up in the
    // session. A window added to this group must also get the list in the import action and in the
    // handler of TForm4::saved, or it goes on with the old one.
    households.setVillages(session->villages);
    payments.setVillages(session->villages);
    localityChoice.setVillages(session->villages);
    using documents::Model;
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // other braces are converted to it. The model is captured by value because the loop variable
    // is gone when the entry is clicked.
    for (auto [entry, model] :
         {std::pair{"Instiintari de plata", Model::Notice},
          {"Somatii de plata", Model::Summons},
          {"Titluri executorii", Model::EnforcementTitle},
          {"Certificat Fiscal", Model::Certificate},
          {"Infiintare Poprire/Adresa de infiintare poprire", Model::Garnishment},
          {"Infiintare Poprire/Aferent adresei de infiintare poprire", Model::GarnishmentAnnex}})
      mainWindow.setAction(QString::fromLatin1(entry), [this, model] { documents.make(model); });
    // The same six models as above, but the entries edit the template of a document instead of
    // making the document. A new model needs a line in both lists.
    for (auto [entry, model] : {std::pair{"Model Instiintare de plata", Model::Notice},
                                {"Model Somatii de plata", Model::Summons},
                                {"Model Titlu executoriu", Model::EnforcementTitle},
                                {"Model Certificat Fiscal", Model::Certificate},
                                {"Model Adresa de infiintare poprire", Model::Garnishment},
                                {"Model Aferent Adresa de infiintare poprire", Model::GarnishmentAnnex}})
      mainWindow.setAction(QStringLiteral("Modele listare - Retusare/") + QLatin1String(entry),
                           [this, model] { documents.editTemplate(model); });
    // The windows are members built once, so each click opens the same object again and not a
    // fresh one.
    mainWindow.setAction("Gospodarii", [this] { households.exec(); });
    mainWindow.setAction("Incasari", [this] { payments.exec(); });
    // The user is asked for at the click, not captured now: the login object is given to the main
    // window only further down, so nobody has logged in through it yet.
    mainWindow.setAction("Registru de Casa", [this, &mainWindow] { cashBook.open(mainWindow.user()); });
    mainWindow.setAction("Chitante anulate", [this] { cancelled.exec(); });
    // A period dialog closed without a choice gives an empty optional, and then nothing is
    // delivered. The progress shown is the one the cash book uses.
    mainWindow.setAction("Centralizator compensari", [this, &mainWindow, &messages, &administratorSettings] {
      std::optional<sheets::Period> period = compensationPeriods.choose();
      if (!period) return;
      // No cashier is chosen here: the administrator and the roll clerks get every one's notes.
      const LoggedInUser& user = mainWindow.user();
      const QString cashier = sheets::centralizerCashier(user.rank, {}, user.name);
      showingErrors(messages, [&] {
        sheets::deliverCentralizer(*session->db, administratorSettings, sheets::Centralizer::Compensations,
                                   *period, cashier, messages, cashBookProgress);
      });
    });
    // The import returns the new village list, or nothing, in which case the session and the
    // windows keep the list they have. The session is updated first, and the windows are then
    // filled from it.
    mainWindow.setAction("Preluare date din Reg.Agricol", [this, &mainWindow] {
      if (std::optional<QStringList> villages = raImport.run(&mainWindow, session->directories.program)) {
        session->villages = *villages;
        payments.setVillages(session->villages);
        localityChoice.setVillages(session->villages);
        registerChoice.setVillages(session->villages);
      }
    });
    registerChoice.setVillages(session->villages);
    // Each register after the register dialog titled for it, with the working year of now.
    auto afterChoice = [this, &messages](const QString& title, auto deliver) {
      return [this, &messages, title, deliver] {
        const WorkingYear year = WorkingYear::of(settings);
        std::optional<registers::Selection> chosen = registerChoice.choose(title, year);
        if (chosen) showingErrors(messages, [&] { deliver(year, *chosen); });
      };
    };
    // These delivery lambdas outlive the constructor although they capture by reference. That
    // holds because they reach only members, through this, and reference parameters whose objects
    // live in main. A plain local value must be captured by copy instead.
    mainWindow.setAction("Lista cu ramasite",
                         afterChoice(registers::kArrearsTitle, [&](const WorkingYear& year, const auto& s) {
                           registers::deliverArrearsList(*session->db, administratorSettings, year, s,
                                                         messages, registersProgress);
                         }));
    // Both entries of the roll register ask with the same dialog title; they differ in the
    // delivery, and only the direct printing needs the file chooser and a parent window.
    mainWindow.setAction(
        "Registrul de ROL/Listare directa",
        afterChoice(registers::kRollRegisterTitle, [&](const WorkingYear& year, const auto& s) {
          registers::printRollRegister(*session->db, year, s, messages, registersProgress, chooser,
                                       &mainWindow);
        }));
    mainWindow.setAction(
        "Registrul de ROL/Export in Excel",
        afterChoice(registers::kRollRegisterTitle, [&](const WorkingYear& year, const auto& s) {
          registers::deliverRollRegister(*session->db, year, s, messages, registersProgress);
        }));
    // The loop variable has to be captured by copy, or the four entries would refer to a variable
    // that no longer exists. The working year is left unnamed because this register does not use
    // it.
    for (registers::Matriculation which :
         {registers::Matriculation::Land, registers::Matriculation::Dwellings,
          registers::Matriculation::Vehicles, registers::Matriculation::Cumulated})
      mainWindow.setAction(
          "Registrul Matricol/" + registers::kindOf(which).entry,
          afterChoice(registers::kMatriculationTitle, [&, which](const WorkingYear&, const auto& s) {
            registers::deliverMatriculation(*session->db, administratorSettings, s, which, messages,
                                            registersProgress);
          }));
    // The list is read from the database at each click, so it shows the present state. If reading
    // fails, showingErrors returns false and the dialog is not opened with an empty list. The list
    // is moved into the dialog and must not be used after that.
    mainWindow.setAction("Borderouri Debite/Borderou detaliat", [this, &messages, &administratorSettings] {
      std::vector<registers::Borderou> list;
      if (!showingErrors(messages, [&] { list = registers::borderouList(*session->db); })) return;
      std::optional<registers::Borderou> chosen = borderouChoice.choose(std::move(list));
      if (!chosen) return;
      showingErrors(messages, [&] {
        registers::deliverBorderou(*session->db, administratorSettings, *chosen, messages, registersProgress);
      });
    });
    mainWindow.setAction("Borderouri Debite/Centralizator Borderouri",
                         [this, &messages, &administratorSettings] {
                           std::optional<sheets::Period> period = borderouPeriods.choose();
                           if (!period) return;
                           showingErrors(messages, [&] {
                             registers::deliverBorderouCentralizer(*session->db, administratorSettings,
                                                                   *period, messages, registersProgress);
                           });
                         });
    // Lets the payment window show a roll page without knowing the session. The working year is
    // worked out at each call, so a change in the settings counts from the next page on.
    payments.setRollPageShower([this, &messages](const households::Household& h, QWidget* parent) {
      registers::showRollPage(*session->db, WorkingYear::of(settings), h, messages, chooser, parent);
    });
    // The main window gets a pointer to a member of Program, so Program has to live as long as the
    // main window can still use the login.
    mainWindow.setLogin(&login);
    mainWindow.setDataDirectory(dirs.data, dirs.connected());
    administrator.setPaths(dirs.connected(), dirs.data, &chooser, endProgram);
    mainWindow.setAction("Salvare - Restaurare Baza de date",
                         [this, &mainWindow] { backups.open(mainWindow.user().rank); });
    mainWindow.setClosingOffer([this, &mainWindow, &messages] {
      return offerAutomaticBackup(messages, progressWindow, &mainWindow, session->directories.connected(),
                                  session->directories.localData);
    });
    // If the new year work ends the program, its callback may already have destroyed the database
    // from which the windows were built, so nothing may go on working with them.
    // QApplication::exit only asks the event loop to stop and then returns; the result therefore
    // also tells the caller that the end has come.
    mainWindow.setLoginOffer([this, &mainWindow, &messages] {
      const bool ends = offerNewYear(
          messages, session->databaseEmpty, mainWindow.user().rank, session->directories.localData,
          [this] { session->db.reset(); }, &mainWindow);
      if (ends) endProgram();
      return ends;
    });
    mainWindow.setAction(
        "Administrare", [this, &mainWindow] { administrator.open(mainWindow.user(), login.userFilePath()); });
    mainWindow.setAction("Verificare baze", [this, &mainWindow] { verification.open(mainWindow.user()); });
    mainWindow.setAction("Contul meu", [this, &mainWindow, &messages] {
      changeOwnAccount(messages, login.userFilePath(), mainWindow.user(), &mainWindow);
    });
    // Saved administrator settings may change the villages, so the list is built anew from the
    // database and handed round. The sender is a member of Program, so the connection ends
    // together with the object the lambda points to.
    QObject::connect(&administrator, &TForm4::saved, [this] {
      session->villages = buildVillageList(*session->db);
      households.setVillages(session->villages);
      payments.setVillages(session->villages);
      localityChoice.setVillages(session->villages);
      registerChoice.setVillages(session->villages);
    });
  }

  // Leaves app.exec() in main with result 0. Closing windows does not end the program, so a
  // deliberate end has to come through a call like this one.
  static void endProgram() { QApplication::exit(0); }

  // Members are built in the order of declaration and destroyed in reverse, whatever the
  // initialiser list says. The session must stay first: the others are built from its database and
  // directories, and it goes last. Likewise progressWindow must precede the WindowProgress
  // members, households must precede raImport, and both choice dialogs must precede documents.
  std::unique_ptr<Session> session;
  SettingsFile settings;
  Login login;
  FileChooser chooser;
  TForm4 administrator;
  TForm21 backups;
  // One window serves the four WindowProgress members and the automatic backup offered at closing.
  TContor progressWindow;
  TGospodarii households;
  TGospodarieF payments;
  WindowProgress cashBookProgress;
  TFRegCasa cashBook;
  TFChitAnul cancelled;
  TFAlegePerioada compensationPeriods;
  TPerSelect localityChoice;
  TAlegeROLF taxpayerChoice;
  WindowProgress documentsProgress;
  TFInstiintari documents;
  TFVerificari verification;
  WindowProgress raImportProgress;
  RaImportMenu raImport;
  TFAlegeROL registerChoice;
  TBordSelect borderouChoice;
  TFAlegePerioada borderouPeriods;
  WindowProgress registersProgress;
};

}  // namespace

int main(int argc, char** argv) {
  // Must be the first object: Qt needs the application before any widget, and the default of --dir
  // asks it for the path of the executable.
  Application app(argc, argv);
  QApplication::setApplicationName(edition::kApplicationTitle);
  installRomanianTexts(app);
  QApplication::setQuitOnLastWindowClosed(false);  // the program ends only when asked

  QCommandLineParser options;
  options.addHelpOption();
  options.addOption(
      {"dir", "The program directory (holds Data).", "DIR", QApplication::applicationDirPath()});
  // Ends the process by itself for --help or for an unknown option, so the lines below see only
  // valid options.
  options.process(app);
  QString programDirectory = options.value("dir");

  // Claimed before the startup touches the data. A second start is not a failure, so it returns 0.
  // The object lives until main returns and so covers the whole run.
  SingleInstance instance(programDirectory);
  if (!instance.claim()) return 0;

  QPalette hints = QToolTip::palette();
  hints.setColor(QPalette::ToolTipBase, Qt::white);
  QToolTip::setPalette(hints);

  DialogMessages messages;
  app.showErrorsIn(messages);
  // Owned here because the startup fills it before there is a Program, which then works with the
  // same object.
  admin::AdministratorSettings administratorSettings;
  TForm1 startupWindow;
  TForm3 mainWindow(messages);
  QObject::connect(&instance, &SingleInstance::activationRequested, &mainWindow, &TForm3::activate);
  // Empty until the startup has succeeded. Declared after the main window, so it would be
  // destroyed before it even without the reset below.
  std::unique_ptr<Program> program;
  // The lambda refers to the locals of main, which stay alive while app.exec() runs. Exceptions
  // are caught inside it because they must not pass through Qt's event loop.
  QObject::connect(&startupWindow, &TForm1::startRequested, [&] {
    try {
      StartupSteps steps(startupWindow, administratorSettings);
      std::unique_ptr<Session> session = runStartup(programDirectory, messages, steps);
      startupWindow.hide();
      // No session and no exception means that the startup ended without a result; the exit code
      // is 1 and no message is added here.
      if (!session) return QApplication::exit(1);
      // The constructor may throw as well; then program stays empty and the catch below ends the
      // run.
      program = std::make_unique<Program>(std::move(session), mainWindow, messages, administratorSettings);
      mainWindow.showAtTop();
    } catch (const std::exception& e) {
      // Without its main window the program has nothing to go on with.
      startupWindow.hide();
      showError(messages, e);
      QApplication::exit(1);
    }
  });
  startupWindow.show();
  // The result is the code given to QApplication::exit: 0 from endProgram, 1 after a failed start.
  int result = app.exec();
  // A Qt parent deletes its remaining children, but these windows are members and not separate
  // heap objects, so they have to be gone first.
  program.reset();  // its windows go before the main window they belong to
  return result;
}
