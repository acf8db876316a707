#include "admin/verification.h"

#include "core/clock.h"
#include "core/row_insert.h"
#include "core/tax_groups.h"
#include "core/tax_lists.h"
#include "store/database.h"
#include "store/store_error.h"

#include <cmath>

namespace ardeva::admin {

namespace {

const QString kRepairs = QStringLiteral("Reparatii");

// A data directory of a server where no start of this version has made the record yet: a repair
// there would go unrecorded.
void requireRecord(store::Database& db) {
  if (!db.hasTable(kRepairs))
    throw Error(QStringLiteral("Tabela %1, in care se inregistreaza reparatiile, lipseste din %2. Porniti "
                               "intai programul pe calculatorul care tine datele, ca sa o creeze.")
                    .arg(kRepairs, db.directory()));
}

// A column's name as the table's file spells it, quoted for SQL.
QString quoted(QString column) {
  return u'"' + column.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QStringList valuesOf(const store::ResultSet& row, int from) {
  QStringList values;
  for (int c = from; c < row.columnCount(); ++c) values << row.text(row.columnName(c));
  return values;
}

// The row read again inside the transaction: still as the window shows it, or refused.
void checkUnchanged(store::Database& db, const RawRows& rows, const RawRow& row) {
  // The table's name is one of the two fixed ones, never input.
  store::ResultSet now =
      db.query(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(tableName(rows.table)), {row.record});
  if (now.eof() || valuesOf(now, 0) != row.values)
    throw RowChanged(QStringLiteral("Randul %1 al tabelei %2 a fost modificat sau sters intre timp pe alt "
                                    "calculator. Tabela este citita din nou: verificati si reluati.")
                         .arg(row.record)
                         .arg(tableName(rows.table)));
}

void record(store::Database& db, const RawRows& rows, const RawRow& row, const QString& user,
            const QString& operation, int column, const QString& after) {
  const qsizetype id = rows.columns.indexOf(idColumn(rows.table));
  const QDateTime now = clock::now();
  insertRow(db, kRepairs,
            {{"DATAREP", now.date()},
             {"ORAREP", now.time().toString(Qt::ISODate)},
             {"UTILIZ", user},
             {"TABELA", tableName(rows.table)},
             {"IDRAND", id < 0 ? QString() : row.values.at(id)},
             {"OPERATIE", operation},
             {"COLOANA", rows.columns.at(column)},
             {"VECHI", row.values.at(column)},
             {"NOU", after}});
}

}  // namespace

QString tableName(RepairedTable table) {
  return table == RepairedTable::Obligations ? QStringLiteral("Datorii") : QStringLiteral("SoldCalc");
}

QString idColumn(RepairedTable table) {
  return table == RepairedTable::Obligations ? QStringLiteral("IDDAT") : QStringLiteral("IDRES");
}

RawRows rawRows(store::Database& db, RepairedTable table, const QString& roll) {
  QString sql = QStringLiteral("SELECT rowid, * FROM %1").arg(tableName(table));
  QVariantList parameters;
  if (!roll.isEmpty()) {
    sql += QStringLiteral(" WHERE ROL = ?");
    parameters << roll;
  }
  store::ResultSet rows = db.query(sql + QStringLiteral(" ORDER BY rowid"), parameters);
  RawRows raw{table, {}, {}};
  for (int c = 1; c < rows.columnCount(); ++c) raw.columns << rows.columnName(c);
  for (; !rows.eof(); rows.next()) raw.rows.push_back({rows.integer("rowid"), valuesOf(rows, 1)});
  return raw;
}

RawRow changeValue(store::Database& db, const RawRows& rows, size_t row, int column, const QString& text,
                   const QString& user) {
  const RawRow& before = rows.rows.at(row);
  if (text == before.values.at(column)) return before;
  requireRecord(db);
  const QString table = tableName(rows.table);
  store::Transaction t(db);
  checkUnchanged(db, rows, before);
  db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(table, quoted(rows.columns.at(column))),
          {text, before.record});
  RawRow after{
      before.record,
      valuesOf(db.query(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(table), {before.record}), 0)};
  // The store rounds a number to the decimals of its column: a repaired amount is written as typed
  // or not at all.
  bool typedNumber = false, heldNumber = false;
  const double typed = text.trimmed().toDouble(&typedNumber);
  const double held = after.values.at(column).toDouble(&heldNumber);
  if (typedNumber && heldNumber && std::isfinite(typed) && typed != held)
    throw store::StoreError(
        QStringLiteral("Valoarea \"%1\" are mai multe zecimale decat pastreaza coloana %2 a tabelei %3 (ar "
                       "deveni %4).")
            .arg(text, rows.columns.at(column), table, after.values.at(column)));
  // "7" typed over "7" of a decimal, or a blank over a blank: the row holds what it held.
  if (after.values == before.values) return before;
  record(db, rows, before, user, QStringLiteral("MODIFICARE"), column, after.values.at(column));
  t.commit();
  return after;
}

void deleteRow(store::Database& db, const RawRows& rows, size_t row, const QString& user) {
  const RawRow& gone = rows.rows.at(row);
  requireRecord(db);
  store::Transaction t(db);
  checkUnchanged(db, rows, gone);
  db.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(tableName(rows.table)), {gone.record});
  bool recorded = false;
  for (int c = 0; c < rows.columns.size(); ++c)
    if (!gone.values.at(c).isEmpty()) {
      record(db, rows, gone, user, QStringLiteral("STERGERE"), c, {});
      recorded = true;
    }
  // A blank row held nothing to record, yet its deletion is a repair too: a line for its identifier.
  if (!recorded)
    record(db, rows, gone, user, QStringLiteral("STERGERE"),
           int(qMax(rows.columns.indexOf(idColumn(rows.table)), 0)), {});
  t.commit();
}

std::vector<Repair> repairs(store::Database& db) {
  requireRecord(db);
  std::vector<Repair> all;
  for (store::ResultSet r = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(kRepairs));
       !r.eof(); r.next())
    all.push_back({r.date("DATAREP"), r.text("ORAREP"), r.text("UTILIZ"), r.text("TABELA"), r.text("IDRAND"),
                   r.text("OPERATIE"), r.text("COLOANA"), r.text("VECHI"), r.text("NOU")});
  return all;
}

std::vector<Duplicate> duplicates(store::Database& db, RepairedTable table) {
  // A taxpayer has one row of vessels (the tenth of the water transport means) among his
  // obligations, and one building tax balance.
  const bool obligations = table == RepairedTable::Obligations;
  const QString kind = obligations ? tax_lists::boats().at(9) : tax_group::kBuildings;
  store::ResultSet r =
      db.query(QStringLiteral("SELECT ROL, COUNT(*) AS NR FROM %1 WHERE %2 = ? GROUP BY ROL "
                              "HAVING COUNT(*) <> 1 ORDER BY CAST(ROL AS FLOAT), ROL")
                   .arg(tableName(table), obligations ? QStringLiteral("DENUM") : QStringLiteral("GRUPA")),
               {kind});
  std::vector<Duplicate> found;
  for (; !r.eof(); r.next()) found.push_back({r.text("ROL"), r.integer("NR")});
  return found;
}

}  // namespace ardeva::admin
