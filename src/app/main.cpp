// ardeva: the program of the tax office.
//   ardeva [--dir PROGRAM_DIR]   PROGRAM_DIR holds the program's Data directory (default: the
//                                executable's directory), for portable use and tests

#include "admin/administrator_settings.h"
#include "admin/ui/administrator_window.h"
#include "app/single_instance.h"
#include "core/edition.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/store/database.h"
#include "core/ui/main_window.h"
#include "core/ui/message_dialog.h"
#include "core/ui/startup_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPalette>
#include <QToolTip>

using namespace ardeva;

namespace {

// What the program's windows do while it starts.
class StartupSteps : public StartupObserver {
 public:
  StartupSteps(TForm1& window, admin::AdministratorSettings& settings) : window_(window), settings_(settings) {}
  void status(const QString& text) override { window_.status(text); }
  void advance(int steps) override { window_.advance(steps); }
  void loadAdministratorSettings(Session& session) override {
    SettingsFile file(session.directories.data);
    settings_.load(*session.db, file);
  }

 private:
  TForm1& window_;
  admin::AdministratorSettings& settings_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(edition::kApplicationTitle);
  QApplication::setQuitOnLastWindowClosed(false);  // the program ends only when asked

  QCommandLineParser options;
  options.addHelpOption();
  options.addOption({"dir", "The program directory (holds Data).", "DIR", QApplication::applicationDirPath()});
  options.process(app);
  QString programDirectory = options.value("dir");

  SingleInstance instance(programDirectory);
  if (!instance.claim()) return 0;

  QPalette hints = QToolTip::palette();
  hints.setColor(QPalette::ToolTipBase, Qt::white);
  QToolTip::setPalette(hints);

  DialogMessages messages;
  admin::AdministratorSettings administratorSettings;
  TForm1 startupWindow;
  TForm3 mainWindow(messages);
  QObject::connect(&instance, &SingleInstance::activationRequested, &mainWindow, &TForm3::activate);
  std::unique_ptr<Session> session;
  QObject::connect(&startupWindow, &TForm1::startRequested, [&] {
    StartupSteps steps(startupWindow, administratorSettings);
    session = runStartup(programDirectory, messages, steps);
    startupWindow.hide();
    if (!session) return QApplication::exit(1);
    mainWindow.showAtTop();
  });
  startupWindow.show();
  return app.exec();
}
