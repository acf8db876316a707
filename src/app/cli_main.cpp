// ardeva-cli: the command-line companion of the program, for administrators and scripts.

#include "admin/backup.h"
#include "core/messages.h"
#include "core/store/database.h"
#include "core/store/store_error.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <functional>

using ardeva::store::Database;
using ardeva::store::ResultSet;
using ardeva::store::StoreError;

namespace {

void write(FILE* to, const QString& text) {
  QByteArray utf8 = text.toUtf8();
  std::fwrite(utf8.constData(), 1, size_t(utf8.size()), to);
}

// A field of RFC 4180 CSV: quoted when it holds a comma, a quote or a line break.
QString csvField(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r')) return text;
  QString s = text;
  s.replace(u'"', QStringLiteral("\"\""));
  return u'"' + s + u'"';
}

// Progress as lines on standard error: "Salvez datele actuale... 3/20".
class LineProgress : public ardeva::Progress {
 public:
  void show() override {}
  void hide() override {}
  void setDescription(const QString& text) override { description_ = text; }
  void setMaximum(int maximum) override { maximum_ = maximum; }
  void setPosition(int position) override {
    write(stderr, QStringLiteral("%1 %2/%3\n").arg(description_).arg(position).arg(maximum_));
  }

 private:
  QString description_;
  int maximum_ = 0;
};

int runBackup(const QStringList& args) {
  LineProgress progress;
  if (ardeva::admin::backUp(args.at(0), args.at(1), progress) == ardeva::admin::BackupResult::NothingToSave)
    write(stderr, QStringLiteral("Nu exista date de salvat in %1.\n").arg(args.at(0)));
  else
    write(stdout, QStringLiteral("Salvare incheiata cu succes !\n"));
  return 0;
}

int runRestore(const QStringList& args) {
  LineProgress progress;
  ardeva::admin::restore(args.at(0), args.at(1), progress);
  write(stdout, QStringLiteral("Restaurare incheiata cu succes !\n"));
  return 0;
}

int runSql(const QStringList& args) {
  Database db(args.at(0));
  ResultSet rows = db.query(args.at(1));
  if (rows.columnCount() == 0) return 0;
  QStringList header;
  for (int i = 0; i < rows.columnCount(); ++i) header << csvField(rows.columnName(i));
  write(stdout, header.join(u',') + QStringLiteral("\r\n"));
  for (rows.first(); !rows.eof(); rows.next()) {
    QStringList line;
    for (int i = 0; i < rows.columnCount(); ++i) line << csvField(rows.text(rows.columnName(i)));
    write(stdout, line.join(u',') + QStringLiteral("\r\n"));
  }
  return 0;
}

struct Command {
  const char* name;
  const char* usage;
  const char* help;
  int arguments;
  std::function<int(const QStringList&)> run;
};

const Command kCommands[] = {
    {"sql", "sql DATA_DIR \"STATEMENT\"",
     "runs one SQL statement on the tables of DATA_DIR; a SELECT prints CSV (UTF-8, header line)", 2, runSql},
    {"backup", "backup DATA_DIR ARCHIVE",
     "saves every non-empty file of DATA_DIR into ARCHIVE (.a09), then checks the copy against the files", 2,
     runBackup},
    {"restore", "restore ARCHIVE DATA_DIR",
     "checks ARCHIVE, then replaces the files of DATA_DIR with those it holds", 2, runRestore},
};

void printHelp(FILE* to) {
  write(to, QStringLiteral("Ardeva 2009 - command-line companion\n\nUsage:\n"));
  for (const Command& c : kCommands)
    write(to, QStringLiteral("  ardeva-cli %1\n      %2\n").arg(QLatin1String(c.usage), QLatin1String(c.help)));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  if (args.isEmpty() || args.first() == u"--help" || args.first() == u"-h" || args.first() == u"help") {
    printHelp(stdout);
    return args.isEmpty() ? 2 : 0;
  }
  for (const Command& c : kCommands) {
    if (args.first() != QLatin1String(c.name)) continue;
    if (args.size() - 1 != c.arguments) {
      write(stderr, QStringLiteral("Usage: ardeva-cli %1\n").arg(QLatin1String(c.usage)));
      return 2;
    }
    try {
      return c.run(args.mid(1));
    } catch (const ardeva::Error& e) {
      write(stderr, e.message() + u'\n');
      return 1;
    }
  }
  write(stderr, QStringLiteral("Unknown command \"%1\".\n\n").arg(args.first()));
  printHelp(stderr);
  return 2;
}
