/*
 * Rebuilds a receipt from its stored rows. One query sums them per claim and explanation;
 * readReceipt takes the common fields from the first group and the town hall's from the settings,
 * then makes a line of each group. Amounts become absolute values line by line, so totals adds
 * those and not the signed sums.
 */
#include "collection/receipt.h"

#include "core/setting_values.h"
#include "store/database.h"

#include <cstdlib>

namespace ardeva::collection {

namespace {

// The receipt rows of the document summed per claim and explanation; every other column is the
// document's own and the same on each of its rows.
const char* const kQuery =
    "SELECT SERIA, NR, DATAI, ROL, GRUPA, DENUM, CODCLAS, NUMEP, CNP, ADRESA, TIPF, PLATNUME, INCANUME, "
    "LEGITIMA, "
    "COALESCE(SUM(RESTANTA), 0) AS RAM1, COALESCE(SUM(CURENT), 0) + COALESCE(SUM(DEPOZIT), 0) AS CUR1, "
    "COALESCE(SUM(MAJOREST), 0) + COALESCE(SUM(MAJOR), 0) AS PEN1, COALESCE(SUM(REDUCERE), 0) AS RED1 "
    "FROM Chitante WHERE IDCHIT = ? AND TIP = 'C' "
    "GROUP BY TIP, SERIA, NR, DATAI, SATUL, ROL, GRUPA, DENUM, CODCLAS, NUMEP, CNP, ADRESA, TIPF, PLATNUME, "
    "INCANUME, LEGITIMA "
    "ORDER BY GRUPA COLLATE ROMANIAN, DENUM COLLATE ROMANIAN";

// Fills whichever of the two code fields does not apply to the kind of person.
const QString kNoCode = QStringLiteral(" - ");

}  // namespace

// Adds the four amounts only; claim and code stay as they are, so they are empty in totals.
void ReceiptLine::add(const ReceiptLine& other) {
  current += other.current;
  arrears += other.arrears;
  increases += other.increases;
  bonification += other.bonification;
}

ReceiptLine Receipt::totals() const {
  ReceiptLine sum;
  for (const ReceiptLine& line : lines) sum.add(line);
  return sum;
}

std::optional<Receipt> readReceipt(store::Database& db, const SettingValues& townHall, qint64 idchit) {
  store::ResultSet rows = db.query(QString::fromLatin1(kQuery), {idchit});
  // Also the answer for a payment order, whose rows have TIP 'O' and not 'C'.
  if (rows.isEmpty()) return std::nullopt;

  Receipt r;
  r.county = townHall.text(QStringLiteral("JudetulLab"));
  r.municipality = townHall.text(QStringLiteral("PrimariaLab"));
  r.fiscalCode = townHall.text(QStringLiteral("CUILab"));
  r.locality = townHall.text(QStringLiteral("LocalitateaLab")).toUpper();
  // Read from the first group without moving on, so the loop below still starts with it.
  r.series = rows.text("SERIA");
  r.number = rows.integer("NR");
  r.date = rows.date("DATAI");
  r.taxpayer = rows.text("NUMEP");
  r.address = rows.text("ADRESA");
  r.payer = rows.text("PLATNUME");
  // Any TIPF other than "F", an empty one included, is treated as a company.
  const bool natural = rows.text("TIPF") == u"F";
  r.personKind = natural ? QStringLiteral("PF") : QStringLiteral("PJ");
  r.roll = rows.text("ROL");
  // Both kinds of code are stored in CNP; the kind of person decides which field gets it.
  r.personalCode = natural ? rows.text("CNP") : kNoCode;
  r.companyCode = natural ? kNoCode : rows.text("CNP");
  r.cashierIdentity = rows.text("LEGITIMA");
  r.cashierName = rows.text("INCANUME");
  for (; !rows.eof(); rows.next()) {
    ReceiptLine line;
    // A yearly tax has no explanation: its name stands alone, without a dash after it.
    const QString explanation = rows.text("DENUM");
    line.claim =
        rows.text("GRUPA") + (explanation.isEmpty() ? QString() : QStringLiteral(" - ") + explanation);
    line.code = rows.text("CODCLAS");
    // The sign is dropped after the sum: rows of -30 and -20 give 50, rows of 30 and -20 give 10.
    // CUR1 includes the deposit, so 80 current and 20 deposit show as 100.
    line.current = std::llabs(rows.integer("CUR1"));
    line.arrears = std::llabs(rows.integer("RAM1"));
    line.increases = std::llabs(rows.integer("PEN1"));
    line.bonification = std::llabs(rows.integer("RED1"));
    r.lines.push_back(line);
  }
  return r;
}

}  // namespace ardeva::collection
