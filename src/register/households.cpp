#include "register/households.h"

#include "core/ansi_text.h"
#include "core/messages.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/store/database.h"
#include "core/text_rules.h"
#include "register/personal_code.h"

#include <QDir>
#include <QRegularExpression>

namespace ardeva::households {

namespace {

const QString kVillageFile = QStringLiteral("Sate.lst");

// The value of a column of an empty asset row: 0, but in the buildings' table the material 1, the
// default zone and rank, "NU" for the yes/no columns and the dwelling number k for building k.
QVariant emptyValue(const store::Column& c, const QString& zone, const QString& rank) {
  static const QRegularExpression material(QStringLiteral("^(C[1-4]C|CAC2?)$"));
  static const QRegularExpression zoneColumn(QStringLiteral("^(C[1-4]Z|CAZ2?)$"));
  static const QRegularExpression rankColumn(QStringLiteral("^(C[1-4]R|CAR2?)$"));
  static const QRegularExpression dwelling(QStringLiteral("^NR([1-4])$"));
  if (material.match(c.name).hasMatch()) return 1;
  if (zoneColumn.match(c.name).hasMatch()) return zone;
  if (rankColumn.match(c.name).hasMatch()) return rank;
  if (auto m = dwelling.match(c.name); m.hasMatch()) return m.captured(1).toInt();
  if (c.type == store::Column::Type::Char) return QStringLiteral("NU");  // AM1, INV1, AMA1, INVA1, ...
  return 0;
}

}  // namespace

Household fromRecord(const store::Record& r) {
  return {r.integer("IDGOS"), r.text("SATUL"), r.text("ROL"), r.text("NUMEP"), r.text("CNP"), r.text("ADRESA"),
          r.text("TIP"),      r.text("SCUTIT"), r.text("OBS"), r.text("NOTAX")};
}

std::vector<Household> list(store::Database& db, const QString& village) {
  QString where = village.isEmpty() ? QString() : QStringLiteral(" WHERE SATUL = ?");
  store::ResultSet rows = db.query(QStringLiteral("SELECT %1 FROM Gospodar%2 ORDER BY SATUL, NUMEP, ROL").arg(kColumns, where),
                                   village.isEmpty() ? QVariantList{} : QVariantList{village});
  std::vector<Household> all;
  for (; !rows.eof(); rows.next()) all.push_back(fromRecord(rows));
  return all;
}

Household normalized(const Household& h) {
  Household n = h;
  for (QString* field : {&n.village, &n.roll, &n.name, &n.address}) *field = squeezeSpaces(*field);
  return n;
}

bool isValidCode(const QString& code) { return personal_code::isValid(code) || isValidFiscalCode(code); }

Problem problem(store::Database& db, const Household& h, std::optional<qint64> editing) {
  using Field = Problem::Field;
  if (h.village.isEmpty()) return {Field::Village, QStringLiteral("Lipseste Localitatea!")};
  if (h.roll.isEmpty()) return {Field::Roll, QStringLiteral("Numar de ROL incorect!")};
  if (!h.code.trimmed().isEmpty() && !isValidCode(h.code.trimmed())) return {Field::Code, QStringLiteral("CNP / CUI incorect!")};
  if (h.name.isEmpty()) return {Field::Name, QStringLiteral("Lipseste Capul de gospodarie!")};
  qint64 same = db.query("SELECT COUNT(*) AS N FROM Gospodar WHERE SATUL = ? AND ROL = ? AND IDGOS <> ?",
                         {h.village, h.roll, editing.value_or(-1)})
                    .integer("N");
  if (same > 0) return {Field::Roll, QStringLiteral("Numarul de ROL exista deja in localitatea aleasa!")};
  return {};
}

const QStringList& assetTables() {
  static const QStringList tables = {"Pag1", "Pag2", "Pag4", "Pag5", "Pag6", "Pag7", "Pag8"};
  return tables;
}

void createEmptyAssetRow(store::Database& db, const QString& table, qint64 id, const QString& defaultZone,
                         const QString& defaultRank) {
  QStringList names;
  QVariantList values;
  for (const store::Column& c : schema::table(table).columns) {
    names << c.name;
    values << (c.name == u"IDGOS" ? QVariant(id) : emptyValue(c, defaultZone, defaultRank));
  }
  db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(table, names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u',')),
          values);
}

void createEmptyAssetRows(store::Database& db, qint64 id, const QString& defaultZone, const QString& defaultRank) {
  for (const QString& table : assetTables()) createEmptyAssetRow(db, table, id, defaultZone, defaultRank);
}

store::ResultSet assetRow(store::Database& db, const QString& table, qint64 id, const QString& defaultZone,
                          const QString& defaultRank, const QString& columns) {
  QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE IDGOS = ?").arg(columns, table);
  store::ResultSet row = db.query(sql, {id});
  if (!row.isEmpty()) return row;
  createEmptyAssetRow(db, table, id, defaultZone, defaultRank);
  return db.query(sql, {id});
}

qint64 add(store::Database& db, SettingsFile& settings, const Household& h, const QString& defaultZone,
           const QString& defaultRank) {
  qint64 id = settings.nextNumber("SERVER", "IDGOS").toLongLong();
  store::Transaction t(db);
  db.exec("INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, ADRESA, TIP, SCUTIT, OBS, NOTAX) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {id, h.village, h.roll, h.name, h.code, h.address, h.type, h.exempt, h.observations, h.noIncreases});
  createEmptyAssetRows(db, id, defaultZone, defaultRank);
  t.commit();
  return id;
}

void modify(store::Database& db, const Household& before, const Household& after) {
  store::Transaction t(db);
  db.exec("UPDATE Gospodar SET SATUL = ?, ROL = ?, NUMEP = ?, CNP = ?, ADRESA = ?, TIP = ?, SCUTIT = ?, OBS = ?, "
          "NOTAX = ? WHERE IDGOS = ?",
          {after.village, after.roll, after.name, after.code, after.address, after.type, after.exempt,
           after.observations, after.noIncreases, before.id});
  for (const char* table : {"Datorii", "SoldCalc"})
    db.exec(QStringLiteral("UPDATE %1 SET SATUL = ?, ROL = ? WHERE SATUL = ? AND ROL = ?").arg(QLatin1String(table)),
            {after.village, after.roll, before.village, before.roll});
  t.commit();
}

void remove(store::Database& db, const Household& h, Progress& progress) {
  progress.setDescription(QStringLiteral("Sterg gospodaria..."));
  progress.setMaximum(100);
  progress.show();
  try {
    store::Transaction t(db);
    db.exec("DELETE FROM Gospodar WHERE IDGOS = ?", {h.id});
    progress.setPosition(20);
    for (const QString& table : assetTables()) db.exec(QStringLiteral("DELETE FROM %1 WHERE IDGOS = ?").arg(table), {h.id});
    progress.setPosition(60);
    for (const char* table : {"Datorii", "SoldCalc", "Chitante"})
      db.exec(QStringLiteral("DELETE FROM %1 WHERE SATUL = ? AND ROL = ?").arg(QLatin1String(table)), {h.village, h.roll});
    progress.setPosition(100);
    t.commit();
  } catch (...) {
    progress.hide();
    throw;
  }
  progress.hide();
}

QStringList villages(const QString& dataDirectory) { return readAnsiLines(QDir(dataDirectory).filePath(kVillageFile)); }

void appendVillage(const QString& dataDirectory, QStringList& list, const QString& village) {
  if (list.contains(village)) return;
  list << village;
  writeAnsiLines(QDir(dataDirectory).filePath(kVillageFile), list);
}

}  // namespace ardeva::households
