#include "register/assessment_lines.h"

#include "core/store/result_set.h"

namespace ardeva::assessment {

void PageValues::set(const QString& column, const QVariant& value) {
  QString key = column.toUpper();
  switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: numbers_.insert(key, Fixed::fromLei(value.toLongLong())); break;
    case QMetaType::Double: numbers_.insert(key, Fixed::fromDouble(value.toDouble())); break;
    default:
      if (value.metaType() == QMetaType::fromType<Fixed>())
        numbers_.insert(key, value.value<Fixed>());
      else if (!value.isNull())
        texts_.insert(key, value.toString());
  }
}

void PageValues::add(const store::Record& row) {
  for (int i = 0; i < row.columnCount(); ++i) set(row.columnName(i), row.value(i));
}

}  // namespace ardeva::assessment
