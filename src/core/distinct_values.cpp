/*
 * Builds one SELECT DISTINCT from its arguments, runs it and gathers the non-blank results as
 * text.
 */
#include "core/distinct_values.h"

#include "store/database.h"

namespace ardeva {

QStringList distinctValues(store::Database& db, const QString& table, const QString& column,
                           const QString& condition, const QVariantList& parameters) {
  QString where = condition.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
  // The three-argument arg() substitutes in a single pass, so a "%1" inside the condition, as in a
  // LIKE pattern, stays as written.
  store::ResultSet rows =
      db.query(QStringLiteral("SELECT DISTINCT \"%2\" AS V FROM \"%1\"%3 ORDER BY \"%2\" COLLATE ROMANIAN")
                   .arg(table, column, where),
               parameters);
  QStringList values;
  // Trimming only decides blankness; values are returned with their spaces.
  for (; !rows.eof(); rows.next())
    if (!rows.text("V").trimmed().isEmpty()) values << rows.text("V");
  return values;
}

}  // namespace ardeva
