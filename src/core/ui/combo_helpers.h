#pragma once

#include <QString>
#include <QVariantList>

class QComboBox;

namespace ardeva {

namespace store {
class Database;
}

// Selects the item equal to the text, letter case ignored; none when the text is not in the list.
void selectItem(QComboBox* combo, const QString& text);

// Fills the list with the distinct values of a column, in their order (only values that are not
// blank), restricted by the condition when there is one, and selects the first.
void fillDistinct(QComboBox* combo, store::Database& db, const QString& table, const QString& column,
                  const QString& condition = {}, const QVariantList& parameters = {});

}  // namespace ardeva
