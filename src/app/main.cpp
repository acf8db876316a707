// ardeva: the program of the tax office.
//   ardeva [--dir PROGRAM_DIR]   PROGRAM_DIR holds the program's Data directory (default: the
//                                executable's directory), for portable use and tests

#include "app/single_instance.h"
#include "core/edition.h"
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
  TForm1 startupWindow;
  TForm3 mainWindow(messages);
  QObject::connect(&instance, &SingleInstance::activationRequested, &mainWindow, &TForm3::activate);
  std::unique_ptr<Session> session;
  QObject::connect(&startupWindow, &TForm1::startRequested, [&] {
    session = runStartup(programDirectory, messages, startupWindow);
    startupWindow.hide();
    if (!session) return QApplication::exit(1);
    mainWindow.showAtTop();
  });
  startupWindow.show();
  return app.exec();
}
