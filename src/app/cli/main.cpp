// ardeva-cli: the command-line companion of the program, for administrators and scripts.

#include "app/cli/command.h"
#include "app/cli/console.h"
#include "base/error.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstring>
#include <memory>

namespace ardeva::cli {
namespace {

// In the order the help lists them.
const Command* const kCommands[] = {&kSql,         &kAssess,   &kAddTax,   &kSetQuantity, &kDues,
                                    &kPay,         &kReceipt,  &kCancel,   &kNoDebit,     &kCashBook,
                                    &kCentralizer, &kDocument, &kReport,   &kDemo,        &kVerify,
                                    &kBackup,      &kRestore,  &kImportRa, &kNewYear};

// Standard output takes the help when it was asked for or no argument was given; after an unknown
// command it goes to standard error, so that a script's captured output stays empty.
void printHelp(FILE* to) {
  write(to, QStringLiteral("Ardeva 2009 - command-line companion\n\nUsage:\n"));
  for (const Command* c : kCommands)
    write(to,
          QStringLiteral("  ardeva-cli %1\n      %2\n").arg(QLatin1String(c->usage), QLatin1String(c->help)));
}

// The match is exact and case-sensitive. Null means no command has the name, and run() must test
// for it before it reads the bounds.
const Command* commandNamed(const char* name) {
  for (const Command* c : kCommands)
    if (std::strcmp(c->name, name) == 0) return c;
  return nullptr;
}

int run(int argc, char** argv) {
  // Looked up from the raw argv before Qt exists, because the command decides which application
  // class is built.
  const Command* command = argc > 1 ? commandNamed(argv[1]) : nullptr;
  std::unique_ptr<QCoreApplication> app;
  if (command && command->drawsPages) {
    // Pages are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  // arguments() begins with the program's own name; without it the first entry is the command's
  // name.
  QStringList args = app->arguments().mid(1);
  if (args.isEmpty() || args.first() == u"--help" || args.first() == u"-h" || args.first() == u"help") {
    printHelp(stdout);
    return args.isEmpty() ? 2 : 0;
  }
  if (!command) {
    write(stderr, QStringLiteral("Unknown command \"%1\".\n\n").arg(args.first()));
    printHelp(stderr);
    return 2;
  }
  // The command's name is not counted: "new-year LAST DATA --dry-run" gives four entries, so 3 is
  // held against the bounds 2 and 6.
  if (args.size() - 1 < command->minimum || args.size() - 1 > command->maximum) {
    write(stderr, QStringLiteral("Usage: ardeva-cli %1\n").arg(QLatin1String(command->usage)));
    return 2;
  }
  try {
    // The command's own result becomes the exit status. A std::exception ends in 1, and 2 is what
    // wrong usage returns above.
    return command->run(args.mid(1));
  } catch (const std::exception& e) {
    write(stderr, messageOf(e) + u'\n');
    return 1;
  }
}

}  // namespace
}  // namespace ardeva::cli

int main(int argc, char** argv) {
  return ardeva::cli::run(argc, argv);
}
