/*
 * Collects what one household owes from Debit, Datorii and SoldCalc into an in-memory WorkingSet,
 * and copies such a set into the three working tables. workingSet only reads the database: it goes
 * through each source table in rowid order, hands every row to computeDue and keeps it. The totals
 * and anythingTyped then work on the three vectors alone. writeWorkingTables takes a snapshot, so
 * the tables do not follow later changes to the set until it is called again. dropWorkingTables
 * removes them and can run whether or not they were written.
 */
#include "collection/working_set.h"

#include "core/row_insert.h"
#include "core/schema.h"
#include "core/tax_groups.h"
#include "store/database.h"

#include <QStringList>
#include <algorithm>

namespace ardeva::collection {

namespace {

// An invalid QDate becomes an empty QVariant, so a line without a date is written with no value
// instead of an unusable one.
QVariant dateOrNull(const QDate& d) {
  return d.isValid() ? QVariant(d) : QVariant();
}

// Rebuilds one working table from its schema layout. Dropping it first means that rows of an
// earlier set cannot mix with the new ones; with no rows the table still exists afterwards, empty.
void fill(store::Database& db, const char* table, const std::vector<NamedValues>& rows) {
  const schema::TableLayout& layout = schema::workingTable(QLatin1String(table));
  db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(layout.name));
  db.createTable(layout.name, layout.columns, true);
  for (const NamedValues& row : rows) insertRow(db, layout.name, row);
}

}  // namespace

qint64 WorkingSet::totalDue() const {
  qint64 sum = 0;
  for (const YearlyTax& t : yearlyTaxes) sum += t.due;
  for (const Claim& c : claims) sum += c.due;
  for (const Debit& d : debits) sum += d.due;
  return sum;
}

qint64 WorkingSet::totalPaid() const {
  qint64 sum = 0;
  for (const YearlyTax& t : yearlyTaxes) sum += t.paid;
  for (const Claim& c : claims) sum += c.paid;
  for (const Debit& d : debits) sum += d.paid;
  return sum;
}

// The generic lambda serves three vectors of different line types, which need only a paid member.
// Each line is tested by itself because the total can mislead: 50 on one line and -50 on another
// make totalPaid 0, yet this returns true.
bool WorkingSet::anythingTyped() const {
  auto typed = [](const auto& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const auto& line) { return line.paid != 0; });
  };
  return typed(yearlyTaxes) || typed(claims) || typed(debits);
}

WorkingSet workingSet(store::Database& db, qint64 household, const Terms& terms) {
  WorkingSet set;

  // Only a zero or NULL SUMAC leaves a debit out; a negative one is kept.
  store::ResultSet debits = db.query(
      "SELECT IDDEB, GRUPA, DOCJUS, NR, CATEG, DENUM, DINDATA, PENDATA, SUMAINI, SUMAC FROM Debit "
      "WHERE IDGOS = ? AND COALESCE(SUMAC, 0) <> 0 ORDER BY rowid",
      {household});
  for (; !debits.eof(); debits.next()) {
    // The values go in by position, so their order here must follow the members of Debit; the same
    // holds for Claim and YearlyTax below.
    Debit d{debits.integer("IDDEB"),   debits.text("GRUPA"),   debits.text("DOCJUS"),  debits.integer("NR"),
            debits.text("CATEG"),      debits.text("DENUM"),   debits.date("DINDATA"), debits.date("PENDATA"),
            debits.integer("SUMAINI"), debits.integer("SUMAC")};
    // Must come before push_back, which stores a copy: anything computed on d afterwards would not
    // reach the set.
    computeDue(d, terms);
    set.debits.push_back(d);
  }

  // A row counts when SUMA + REST - REDUC is not zero: 100 + 50 - 150 is left out, 100 + 0 - 30 is
  // kept. COALESCE matters twice: one NULL amount would make the whole sum NULL and drop the row,
  // and so would a NULL GRUPA in NOT IN, whereas a row without a group is kept here.
  store::ResultSet claims = db.query(
      "SELECT IDDAT, GRUPA, DENUM, DOCJUS, NR, TIP, SUMA, DINDATA, SUMA2, RESTINI, REST, REDUC FROM Datorii "
      "WHERE IDGOS = ? AND COALESCE(SUMA, 0) + COALESCE(REST, 0) - COALESCE(REDUC, 0) <> 0 "
      "AND COALESCE(GRUPA, '') NOT IN (?, ?, ?, ?) ORDER BY rowid",
      {household, tax_group::kBuildings, tax_group::kLandInside, tax_group::kLandOutside,
       tax_group::kTransport});
  for (; !claims.eof(); claims.next()) {
    Claim c{claims.integer("IDDAT"),   claims.text("GRUPA"),   claims.text("DENUM"),
            claims.text("DOCJUS"),     claims.integer("NR"),   claims.text("TIP"),
            claims.integer("SUMA"),    claims.date("DINDATA"), claims.integer("SUMA2"),
            claims.integer("RESTINI"), claims.integer("REST"), claims.integer("REDUC")};
    computeDue(c);
    set.claims.push_back(c);
  }

  // There is no condition on the amounts, so a single SoldCalc row, even with nothing to pay,
  // makes isEmpty() false.
  store::ResultSet taxes = db.query(
      "SELECT IDRES, GRUPA, SUMA, REST, REDUC, SCUTIRE, DATOR, DEPOZ, MAJOR, TIP FROM SoldCalc "
      "WHERE IDGOS = ? ORDER BY rowid",
      {household});
  for (; !taxes.eof(); taxes.next()) {
    YearlyTax t{taxes.integer("IDRES"), taxes.text("GRUPA"),    taxes.integer("SUMA"),
                taxes.integer("REST"),  taxes.integer("REDUC"), taxes.integer("SCUTIRE"),
                taxes.integer("DATOR"), taxes.integer("DEPOZ"), taxes.integer("MAJOR"),
                taxes.text("TIP")};
    computeDue(t, terms);
    set.yearlyTaxes.push_back(t);
  }
  return set;
}

