// The plan of a statement over a table (the engine's xBestIndex): which key it looks up, which
// bounds the scan checks itself, and whether the rows are walked group by group. The engine hands
// the plan back to the filter as a number and a text.
#pragma once

#include <sqlite3.h>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace ardeva::store::dbf {

// A plan names the field of a key lookup by its number plus one (idxNum, 0 for a scan); the rest
// goes into its text (idxStr): 'u' when the engine was promised one row at most ('-' otherwise),
// each date bound or text list as "field:operator," in the order of the values that follow the
// key, and for a grouped walk "|" the fields grouped by ("d" before one in descending order) "|"
// the fields used.
struct Plan {
  static constexpr int kOneOfList = 0;  // a text list's operator, which is none of the engine's
  struct Bound {
    int field, op;
  };
  struct Key {
    int field;
    bool descending;
  };
  bool unique = false;
  std::vector<Bound> bounds;
  std::vector<Key> groupBy;  // none: the records are walked in their order
  std::vector<int> used;

  std::string text() const {
    std::string t(1, unique ? 'u' : '-');
    for (const Bound& b : bounds) t += std::to_string(b.field) + ':' + std::to_string(b.op) + ',';
    if (groupBy.empty()) return t;
    t += '|';
    for (const Key& k : groupBy) t += (k.descending ? "d" : "") + std::to_string(k.field) + ',';
    t += '|';
    for (int field : used) t += std::to_string(field) + ',';
    return t;
  }

  static Plan parse(const char* text) {
    Plan plan;
    if (!text || !*text) return plan;
    plan.unique = text[0] == 'u';
    const char* next = text + 1;
    const char* end = next + std::strlen(next);
    auto number = [&] {
      int n = 0;
      next = std::from_chars(next, end, n).ptr + 1;  // and the mark after it
      return n;
    };
    while (next < end && *next != '|') {
      int field = number();
      plan.bounds.push_back({field, number()});
    }
    if (next++ >= end) return plan;
    while (next < end && *next != '|') {
      bool descending = *next == 'd';
      next += descending ? 1 : 0;
      plan.groupBy.push_back({number(), descending});
    }
    for (++next; next < end;) plan.used.push_back(number());
    return plan;
  }
};

int bestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info);

}  // namespace ardeva::store::dbf
