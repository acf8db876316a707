#include "core/startup.h"

#include "base/error.h"
#include "core/ansi_text.h"
#include "core/clock.h"
#include "core/database_setup.h"
#include "core/edition.h"
#include "core/schema.h"
#include "core/schema_upgrades.h"
#include "core/settings_file.h"
#include "core/user_file.h"
#include "core/workstation_paths.h"
#include "platform/file.h"
#include "platform/registry.h"
#include "platform/temporary_name.h"
#include "store/database.h"
#include "store/directory_lock.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QThread>
#include <algorithm>
#include <optional>

namespace ardeva {

namespace {

bool existsIgnoringCase(const QString& directory, const QString& file) {
  return !QDir(directory).entryList({file}, QDir::Files).isEmpty();
}

// Step 3: the server data directory from the registry, when every table it needs is there.
QString serverDirectory(Messages& messages) {
  QString server = workstation_paths::serverDirectory();
  if (server.isEmpty()) return {};
  for (const QString& file : requiredServerFiles()) {
    if (existsIgnoringCase(server, file)) continue;
    messages.show(QStringLiteral("Conectare server"),
                  QStringLiteral("Baza de date %1\r\nNU este accesibila sau este incompleta!\r\n"
                                 "Verificati conexiunea si baza si reporniti programul!")
                      .arg(server),
                  MessageKind::Error, button::Ok);
    return {};
  }
  return QDir::cleanPath(server);
}

// The tables of a data directory whose layout lacks a column of today's: the program cannot work on
// them until a start on the directory's own machine has brought them to it.
QStringList tablesOfAnOlderLayout(store::Database& db) {
  QStringList older;
  for (const schema::TableLayout& table : schema::tables()) {
    if (!db.hasTable(table.name)) continue;
    std::vector<store::Field> fields = db.fields(table.name);
    for (const store::Column& c : table.columns)
      if (std::none_of(fields.begin(), fields.end(),
                       [&](const store::Field& f) { return f.name == c.name; })) {
        older << table.name;
        break;
      }
  }
  return older;
}

// Why a workstation does not work on a complete server directory, or nothing when it may.
QString serverRefusal(const QString& server) {
  platform::File lock;
  if (lock.open(QDir(server).filePath(kStartLockFileName), platform::File::Mode::OwnExisting) &&
      !lock.couldLock(0, 1, platform::File::Lock::Exclusive))
    return QStringLiteral(
               "Baza de date %1\r\neste adusa chiar acum la structura actuala de programul pornit pe "
               "calculatorul serverului.\r\nAsteptati sa porneasca acolo, apoi reporniti programul!")
        .arg(server);
  store::Database db(server);
  QStringList older = tablesOfAnOlderLayout(db);
  if (older.isEmpty()) return {};
  return QStringLiteral(
             "Baza de date %1\r\neste a unei versiuni anterioare: tabelele %2 nu au structura actuala.\r\n"
             "Porniti intai programul pe calculatorul serverului, apoi reporniti programul!")
      .arg(server, older.join(QStringLiteral(", ")));
}

// Holds the start lock of a data directory for as long as it lives, waiting while another start has it.
class StartLock {
 public:
  StartLock(const QString& dataDirectory, StartupObserver& observer) {
    QString path = QDir(dataDirectory).filePath(kStartLockFileName);
    if (!lock_.open(path, platform::File::Mode::Own))
      throw Error(QStringLiteral("Fisierul %1 nu poate fi deschis: %2").arg(path, lock_.error()));
    if (lock_.tryLock(0, 1, platform::File::Lock::Exclusive)) return;
    // The other start lets go when it is through or its process ends, however long its upgrades take.
    observer.status(QStringLiteral("Alt calculator pregateste baza de date. Asteptati..."));
    while (!lock_.tryLock(0, 1, platform::File::Lock::Exclusive)) QThread::msleep(50);
  }

