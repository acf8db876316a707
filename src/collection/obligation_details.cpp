/*
 * Gathers what a household was charged from three tables into one working table and reads it back
 * sorted. Obligations, debits and yearly balances pass through one insert step that gives them the
 * same columns, so that a single query can order them together. The table stays after the call,
 * until dropDetails removes it.
 */
#include "collection/obligation_details.h"

#include "core/schema.h"
#include "store/database.h"

#include <QStringList>

namespace ardeva::collection {

namespace {

// An invalid date is stored as NULL.
QVariant dateOrNull(const QDate& d) {
  return d.isValid() ? QVariant(d) : QVariant();
}

}  // namespace

// IF EXISTS lets this be called when no table was made.
void dropDetails(store::Database& db) {
  db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kDetailsTable));
}

std::vector<DetailLine> writeDetails(store::Database& db, qint64 household, WorkingYear year) {
  const schema::TableLayout& layout = schema::workingTable(kDetailsTable);
  db.createTable(layout.name, layout.columns, true);
  auto insert = [&](const DetailLine& l) {
    db.exec(QStringLiteral("INSERT INTO %1 (DINDATA, GRUPA, DENUM, DOCJUS, NR, SUMA2, RESTINI, CANT, UM) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(kDetailsTable),
            {dateOrNull(l.since), l.group, l.name, l.document, l.number, l.current, l.arrears,
             QVariant::fromValue(l.quantity), l.unit});
  };

  // COALESCE counts NULL as 0. A row with SUMA2 0 and RESTINI 40 is listed; one with neither
  // amount is left out.
  store::ResultSet claims = db.query(
      "SELECT DINDATA, GRUPA, DENUM, DOCJUS, NR, SUMA2, RESTINI, CANT, UM FROM Datorii "
      "WHERE IDGOS = ? AND (COALESCE(SUMA2, 0) <> 0 OR COALESCE(RESTINI, 0) <> 0) ORDER BY rowid",
      {household});
  for (; !claims.eof(); claims.next()) {
    // A quantity equal to an empty Fixed is listed as 1.
    Fixed quantity = claims.fixed("CANT");
    insert({claims.date("DINDATA"), claims.text("GRUPA"), claims.text("DENUM"), claims.text("DOCJUS"),
            claims.integer("NR"), claims.integer("SUMA2"), claims.integer("RESTINI"),
            quantity == Fixed() ? Fixed::fromLei(1) : quantity, claims.text("UM")});
  }

  // A debit has no arrears of its own: SUMAINI goes into the current amount, with 1 as quantity
  // and a dash as unit.
  store::ResultSet debits =
      db.query("SELECT DINDATA, GRUPA, DENUM, DOCJUS, NR, SUMAINI FROM Debit WHERE IDGOS = ? ORDER BY rowid",
               {household});
  for (; !debits.eof(); debits.next())
    insert({debits.date("DINDATA"), debits.text("GRUPA"), debits.text("DENUM"), debits.text("DOCJUS"),
            debits.integer("NR"), debits.integer("SUMAINI"), 0, Fixed::fromLei(1), QStringLiteral("-")});

  // Arrears of 100 with a deposit of 30 and an exemption of 20 leave 50. With a deposit of 120
  // they leave -40, which is listed too, since only a result of 0 is skipped.
  store::ResultSet balances = db.query(
      "SELECT GRUPA, COALESCE(DATORI, 0) - COALESCE(DEPOZI, 0) - COALESCE(SCUTIRE, 0) AS RAMAS FROM SoldCalc "
      "WHERE IDGOS = ? AND COALESCE(DATORI, 0) - COALESCE(DEPOZI, 0) - COALESCE(SCUTIRE, 0) <> 0 ORDER BY "
      "rowid",
      {household});
  for (; !balances.eof(); balances.next())
    insert({year.firstDay(), balances.text("GRUPA"), kArrearsLine, QString(), 0, 0, balances.integer("RAMAS"),
            Fixed::fromLei(1), QStringLiteral("-")});

  // Read back instead of sorted in memory, so that the names follow the database's ROMANIAN
  // collation.
  std::vector<DetailLine> lines;
  store::ResultSet rows =
      db.query(QStringLiteral("SELECT DINDATA, GRUPA, DENUM, DOCJUS, NR, SUMA2, RESTINI, CANT, UM FROM %1 "
                              "ORDER BY GRUPA COLLATE ROMANIAN, DENUM COLLATE ROMANIAN, DINDATA")
                   .arg(kDetailsTable));
  for (; !rows.eof(); rows.next())
    lines.push_back({rows.date("DINDATA"), rows.text("GRUPA"), rows.text("DENUM"), rows.text("DOCJUS"),
                     rows.integer("NR"), rows.integer("SUMA2"), rows.integer("RESTINI"), rows.fixed("CANT"),
                     rows.text("UM")});
  return lines;
}

}  // namespace ardeva::collection
