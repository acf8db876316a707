#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace ardeva::store {
class Database;
}

namespace ardeva {

// The distinct values of a column that are not blank, in their order, restricted by the condition
// (SQL with ? parameters) when there is one.
QStringList distinctValues(store::Database& db, const QString& table, const QString& column,
                           const QString& condition = {}, const QVariantList& parameters = {});

}  // namespace ardeva