 private:
  platform::File lock_;
};

// Step 11: the tables packed at every start in local mode, with their share of the progress bar.
struct PackStep {
  const char* table;
  int steps;
};
constexpr PackStep kPackedBeforeIndex[] = {{"DefZone", 5}, {"Gospodar", 5}, {"Pag1", 5},
                                           {"Pag2", 5},    {"Pag4", 5},     {"Pag5", 5},
                                           {"Pag6", 5},    {"Pag7", 5},     {"Pag8", 5}};
constexpr PackStep kPackedAfterIndex[] = {{"SoldCalc", 5},  {"Chitante", 5}, {"UndelDat", 3},
                                          {"UndelSold", 2}, {"CODCL", 3},    {"ChitAnul", 2}};

// Packing rewrites a table from the records its header counts: one whose file disagrees is left to
// the administrator (see keepDamagedTables).
void packTables(store::Database& db, StartupObserver& observer, const QStringList& damaged) {
  auto pack = [&](const PackStep& step) {
    if (!damaged.contains(QLatin1String(step.table), Qt::CaseInsensitive)) db.pack(QLatin1String(step.table));
    observer.advance(step.steps);
  };
  for (const PackStep& step : kPackedBeforeIndex) pack(step);
  try {
    db.addIndex(QStringLiteral("Datorii"), QStringLiteral("IDGOS"));
  } catch (const Error&) {
    // Lookups by household work without it, only slower.
  }
  for (const PackStep& step : kPackedAfterIndex) pack(step);
}

// The tables whose header counts other records than their file holds. Each is named with what does
// not agree, and its file kept as it is now beside it (once a day), before anything rewrites it.
QStringList keepDamagedTables(store::Database& db, Messages& messages) {
  QStringList damaged, report;
  // Looked at while no commit of another workstation runs: a commit counts its records last.
  store::DirectoryLock lock(db.directory());
  store::DirectoryLock::Hold reading(lock, store::DirectoryLock::Level::Shared);
  for (const schema::TableLayout& table : schema::tables()) {
    QString path = db.tablePath(table.name);
    if (path.isEmpty()) continue;
    QString why;
    try {
      why = store::DbfFile(path, table.name).disagreement();
    } catch (const Error&) {
      continue;  // one that cannot be opened is reported by whatever uses it
    }
    if (why.isEmpty()) continue;
    damaged << table.name;
    QString copy = keepCopyOfTable(table.name, path, QStringLiteral("este deteriorata (%1)").arg(why));
    report << QStringLiteral("Tabela %1 este deteriorata: %2. Fisierul ei, asa cum era, este pastrat in %3.")
                  .arg(table.name, why, copy);
  }
  if (!report.isEmpty())
    messages.show(QStringLiteral("Pornire program"),
                  report.join(QStringLiteral("\r\n")) +
                      QStringLiteral("\r\nProgramul citeste doar inregistrarile intregi pe care le numara "
                                     "antetul si nu compacteaza "
                                     "aceste tabele: administratorul hotaraste ce se pastreaza."),
                  MessageKind::Warning, button::Ok);
  return damaged;
}

// Step 5 also, in either mode: the counters live beside the tables and every workstation takes
// identifiers from them. A counter behind its table is raised and the user told of it; one that
// cannot be checked is reported, and the start goes on.
void raiseCountersBehindTables(store::Database& db, const QString& dataDirectory, Messages& messages) {
  SettingsFile settings(dataDirectory);
  QStringList raised;
  for (const IdentifierCounter& counter : identifierCounters()) {
    try {
      if (std::optional<qint64> value = raiseCounterBehindTable(db, settings, counter))
        raised << QStringLiteral("Contorul %1 din %2 era in urma tabelei %3 si a fost ridicat la %4.")
                      .arg(QLatin1String(counter.key), SettingsFile::kFileName, QLatin1String(counter.table),
                           QString::number(*value));
    } catch (const Error& e) {
      messages.show(QStringLiteral("Pornire program"), e.message(), MessageKind::Error, button::Ok);
    }
  }
  if (!raised.isEmpty())
    messages.show(QStringLiteral("Pornire program"), raised.join(QStringLiteral("\r\n")),
                  MessageKind::Warning, button::Ok);
}

// Tables made empty where others were already there were lost or deleted (what they held is gone)
// or are new to this version: the user hears which. A new database, every table made at once, is no
// news.
void reportCreatedTables(const QStringList& created, Messages& messages) {
  if (created.isEmpty() || created.size() == qsizetype(schema::tables().size())) return;
  messages.show(QStringLiteral("Pornire program"),
                QStringLiteral("Lipseau din directorul de date si au fost create goale tabelele: %1.")
                    .arg(created.join(QStringLiteral(", "))),
                MessageKind::Warning, button::Ok);
}

// The rows orphan cleaning took out, each with where it is kept, so that none goes unseen.
void reportSetAside(const std::vector<SetAside>& rows, Messages& messages) {
  if (rows.empty()) return;
  QStringList lines = {
      QStringLiteral("Au fost scoase %1 randuri ale unor sate care nu sunt in lista satelor:")
          .arg(rows.size())};
  for (const SetAside& r : rows)
    lines << QStringLiteral("%1, %2 %3: satul \"%4\" nu este in lista (pastrat in tabela %5)")
                 .arg(r.table, r.idColumn)
                 .arg(r.id)
                 .arg(r.village, r.keptIn);
  messages.show(QStringLiteral("Pornire program"), lines.join(QStringLiteral("\r\n")), MessageKind::Warning,
                button::Ok);
}

void writeVillageFile(const QString& dataDirectory, const QStringList& villages) {
  QString path = QDir(dataDirectory).filePath(kVillageListFile);
  QFile::remove(path);
  if (!villages.isEmpty()) writeAnsiLines(path, villages);
}

}  // namespace

const QStringList& requiredServerFiles() {
  static const QStringList files = {"Gospodar.dbf", "Pag1.dbf", "Pag2.dbf", "Pag8.dbf",    "Pag4.dbf",
                                    "Pag5.dbf",     "Pag6.dbf", "Pag7.dbf", "Datorii.dbf", "SoldCalc.dbf"};
  return files;
}

QString keepCopyOfTable(const QString& table, const QString& path, const QString& why) {
  QString copy =
      path + QStringLiteral(".%1.deteriorat").arg(clock::today().toString(QStringLiteral("yyyyMMdd")));
  if (!QFileInfo(copy).isFile() && !QFile::copy(path, copy))
    throw Error(QStringLiteral("Tabela %1 %2, iar copia ei %3 nu poate fi facuta.").arg(table, why, copy));
  return copy;
}

QStringList buildVillageList(store::Database& db) {
  QStringList villages;
  store::ResultSet households =
      db.query("SELECT DISTINCT SATUL FROM Gospodar WHERE SATUL IS NOT NULL ORDER BY SATUL COLLATE ROMANIAN");
  for (; !households.eof(); households.next()) villages << households.text("SATUL");
  store::ResultSet localities =
      db.query("SELECT LOCALIT FROM DefZone WHERE LOCALIT IS NOT NULL ORDER BY LOCALIT COLLATE ROMANIAN");
  for (; !localities.eof(); localities.next()) {
    QString locality = localities.text("LOCALIT");
    if (!villages.contains(locality, Qt::CaseInsensitive)) villages << locality;
  }
  return villages;
}

QStringList removeLeftTemporaryFiles(const QString& dataDirectory) {
  // A write rewrites its whole file at once, so one untouched for this long has no writer left.
  constexpr qint64 kAbandonedAfterSeconds = 3600;
  QStringList removed = SettingsFile(dataDirectory).removeLeftTemporaryFiles();
  const QDir dir(dataDirectory);
  const QDateTime abandoned = QDateTime::currentDateTimeUtc().addSecs(-kAbandonedAfterSeconds);
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QString replaced = platform::fileReplacedBy(f.fileName());
    const QString suffix = QFileInfo(replaced).suffix();
    const bool ofTheProgram = store::isTableFileName(replaced) ||
                              suffix.compare(QStringLiteral("a09"), Qt::CaseInsensitive) == 0 ||
                              replaced.compare(user_file::kFileName, Qt::CaseInsensitive) == 0 ||
                              replaced.compare(kVillageListFile, Qt::CaseInsensitive) == 0;
    if (ofTheProgram && f.lastModified() < abandoned && platform::removeFile(f.absoluteFilePath(), nullptr))
      removed << f.fileName();
  }
  return removed;
}

