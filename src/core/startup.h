#pragma once

#include "core/messages.h"
#include "core/working_year.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace ardeva {

namespace store {
class Database;
}

// Where the program and its tables live, fixed once the program has started. Paths carry no
// trailing separator.
struct Directories {
  QString program;
  QString localData;  // program + "/Data"
  QString data;       // the server's data directory when connected, else the local one

  bool connected() const { return data != localData; }
};

// What the rest of the program knows once it has started.
struct Session {
  Directories directories;
  std::unique_ptr<store::Database> db;
  QStringList villages;        // the village list, in its order
  WorkingYear year;            // the data directory's, as the start found or settled it
  bool databaseEmpty = false;  // Gospodar had no rows (local mode only)
};

// What the start-up sequence asks of the windows around it.
class StartupObserver {
 public:
  virtual ~StartupObserver() = default;
  virtual void status(const QString& text) = 0;
  virtual void advance(int steps) = 0;  // of a bar of 100
  // The rows a long upgrade step has done, of all it has.
  virtual void rows(qint64 /*done*/, qint64 /*total*/) {}
  // The places of windows still to be built: the administrator settings and the household
  // register's village list.
  virtual void loadAdministratorSettings(Session&) {}
  virtual void villagesChanged(const Session&) {}
};

// The files a server data directory must have, in the order they are checked.
const QStringList& requiredServerFiles();

// The file beside the tables whose lock a start on its own data directory holds while it makes,
// brings to the current layouts and packs them: a second start there waits for it, and a
// workstation connected to the directory meanwhile is told to wait.
inline const QString kStartLockFileName = QStringLiteral("Ardeva.start.lock");

// The start-up sequence: directories, server, tables and the counters of their identifiers, version,
// village list, cleaning and packing. A server directory is refused, as an incomplete one is, while
// its own machine brings it to the current layouts and when a table of it still has an older one.
// A failure before the village list (the tables cannot be created, the administrator settings
// cannot be loaded) is reported and gives nothing; a failure of a later step is reported and the
// steps after it run but those that need what it gives.
std::unique_ptr<Session> runStartup(const QString& programDirectory, Messages& messages,
                                    StartupObserver& observer);

// Keeps the file of a table as it is now beside it, as <file>.yyyyMMdd.deteriorat, for the
// administrator to decide what is kept of it: one copy a day, the first of the day being the file
// as the program found it. Returns the copy's path; throws Error naming the table, why it is kept
// (`why` follows the table's name: "este deteriorata (...)") and the copy when it cannot be made.
QString keepCopyOfTable(const QString& table, const QString& path, const QString& why);

// The village list: the villages of the households in ascending order, then each locality of
// DefZone not yet in the list (letter case ignored). It is kept in the data directory in the file
// below, a village a line.
QStringList buildVillageList(store::Database& db);
inline const QString kVillageListFile = QStringLiteral("Sate.lst");

// Deletes the temporary files that writes of the program left in the data directory when their
// process died before putting them in place of their file: the settings file's at once (see
// SettingsFile::removeLeftTemporaryFiles), those of the tables, the user file, the village file
// and backup archives once nothing has written them for an hour, since no lock tells whether
// their writer still lives. Returns the names deleted.
QStringList removeLeftTemporaryFiles(const QString& dataDirectory);

// A row that orphan cleaning took out of its table.
struct SetAside {
  QString table;   // Datorii, SoldCalc
  QString keptIn;  // the table that keeps it (schema::setAsideTable)
  QString idColumn;
  qint64 id = 0;
  QString village;
};

// Moves the obligations and balances of villages that are not in the list into the tables that
// keep them (schema::setAsideTable), each with the day, and returns them. Nothing while the
// household table has no rows (just made, or emptied): then the list tells no vanished village.
std::vector<SetAside> cleanOrphans(store::Database& db, const QStringList& villages);

}  // namespace ardeva
