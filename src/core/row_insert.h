#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace ardeva::store {
class Database;
}

namespace ardeva {

// A row given column by column, by name: what it holds does not hang on the order of the
// table's columns.
using NamedValues = std::vector<std::pair<const char*, QVariant>>;

// Adds the row to the table; the columns it leaves out are blank. Throws StoreError.
void insertRow(store::Database& db, const QString& table, const NamedValues& row);

}  // namespace ardeva
