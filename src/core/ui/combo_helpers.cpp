/*
 * Selects and fills combo box items, the latter straight from a database column.
 */
#include "core/ui/combo_helpers.h"

#include "store/database.h"

#include <QComboBox>

namespace ardeva {

void selectItem(QComboBox* combo, const QString& text) {
  combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));  // MatchFixedString ignores case
}

void fillDistinct(QComboBox* combo, store::Database& db, const QString& table, const QString& column,
                  const QString& condition, const QVariantList& parameters) {
  QString where = condition.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
  // One arg() call with all three texts replaces the markers in a single pass, so a %1 inside the
  // condition stays as written. The condition's values travel apart, in the parameters.
  store::ResultSet rows = db.query(
      QStringLiteral("SELECT DISTINCT \"%2\" AS V FROM \"%1\"%3 ORDER BY \"%2\" COLLATE ROMANIAN").arg(table, column, where),
      parameters);
  combo->clear();
  for (; !rows.eof(); rows.next())
    if (!rows.text("V").trimmed().isEmpty()) combo->addItem(rows.text("V"));
  // An empty list gets -1, no selection.
  combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

}  // namespace ardeva