void writeWorkingTables(store::Database& db, const WorkingSet& set) {
  std::vector<NamedValues> rows;
  for (const YearlyTax& t : set.yearlyTaxes)
    rows.push_back({{"IDRES", t.id},
                    {"GRUPA", t.group},
                    {"SUMA", t.yearly},
                    {"REST", t.unpaid},
                    {"REDUC", t.reduction},
                    {"SCUTIRE", t.exemption},
                    {"DATOR", t.arrears},
                    {"DEPOZ", t.deposit},
                    {"MAJOR", t.increases},
                    {"TIP", t.kind},
                    {"CUR1", t.current},
                    {"RAM1", t.netArrears},
                    {"MAJOR1", t.increasesDue},
                    {"RED1", t.reductionDue},
                    {"SCUT1", t.exemptionDue},
                    {"DEPLATA", t.due},
                    {"ACHITAT", t.paid}});
  fill(db, "Impozite", rows);

  // The vector is shared by the three tables; without clearing it the yearly taxes would be
  // inserted into Taxe as well.
  rows.clear();
  for (const Claim& c : set.claims)
    rows.push_back({{"IDDAT", c.id},
                    {"GRUPA", c.group},
                    {"DENUM", c.name},
                    {"DOCJUS", c.document},
                    {"NR", c.number},
                    {"TIP", c.kind},
                    {"SUMA", c.current},
                    {"DINDATA", dateOrNull(c.since)},
                    {"SUMA2", c.initialCurrent},
                    {"RESTINI", c.initialArrears},
                    {"REST", c.arrears},
                    {"REDUC", c.reduction},
                    {"CUR1", c.currentDue},
                    {"REST1", c.arrearsDue},
                    {"DEPLATA", c.due},
                    {"ACHITAT", c.paid}});
  fill(db, "Taxe", rows);

  rows.clear();
  // MAJOR holds the computed increasesDue here, while in Impozite it holds the stored increases
  // and the computed ones are in MAJOR1.
  for (const Debit& d : set.debits)
    rows.push_back({{"IDDEB", d.id},
                    {"GRUPA", d.group},
                    {"DOCJUS", d.document},
                    {"NR", d.number},
                    {"CATEG", d.category},
                    {"DENUM", d.name},
                    {"DINDATA", dateOrNull(d.since)},
                    {"PENDATA", dateOrNull(d.increasesFrom)},
                    {"SUMAINI", d.initial},
                    {"SUMAC", d.unpaid},
                    {"MAJOR", d.increasesDue},
                    {"DEPLATA", d.due},
                    {"ACHITAT", d.paid}});
  fill(db, "Debite", rows);
}

void dropWorkingTables(store::Database& db) {
  // A working table added to writeWorkingTables must be listed in kWorkingTables too, or it is
  // left behind here.
  for (const char* table : kWorkingTables)
    db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));
}

}  // namespace ardeva::collection
