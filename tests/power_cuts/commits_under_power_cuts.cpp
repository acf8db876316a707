#include "power_cuts/commits_under_power_cuts.h"

#include "admin/administrator_settings.h"
#include "admin/repair_fixture.h"
#include "admin/verification.h"
#include "collection/document.h"
#include "core/database_setup.h"
#include "core/password.h"
#include "core/settings_file.h"
#include "core/user_file.h"
#include "store/database.h"
#include "store/journal.h"
#include "support/helpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>

namespace ardeva::test {

namespace {

const collection::Cashier kCashier{"CASIER1", "CI AB 123"};
const QDate kNewYear(2009, 1, 1);

// Every table of the directory as the program reads it, row by row: what tells the states of a
// commit apart. `rows` gets the count of rows of each table, by file name.
QString tablesAsRead(store::Database& db, const QString& folder, QMap<QString, qint64>* rows = nullptr) {
  QString all;
  for (const QString& file : QDir(folder).entryList({"*.dbf"}, QDir::Files, QDir::Name)) {
    const QStringList table =
        test::rows(db, QStringLiteral("SELECT * FROM %1").arg(QFileInfo(file).baseName()));
    all += file + u'\n' + table.join(u'\n') + u'\n';
    if (rows) rows->insert(file, table.size());
  }
  return all;
}

// The counters of the settings file that hand out the documents' identifiers, and the identifiers
// the tables already hold.
QString counterFault(store::Database& db, const SettingsFile& settings) {
  const struct {
    const char* key;
    const char* used;
  } counters[] = {{"IDCHIT", "SELECT MAX(IDCHIT) AS N FROM Chitante"},
                  {"IDANUL", "SELECT MAX(IDANUL) AS N FROM Chitante"}};
  for (const auto& c : counters) {
    const qint64 next = settings.currentNumber(SettingsFile::kCounters, c.key).toLongLong();
    const qint64 used = db.query(c.used).integer("N");
    if (next <= used)
      return QStringLiteral("the counter %1 would hand out %2, which %3 already holds")
          .arg(c.key)
          .arg(next)
          .arg(used);
  }
  return {};
}

// A town hall's data directory with one taxpayer, POP ION, who owes a yearly tax and three claims.
void prepareTaxpayer(const QString& folder) {
  store::Database db(folder);
  SettingsFile settings(folder);
  createMissingTables(db, settings);
  admin::AdministratorSettings().save(db, settings);
  db.exec("UPDATE CODCL SET CODCLF = '07.02.01', CODCLJ = '07.02.02' WHERE GRUPA = 'Impozit pe cladiri'");
  db.exec(
      "INSERT INTO CODCL (IDCOD, GRUPA, CODCLF, CODCLJ, TIP) VALUES (90, 'Amenda', '35.01', '35.02', 'T')");
  db.exec(
      "INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, ADRESA, TIP, SCUTIT, NOTAX) VALUES "
      "(7, 'Deleni', '12', 'POP ION', '1800101123456', 'Str. Mare 3', 'FIZICA', 'NU', 'NU')");
  db.exec(
      "INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, SUMA, REST, REDUC, SCUTIRE, DATOR, DEPOZ, MAJOR) "
      "VALUES (11, 7, 'Impozit pe cladiri', 300, 300, 0, 0, 50, 0, 0)");
  db.exec(
      "INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, DOCJUS, SUMA, REST, REDUC) VALUES "
      "(2, 7, 'Amenda', 'PV 12', 100, 0, 0), (3, 7, 'Amenda', 'PV 13', 60, 0, 0)");
  db.exec(
      "INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, SUMAINI, SUMAC) VALUES (5, 7, 'Amenda', 'Vanzare', 40, "
      "40)");
  user_file::write(QDir(folder).filePath(user_file::kFileName),
                   {{"CASIER1", password::hash("X"), 2, "CI AB 123"}});
  settings.write("CASIER1", "SERIA", "AR");
  settings.write("CASIER1", "CHIT", "41");
}

// Pays the amounts on the taxpayer's lines (by IDRES / IDDAT / IDDEB); returns the receipt's number.
qint64 pay(store::Database& db, SettingsFile& settings, const std::map<qint64, qint64>& amounts) {
  const collection::Terms terms{kNewYear};
  collection::WorkingSet set = collection::workingSet(db, 7, terms);
  auto typed = [&](qint64 id) { return amounts.contains(id) ? amounts.at(id) : 0; };
  for (auto& t : set.yearlyTaxes) t.paid = typed(t.id);
  for (auto& c : set.claims) c.paid = typed(c.id);
  for (auto& d : set.debits) d.paid = typed(d.id);
  QString refusal;
  std::optional<collection::Draft> draft =
      collection::draft(db, settings, kCashier, households::list(db).front(), terms, set, &refusal);
  if (!draft) throw Error(refusal);
  draft->payer = QStringLiteral("POP ION");
  const qint64 number = draft->lines.front().number;
  collection::store(db, settings, kCashier, *draft);
  return number;
}

// One commit of the work, which it reports stored under the name it returns.
using Commit = std::function<QString(store::Database&, SettingsFile&)>;
// What else a state must hold, found by the workstation that opens it; nothing when it holds.
using AlsoHolds = std::function<QString(store::Database&, const QString& folder)>;

// The states a power cut during the commits may leave in the prepared directory: each holds the
// tables after one of the commits (or before all), every commit reported stored, a settings file
// the program wrote whole, and what `alsoHolds` asks.
PowerCuts::Outcome commits(const QString& folder, const std::vector<Commit>& work, const AlsoHolds& alsoHolds,
                           int states, unsigned seed, PowerCuts::Flushes flushes) {
  // The first commit makes the journal, whose name must outlast a power cut as well.
  QFile::remove(QDir(folder).filePath(store::Journal::kFileName));
  const QString settingsName = SettingsFile::kFileName;
  std::vector<QString> committed;  // the tables after each commit, the first before any
  PowerCuts cuts(folder);
  {
    store::Database db(folder);
    SettingsFile settings(folder);
    committed.push_back(tablesAsRead(db, folder));
    for (const Commit& commit : work) {
      const QString stored = commit(db, settings);
      committed.push_back(tablesAsRead(db, folder));
      cuts.reported(stored);
    }
  }
  cuts.stop();
  const QList<QByteArray> settingsVersions = cuts.versionsOf(settingsName);

  return cuts.replay(
      states, seed,
      [&](const QString& state, const QStringList& reported, QMap<QString, qint64>& rows) {
        store::Database db(state);
        const auto at = std::find(committed.begin(), committed.end(), tablesAsRead(db, state, &rows));
        if (at == committed.end())
          return QStringLiteral("the tables are those of no commit: one is half written");
        const qsizetype made = at - committed.begin();
        if (made < reported.size())
          return QStringLiteral("%1 was reported stored and is gone").arg(reported[made]);
        if (!settingsVersions.contains(readFile(QDir(state).filePath(settingsName))))
          return QStringLiteral("the settings file is none the program wrote whole");
        return alsoHolds ? alsoHolds(db, state) : QString();
      },
      flushes);
}

PowerCuts::Outcome payments(int states, unsigned seed, PowerCuts::Flushes flushes) {
  QTemporaryDir dir;
  prepareTaxpayer(dir.path());
  std::vector<Commit> work;
  for (const std::map<qint64, qint64>& amounts :
       {std::map<qint64, qint64>{{11, 150}, {2, 100}}, std::map<qint64, qint64>{{3, 60}, {5, 40}, {11, 100}}})
    work.push_back([amounts](store::Database& db, SettingsFile& settings) {
      return QStringLiteral("chitanta %1").arg(pay(db, settings, amounts));
    });
  return commits(
      dir.path(), work,
      [](store::Database& db, const QString& folder) { return counterFault(db, SettingsFile(folder)); },
      states, seed, flushes);
}

// A value of an obligation changed, then a balance deleted, each with its record of the repair.
PowerCuts::Outcome repairs(int states, unsigned seed, PowerCuts::Flushes flushes) {
  QTemporaryDir dir;
  {
    store::Database db(dir.path());
    SettingsFile settings(dir.path());
    createMissingTables(db, settings);
    addRepairFixture(db);
  }
  const std::vector<Commit> work = {
      [](store::Database& db, SettingsFile&) {
        const admin::RawRows rows = admin::rawRows(db, admin::RepairedTable::Obligations, "12");
        admin::changeValue(db, rows, 0, int(rows.columns.indexOf("SUMA")), "450", "ADMIN");
        return QStringLiteral("SUMA 450 of IDDAT 1");
      },
      [](store::Database& db, SettingsFile&) {
        admin::deleteRow(db, admin::rawRows(db, admin::RepairedTable::Balances, "9"), 0, "ADMIN");
        return QStringLiteral("IDRES 16 deleted");
      }};
  return commits(dir.path(), work, {}, states, seed, flushes);
}

// The settings file alone: counters handed out one after the other, then a setting changed.
PowerCuts::Outcome settingsChanges(int states, unsigned seed, PowerCuts::Flushes flushes) {
  QTemporaryDir dir;
  {
    SettingsFile settings(dir.path());
    settings.write("CASIER1", "SERIA", "AR");
    settings.write(SettingsFile::kCounters, "IDGOS", "100");
  }
  PowerCuts cuts(dir.path());
  {
    SettingsFile settings(dir.path());
    for (int i = 0; i < 3; ++i)
      cuts.reported(QStringLiteral("IDGOS %1").arg(settings.nextNumber(SettingsFile::kCounters, "IDGOS")));
    settings.write("CASIER1", "SERIA", "BT");
    cuts.reported(QStringLiteral("SERIA BT"));
  }
  cuts.stop();
  const QList<QByteArray> versions = cuts.versionsOf(SettingsFile::kFileName);

  return cuts.replay(
      states, seed,
      [&](const QString& folder, const QStringList& reported, QMap<QString, qint64>&) {
        if (!versions.contains(readFile(QDir(folder).filePath(SettingsFile::kFileName))))
          return QStringLiteral("the settings file is none the program wrote whole");
        SettingsFile settings(folder);
        qint64 handedOut = 0;
        for (const QString& r : reported)
          if (r.startsWith(u"IDGOS ")) handedOut = r.section(u' ', 1).toLongLong();
        if (settings.currentNumber(SettingsFile::kCounters, "IDGOS").toLongLong() <= handedOut)
          return QStringLiteral("IDGOS would hand out %1 again").arg(handedOut);
        if (reported.contains(u"SERIA BT") && settings.read("CASIER1", "SERIA") != u"BT")
          return QStringLiteral("the series reported changed is not");
        return QString();
      },
      flushes);
}

}  // namespace

PowerCuts::Outcome commitsUnderPowerCuts(CommitKind kind, int states, unsigned seed,
                                         PowerCuts::Flushes flushes) {
  switch (kind) {
    case CommitKind::Payment:
      return payments(states, seed, flushes);
    case CommitKind::Repair:
      return repairs(states, seed, flushes);
    case CommitKind::Settings:
      break;
  }
  return settingsChanges(states, seed, flushes);
}

}  // namespace ardeva::test
