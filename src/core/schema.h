#pragma once

#include "store/column.h"

#include <QString>
#include <vector>

namespace ardeva::schema {

// Money columns are DECIMAL(6,0): whole lei, at most six digits.
inline constexpr int kLeiDigits = 6;
inline constexpr qint64 kLargestAmount = 999999;

// The layout of one permanent table of the data directory.
struct TableLayout {
  QString name;       // the file's base name, as the table is addressed in SQL
  QString extension;  // ".dbf", or ".DBF" where the file has always been named so
  std::vector<store::Column> columns;

  QString fileName() const { return name + extension; }
};

// Every permanent table, in the order they are created in an empty data directory: the settings
// table first, then the classification codes, then the households and their assets, then the rest.
const std::vector<TableLayout>& tables();
// The layout of a table by name (letter case ignored); nullptr for a table that is not ours.
const TableLayout* find(const QString& name);
// The layout of a table that must exist.
const TableLayout& table(const QString& name);

// The table of the data directory where start-up keeps the rows it takes out of `table` (the
// obligations and balances of villages no longer listed): its columns and STERSLA, the day they
// were taken out. Made when first needed, so not among tables().
const TableLayout& setAsideTable(const QString& table);

// The working tables of one workstation, which live only while a window uses them.
const TableLayout& workingTable(const QString& name);

}  // namespace ardeva::schema
