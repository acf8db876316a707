#include "core/ui/combo_helpers.h"

#include "core/distinct_values.h"

#include <QComboBox>

namespace ardeva {

void selectItem(QComboBox* combo, const QString& text) {
  combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));  // MatchFixedString ignores case
}

void fillDistinct(QComboBox* combo, store::Database& db, const QString& table, const QString& column,
                  const QString& condition, const QVariantList& parameters) {
  combo->clear();
  combo->addItems(distinctValues(db, table, column, condition, parameters));
  combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

}  // namespace ardeva
