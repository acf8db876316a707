// What a plan hands to the scan besides the key: the bounds on date fields and the lists of
// texts that each record must meet before the engine sees it, taken from the values the engine
// gives at the filter, and the key a lookup's value stands for.
#pragma once

#include "store/dbf_file.h"

#include <sqlite3.h>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ardeva::store::dbf {

struct Cursor;
struct Plan;
struct Vtab;

// A bound on a date field that the records must meet to reach the engine: yyyyMMdd digits compare
// as the engine compares the yyyy-MM-dd texts. A record without a valid date is NULL there, which
// meets no bound.
struct DateBound {
  int field;
  unsigned char op;  // SQLITE_INDEX_CONSTRAINT_EQ, _LT, _LE, _GT or _GE
  char digits[8];

  bool metBy(const DbfFile& file, const char* record) const {
    std::string_view date = file.dateDigits(record, field);
    if (date.empty()) return false;
    int order = std::memcmp(date.data(), digits, sizeof digits);
    switch (op) {
      case SQLITE_INDEX_CONSTRAINT_EQ:
        return order == 0;
      case SQLITE_INDEX_CONSTRAINT_LT:
        return order < 0;
      case SQLITE_INDEX_CONSTRAINT_LE:
        return order <= 0;
      case SQLITE_INDEX_CONSTRAINT_GT:
        return order > 0;
      default:
        return order >= 0;
    }
  }
};

// A text field's value that must be one of a list's (IN) for a record to reach the engine: the
// list's texts, sorted by length first, which tells most of them apart without reading them. A
// blank field is NULL there, which is in no list.
struct TextList {
  int field;
  std::vector<std::string> values;
  mutable std::string decoded;  // a text beyond ASCII, as the engine gets it

  static bool before(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  }
  bool metBy(const DbfFile& file, const char* record) const {
    std::string_view text = file.text(record, field, decoded);
    return !text.empty() && std::binary_search(values.begin(), values.end(), text, before);
  }
};

// The date bounds and text lists a plan names, with the values the engine gives for them: those
// that follow the key, in the plan's order.
void takeBounds(Cursor& c, Vtab& vtab, const Plan& plan, int argc, sqlite3_value** argv, int first);

// The key a lookup's value stands for: nothing for a value that is not a whole number (or a real
// too large to be one exactly), which finds no record.
std::optional<qint64> integerKey(sqlite3_value* value);

}  // namespace ardeva::store::dbf