std::vector<SetAside> cleanOrphans(store::Database& db, const QStringList& villages) {
  // Without a household the village list says nothing of which villages are gone: a household
  // table just made anew, lost or emptied, would take every obligation and balance with it.
  if (db.query("SELECT COUNT(*) AS N FROM Gospodar").integer("N") == 0) return {};
  // Receipts are kept whatever their village: they are the cash desk's record of money taken.
  QString notListed = QStringLiteral("SATUL IS NOT NULL AND ROL IS NOT NULL");
  QVariantList parameters;
  if (!villages.isEmpty()) {
    notListed += QStringLiteral(" AND SATUL NOT IN (%1)")
                     .arg(QStringList(villages.size(), QStringLiteral("?")).join(u','));
    for (const QString& v : villages) parameters << v;
  }
  std::vector<SetAside> setAside;
  const std::pair<const char*, const char*> tables[] = {{"Datorii", "IDDAT"}, {"SoldCalc", "IDRES"}};
  for (auto [source, idColumn] : tables) {
    const QString table = QLatin1String(source);
    // Names from the fixed lists of the program, never from input.
    store::ResultSet rows = db.query(QStringLiteral("SELECT %1, SATUL FROM %2 WHERE %3 ORDER BY rowid")
                                         .arg(QLatin1String(idColumn), table, notListed),
                                     parameters);
    if (rows.eof()) continue;
    const schema::TableLayout& kept = schema::setAsideTable(table);
    for (; !rows.eof(); rows.next())
      setAside.push_back(
          {table, kept.name, QLatin1String(idColumn), rows.integer(idColumn), rows.text("SATUL")});
    if (!db.hasTable(kept.name)) db.createTableFile(kept.fileName(), kept.columns);
    QStringList columns;
    for (const store::Column& c : schema::table(table).columns) columns << c.name;
    store::Transaction t(db);
    db.exec(QStringLiteral("INSERT INTO %1 (%2, STERSLA) SELECT %2, ? FROM %3 WHERE %4")
                .arg(kept.name, columns.join(QStringLiteral(", ")), table, notListed),
            QVariantList{clock::today()} + parameters);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, notListed), parameters);
    t.commit();
  }
  return setAside;
}

