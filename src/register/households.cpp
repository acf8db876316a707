/*
 * Reads household rows of Gospodar into Household values and writes them back, keeping the
 * dependent rows of other tables in step. Adding, changing and deleting each run in one
 * transaction, committed as the last database step, so a household changes together with its
 * asset, obligation and balance rows. Adding and changing put the household through problem()
 * again inside that transaction. Lists come back already sorted by the database, while
 * nameBefore() and rollBefore() compare in memory. The village list lives outside the database, in
 * a text file of the data directory.
 */
#include "register/households.h"

#include "base/error.h"
#include "core/ansi_text.h"
#include "core/messages.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/text_rules.h"
#include "register/asset_pages.h"
#include "register/personal_code.h"
#include "store/database.h"
#include "store/sql_functions.h"

#include <QDir>

namespace ardeva::households {

// The values fill Household by position, so their order must follow the struct's fields; the
// columns are looked up by name, so their order in the SELECT does not matter.
Household fromRecord(const store::Record& r) {
  return {r.integer("IDGOS"), r.text("SATUL"), r.text("ROL"),    r.text("NUMEP"), r.text("CNP"),
          r.text("ADRESA"),   r.text("TIP"),   r.text("SCUTIT"), r.text("OBS"),   r.text("NOTAX")};
}

std::vector<Household> list(store::Database& db, const QString& village) {
  // The condition and its bound value come and go together: without a village there is neither a
  // placeholder nor a value for it.
  QString where = village.isEmpty() ? QString() : QStringLiteral(" WHERE SATUL = ?");
  store::ResultSet rows = db.query(
      QStringLiteral("SELECT %1 FROM Gospodar%2 ORDER BY SATUL COLLATE ROMANIAN, NUMEP COLLATE ROMANIAN, ROL")
          .arg(kColumns, where),
      village.isEmpty() ? QVariantList{} : QVariantList{village});
  std::vector<Household> all;
  for (; !rows.eof(); rows.next()) all.push_back(fromRecord(rows));
  return all;
}

std::optional<Household> find(store::Database& db, qint64 id) {
  store::ResultSet found =
      db.query(QStringLiteral("SELECT %1 FROM Gospodar WHERE IDGOS = ?").arg(kColumns), {id});
  if (found.isEmpty()) return std::nullopt;
  return fromRecord(found);
}

QString aboutHousehold(const Household& h, const QString& error) {
  return QStringLiteral("Gospodaria %1, rol %2, %3: %4").arg(h.name, h.roll, h.village, error);
}

bool nameBefore(const QString& a, const QString& b) {
  return store::compareRomanian(a, b) < 0;
}

// Compares the leading digits as numbers, then the whole text: "3" comes before "12", while "12"
// and "12A" are both 12 and are left to nameBefore(). A roll without leading digits, or with more
// than a qint64 holds, counts as 0.
bool rollBefore(const QString& a, const QString& b) {
  auto number = [](const QString& roll) {
    qsizetype digits = 0;
    while (digits < roll.size() && roll[digits].isDigit()) ++digits;
    return roll.left(digits).toLongLong();
  };
  const qint64 x = number(a), y = number(b);
  return x != y ? x < y : nameBefore(a, b);
}

// Belongs before problem(), which tests the locality, roll number and name exactly as given. The
// code is left as typed; problem() trims it for its check only.
Household normalized(const Household& h) {
  Household n = h;
  for (QString* field : {&n.village, &n.roll, &n.name, &n.address}) *field = squeezeSpaces(*field);
  return n;
}

bool isValidCode(const QString& code) {
  return personal_code::isValid(code) || isValidFiscalCode(code);
}

Problem problem(store::Database& db, const Household& h, std::optional<qint64> editing) {
  using Field = HouseholdField;
  if (h.village.isEmpty()) return {Field::Village, QStringLiteral("Lipseste Localitatea!")};
  if (h.roll.isEmpty()) return {Field::Roll, QStringLiteral("Numar de ROL incorect!")};
  if (!h.code.trimmed().isEmpty() && !isValidCode(h.code.trimmed()))
    return {Field::Code, QStringLiteral("CNP / CUI incorect!")};
  if (h.name.isEmpty()) return {Field::Name, QStringLiteral("Lipseste Capul de gospodarie!")};
  // A household being edited must not collide with itself: when 7 keeps its pair, its own row
  // matches but is excluded, and the count is 0. For a new household the excluded identifier is
  // -1.
  qint64 same = db.query("SELECT COUNT(*) AS N FROM Gospodar WHERE SATUL = ? AND ROL = ? AND IDGOS <> ?",
                         {h.village, h.roll, editing.value_or(-1)})
                    .integer("N");
  if (same > 0) return {Field::Roll, QStringLiteral("Numarul de ROL exista deja in localitatea aleasa!")};
  return {};
}

namespace {

// Checked again inside the transaction that stores the household: another workstation may have
// taken its roll number since the dialog checked it.
void refuseProblem(store::Database& db, const Household& h, std::optional<qint64> editing) {
  // The throw leaves add() or modify() before its commit.
  if (Problem p = problem(db, h, editing); p) throw Error(p.text);
}

}  // namespace

qint64 add(store::Database& db, SettingsFile& settings, const Household& h, const QString& defaultZone,
           const QString& defaultRank) {
  // Taken from the settings before the transaction starts; a household refused afterwards does not
  // give its number back, so IDGOS can have gaps.
  qint64 id = settings.nextNumber(SettingsFile::kCounters, "IDGOS").toLongLong();
  store::Transaction t(db);
  refuseProblem(db, h, std::nullopt);
  db.exec(
      "INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, ADRESA, TIP, SCUTIT, OBS, NOTAX) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {id, h.village, h.roll, h.name, h.code, h.address, h.type, h.exempt, h.observations, h.noIncreases});
  // In the same transaction as the insert, so that no household is committed without its asset
  // rows.
  asset_pages::createEmptyRows(db, id, defaultZone, defaultRank);
  t.commit();
  return id;
}

void modify(store::Database& db, const Household& before, const Household& after) {
  store::Transaction t(db);
  // The identifier comes from `before` throughout; `after.id` is not used, either here or in the
  // UPDATE.
  refuseProblem(db, after, before.id);
  db.exec(
      "UPDATE Gospodar SET SATUL = ?, ROL = ?, NUMEP = ?, CNP = ?, ADRESA = ?, TIP = ?, SCUTIT = ?, OBS = ?, "
      "NOTAX = ? WHERE IDGOS = ?",
      {after.village, after.roll, after.name, after.code, after.address, after.type, after.exempt,
       after.observations, after.noIncreases, before.id});
  // These tables carry their own copy of the locality and roll number. The rows are found by the
  // old pair, so `before` must hold it as stored, or they stay behind.
  for (const char* table : {"Datorii", "SoldCalc"})
    db.exec(QStringLiteral("UPDATE %1 SET SATUL = ?, ROL = ? WHERE SATUL = ? AND ROL = ?")
                .arg(QLatin1String(table)),
            {after.village, after.roll, before.village, before.roll});
  t.commit();
}

void remove(store::Database& db, const Household& h, Progress& progress) {
  progress.setDescription(QStringLiteral("Sterg gospodaria..."));
  progress.setMaximum(100);
  ShownProgress shown(progress);
  store::Transaction t(db);
  db.exec("DELETE FROM Gospodar WHERE IDGOS = ?", {h.id});
  progress.setPosition(20);
  for (const QString& table : asset_pages::tables())
    db.exec(QStringLiteral("DELETE FROM %1 WHERE IDGOS = ?").arg(table), {h.id});
  progress.setPosition(60);
  // By the household's own identifier: a locality and roll number may have been another
  // household's before, and its rows carry them still. Issued receipts are the cash desk's record
  // of money taken and stay whatever becomes of the household.
  for (const char* table : {"Datorii", "SoldCalc"})
    db.exec(QStringLiteral("DELETE FROM %1 WHERE IDGOS = ?").arg(QLatin1String(table)), {h.id});
  progress.setPosition(100);
  t.commit();
}

QStringList villages(const QString& dataDirectory) {
  return readAnsiLines(QDir(dataDirectory).filePath(kVillageListFile));
}

void appendVillage(const QString& dataDirectory, QStringList& list, const QString& village) {
  if (list.contains(village)) return;
  // The list is handed over whole to be written, so it must already hold all the villages of the
  // file and not a selection of them.
  list << village;
  writeAnsiLines(QDir(dataDirectory).filePath(kVillageListFile), list);
}

}  // namespace ardeva::households
