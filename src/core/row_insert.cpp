/*
 * Builds one INSERT with a question mark for each column, as in "(A, B) VALUES (?, ?)", and passes
 * the values apart in the same order.
 */
#include "core/row_insert.h"

#include "store/database.h"

#include <QStringList>

namespace ardeva {

void insertRow(store::Database& db, const QString& table, const NamedValues& row) {
  QStringList names, marks;
  QVariantList values;
  for (const auto& [name, value] : row) {
    names << QLatin1String(name);
    marks << QStringLiteral("?");
    values << value;
  }
  db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u", "), marks.join(u", ")),
          values);
}

}  // namespace ardeva
