/*
 * Puts what a household owes into the figures and lines its documents print. termsOf() gives the
 * conditions at the date, collection::workingSet() computes the amounts under them, and
 * householdSituation() rearranges the result, adding from the Datorii table the assets behind each
 * yearly tax. The household's total comes from the working set, not from the printed lines.
 */
#include "documents/household_situation.h"

#include "core/setting_values.h"
#include "register/households.h"
#include "store/database.h"

namespace ardeva::documents {

namespace {

// A null date gives an empty text.
QString dayText(const QDate& d) {
  return d.toString(QStringLiteral("dd.MM.yyyy"));
}

TaxOnNotice onNotice(store::Database& db, qint64 household, const collection::YearlyTax& t) {
  TaxOnNotice n{t.group};
  // Arrears of -100 and a current amount of 60 give -40, shown as a credit of 40 with both amounts
  // 0; -30 and 50 give 20, so they are shown as they are.
  const qint64 owed = t.netArrears + t.current;
  if (owed < 0) {
    n.credit = -owed;
  } else {
    n.arrears = t.netArrears;
    n.current = t.current;
  }
  // Both are copied from the working set, not added up from the figures above.
  n.increases = t.increasesDue;
  n.total = t.due;
  store::ResultSet assets = db.query(
      "SELECT DENUM, CANT, UM FROM Datorii WHERE IDGOS = ? AND GRUPA = ? AND CANT > 0 ORDER BY rowid",
      {household, t.group});
  for (; !assets.eof(); assets.next())
    n.details << assets.text("DENUM") + QStringLiteral("   : ") + assets.fixed("CANT").toShortString() +
                     assets.text("UM") + u';';
  return n;
}

}  // namespace

collection::Terms termsOf(const households::Household& household, QDate date, const SettingValues& values,
                          const WorkingYear& year) {
  return collection::Terms::of(household.type, household.noIncreases, date, values.reductionUnder50, year);
}

HouseholdSituation householdSituation(store::Database& db, const households::Household& household,
                                      const collection::Terms& terms) {
  HouseholdSituation s{collection::workingSet(db, household.id, terms)};
  // The order matters: a tax's position in this list becomes the number in placeholders such as
  // "[GRUPA1]".
  for (const collection::YearlyTax& t : s.set.yearlyTaxes) s.taxes.push_back(onNotice(db, household.id, t));
  // A tab in a value is the document's tab stop.
  for (const collection::Claim& c : s.set.claims)
    if (c.due != 0)
      s.claims << c.name + u' ' + c.document + QStringLiteral(" din ") + dayText(c.since) +
                      QStringLiteral("  : \t") + QString::number(c.due) + QStringLiteral(" lei.");
  for (const collection::Debit& d : s.set.debits)
    if (d.due != 0)
      s.debits << d.name + u' ' + d.document + QStringLiteral(" / ") + dayText(d.since) +
                      QStringLiteral("  : \trestanta : ") + QString::number(d.unpaid) +
                      QStringLiteral("\tmajorari : ") + QString::number(d.increasesDue) +
                      QStringLiteral("\ttotal :") + QString::number(d.due) + QStringLiteral(" lei.");
  return s;
}

}  // namespace ardeva::documents
