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

// Makes the list one that a name is typed into, blanks and Romanian letters as they come: the text
// narrows the list shown under it to the items that begin with it (compared by searchKey); ENTER,
// or leaving the field, stands on the item the text picks (findTyped), and a text that picks none
// gives the current item back.
void makeSearchable(QComboBox* combo);

// Fills the list with the distinct values of a column, in their order (only values that are not
// blank), restricted by the condition when there is one, and selects the first.
void fillDistinct(QComboBox* combo, store::Database& db, const QString& table, const QString& column,
                  const QString& condition = {}, const QVariantList& parameters = {});

}  // namespace ardeva
