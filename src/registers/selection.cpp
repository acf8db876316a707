/*
 * Turns a selection into an SQL condition with positional parameters and reads the households that
 * meet it. Each condition builder starts with the locality and then adds the roll bounds,
 * appending values in the order of their question marks, so the text and its parameters must reach
 * householdsWhere together.
 */
#include "registers/selection.h"

#include "store/database.h"

namespace ardeva::registers {

namespace {

QString localityCondition(const Selection& s, QVariantList& parameters, const QString& prefix) {
  // A condition that is true for every row adds no parameter, yet lets the callers append " AND
  // ..." without checking for an empty text.
  if (s.allLocalities()) return QStringLiteral("1 = 1");
  parameters << s.locality;
  return prefix + QStringLiteral("SATUL = ?");
}

}  // namespace

Refusal<SelectionField> boundsRefusal(const Selection& selection) {
  if (selection.rollTo < selection.rollFrom)
    return {SelectionField::LowerBound, QStringLiteral("Interval incorect!")};
  return {};
}

QString listCondition(const Selection& s, QVariantList& parameters, const QString& table) {
  const QString prefix = table.isEmpty() ? QString() : table + u'.';
  QString condition = localityCondition(s, parameters, prefix);
  // Two bounds of 0 leave the rolls unrestricted; 0 and 20 add up to 20 and restrict them.
  if (s.rollFrom + s.rollTo > 0) {
    parameters << s.rollFrom << s.rollTo;
    condition += QStringLiteral(" AND (CAST(%1ROL AS FLOAT) BETWEEN ? AND ? OR CAST(%1ROL AS FLOAT) IS NULL)")
                     .arg(prefix);
  }
  return condition;
}

QString registerCondition(const Selection& s, QVariantList& parameters) {
  QString condition = localityCondition(s, parameters, {});
  const QString lowest = QString::number(s.rollFrom);
  if (s.rollTo >= 1) {
    // The lower bound goes in twice, as a number for BETWEEN and as text for rolls that cast to
    // NULL: 5 to 20 appends 5, 20 and "5".
    parameters << s.rollFrom << s.rollTo << lowest;
    condition += QStringLiteral(
        " AND (CAST(ROL AS FLOAT) BETWEEN ? AND ? OR (CAST(ROL AS FLOAT) IS NULL AND ROL >= ?))");
  } else {
    parameters << lowest;
    condition += QStringLiteral(" AND ROL >= ?");
  }
  return condition;
}

std::vector<households::Household> householdsWhere(store::Database& db, const QString& condition,
                                                   const QVariantList& parameters) {
  store::ResultSet found =
      db.query(QStringLiteral("SELECT %1 FROM Gospodar WHERE %2 ORDER BY SATUL, CAST(ROL AS FLOAT), IDGOS")
                   .arg(households::kColumns, condition),
               parameters);
  std::vector<households::Household> chosen;
  for (; !found.eof(); found.next()) chosen.push_back(households::fromRecord(found));
  return chosen;
}

}  // namespace ardeva::registers
