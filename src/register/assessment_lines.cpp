/*
 * Sorts page values into numbers and texts under upper-case names, so lookups ignore case.
 */
#include "register/assessment_lines.h"

#include "store/result_set.h"

namespace ardeva::assessment {

void PageValues::set(const QString& column, const QVariant& value) {
  QString key = column.toUpper();
  // A string stays text even when it holds digits. Null is skipped, leaving any earlier value of
  // the column in place.
  std::optional<Fixed> number =
      value.typeId() == QMetaType::QString ? std::nullopt : Fixed::fromVariant(value);
  if (number)
    numbers_.insert(key, *number);
  else if (!value.isNull())
    texts_.insert(key, value.toString());
}

Error rowError(const Line& row, const Error& error) {
  QString what = row.group == row.name ? row.name : row.group + QStringLiteral(" - ") + row.name;
  return Error(what + QStringLiteral(": ") + error.message());
}

void PageValues::add(const store::Record& row) {
  for (int i = 0; i < row.columnCount(); ++i) set(row.columnName(i), row.value(i));
}

}  // namespace ardeva::assessment