std::unique_ptr<Session> runStartup(const QString& programDirectory, Messages& messages,
                                    StartupObserver& observer) {
  // 1. One number and date format for the whole process: "." for decimals, "," for thousands.
  QLocale::setDefault(QLocale::c());

  auto session = std::make_unique<Session>();
  Directories& dirs = session->directories;
  QStringList created, damaged;
  std::optional<StartLock> startLock;
  try {
    // 2. The directories.
    dirs.program = QDir::cleanPath(QDir(programDirectory).absolutePath());
    dirs.localData = dirs.program + QStringLiteral("/Data");
    if (!QDir().mkpath(dirs.localData))
      throw Error(QStringLiteral("Directorul de date %1 nu poate fi creat.").arg(dirs.localData));
    dirs.data = dirs.localData;
    // 3. The server, when it may be worked on.
    if (QString server = serverDirectory(messages); !server.isEmpty()) {
      if (QString refusal = serverRefusal(server); refusal.isEmpty())
        dirs.data = server;
      else
        messages.show(QStringLiteral("Conectare server"), refusal, MessageKind::Error, button::Ok);
    }
    // Only one start at a time makes, changes and packs the tables of a directory; the others wait.
    if (!dirs.connected()) startLock.emplace(dirs.data, observer);

    // 5. The tables, in local mode only: a connected workstation never changes the shared tables' layout.
    // The working year is read here once. At a directory's first start it is settled before any table
    // is made, so that a start stopped while making them leaves a new directory in the current year.
    session->db = std::make_unique<store::Database>(dirs.data);
    store::Database& db = *session->db;
    SettingsFile settings(dirs.data);
    if (dirs.connected()) {
      session->year = WorkingYear::of(settings);
    } else {
      bool newDirectory = std::none_of(schema::tables().begin(), schema::tables().end(),
                                       [&](const schema::TableLayout& t) { return db.hasTable(t.name); });
      session->year = WorkingYear::settle(settings, newDirectory, clock::today());
      created = createMissingTables(db, settings);
      damaged = keepDamagedTables(db, messages);
      if (!damaged.contains(QStringLiteral("Datorii"))) db.pack(QStringLiteral("Datorii"));
      upgradeSchema(db, observer, messages);
      session->databaseEmpty = db.query("SELECT COUNT(*) AS N FROM Gospodar").integer("N") == 0;
    }
  } catch (const Error& e) {
    messages.show(QStringLiteral("Pornire program"), e.message(), MessageKind::Error, button::Ok);
    return nullptr;
  }
  reportCreatedTables(created, messages);
  raiseCountersBehindTables(*session->db, dirs.data, messages);

  // From here each step fails on its own, reported, and the steps after it still run unless they
  // need what it gives.
  auto step = [&messages](const auto& work) {
    try {
      work();
      return true;
    } catch (const Error& e) {
      messages.show(QStringLiteral("Pornire program"), e.message(), MessageKind::Error, button::Ok);
      return false;
    }
  };
  store::Database& db = *session->db;
  // 6. The edition that last started on this workstation.
  step([&] {
    platform::Registry registry(edition::kRegistryKey);
    if (registry.read(QStringLiteral("VER")) != edition::kVersionText) {
      registry.write(QStringLiteral("CALE"), dirs.program);
      registry.write(QStringLiteral("VER"), edition::kVersionText);
    }
  });
  // 7. The administrator settings. Without them every tax would be assessed at the defaults as if
  // they were the town hall's rates: the program does not go on.
  if (!step([&] { observer.loadAdministratorSettings(*session); })) return nullptr;
  // 8. The village list.
  bool listed = step([&] {
    session->villages = buildVillageList(db);
    observer.villagesChanged(*session);
  });
  // 9. The village file and the rows of villages that no longer exist, from a list that was made.
  if (!dirs.connected() && listed) {
    step([&] { writeVillageFile(dirs.data, session->villages); });
    step([&] { reportSetAside(cleanOrphans(db, session->villages), messages); });
  }
  // 10, 11. Cleaning and packing.
  observer.status(QStringLiteral("Incarcare ..."));
  removeLeftTemporaryFiles(dirs.data);
  if (!dirs.connected()) step([&] { packTables(db, observer, damaged); });
  return session;
}

}  // namespace ardeva
