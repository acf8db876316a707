#pragma once

#include "base/error.h"
#include "base/fixed_point.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <vector>

namespace ardeva::store {
class Record;
}

// What the assessment computes for a household: its obligation rows, from its asset pages and the
// rates, with no window and no table.
namespace ardeva::assessment {

// One obligation row as the assessment writes it.
struct Line {
  QString group;
  QString name;
  QString unit;
  Fixed quantity;
  Fixed amount;
  Fixed reductionPercent;
  Fixed reduction;
  Fixed exempt;
};

// A household's page values by column name ("L1A", "C1S", "C1Z", ...), as stored.
class PageValues {
 public:
  void set(const QString& column, const QVariant& value);
  // Every column of a row read from a page table.
  void add(const store::Record& row);
  Fixed number(const QString& column) const { return numbers_.value(column.toUpper()); }
  // The whole part of a number: years, codes.
  qint64 whole(const QString& column) const { return number(column).wholeLei(); }
  // An area, surface, value or quantity; one read negative (an import, another program, SQL) counts as 0.
  Fixed quantity(const QString& column) const { return std::max(number(column), Fixed()); }
  // The whole part of a quantity: counts, capacities.
  qint64 count(const QString& column) const { return quantity(column).wholeLei(); }
  QString text(const QString& column) const { return texts_.value(column.toUpper()); }

 private:
  QHash<QString, Fixed> numbers_;
  QHash<QString, QString> texts_;
};

// An error met while computing `row` (an absurd rate or quantity), told with the row's group and name.
Error rowError(const Line& row, const Error& error);

// Computes one obligation row, whose group and name `row` gives; an error names the row.
template <typename Compute>
Line computing(const Line& row, Compute compute) {
  try {
    return compute();
  } catch (const Error& e) {
    throw rowError(row, e);
  }
}

struct Taxpayer {
  bool juridical = false;  // TIP "JURIDICA"
  bool exempt = false;     // SCUTIT "DA": the building tax is recorded as exemption
};

}  // namespace ardeva::assessment
