#pragma once

#include <QString>

namespace ardeva::store {

// A column as the program declares it: CHAR(n), DECIMAL(p,s) or DATE.
struct Column {
  enum class Type { Char, Decimal, Date };

  QString name;
  Type type = Type::Char;
  int size = 0;   // characters of CHAR, digits of DECIMAL
  int scale = 0;  // decimals of DECIMAL

  static Column text(const QString& name, int length) { return {name, Type::Char, length, 0}; }
  static Column decimal(const QString& name, int precision, int scale = 0) {
    return {name, Type::Decimal, precision, scale};
  }
  static Column date(const QString& name) { return {name, Type::Date, 8, 0}; }
  // The digits a DECIMAL holds at most, its decimals included.
  static constexpr int kMaxDigits = 18;

  // "CHAR(40)", "DECIMAL(6,0)", "DATE"
  QString sqlType() const;
  bool operator==(const Column&) const = default;
};

// One change of ALTER TABLE, carried out with the others of its statement in one rewrite of the file.
struct ColumnChange {
  enum class Kind { Add, Drop, Retype };
  Kind kind = Kind::Add;
  Column column;  // the column added, the new type of one retyped, or only the name of one dropped
  // Add: the value every row gets, an SQL expression over the row as it was before the change
  // (blank when empty). The table keeps no default for rows added later.
  QString value;
};

}  // namespace ardeva::store
