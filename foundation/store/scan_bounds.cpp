// The date bounds, text lists and lookup keys of the values the engine gives at the filter.
#include "store/scan_bounds.h"

#include "store/dbf_vtab.h"
#include "store/query_plan.h"
#include "store/store_error.h"

#include <cmath>

namespace ardeva::store::dbf {

namespace {

// The date bound of a value: nothing for a value other than a yyyy-MM-dd text, which the engine
// alone compares.
std::optional<DateBound> dateBound(int field, int op, sqlite3_value* value) {
  if (sqlite3_value_type(value) != SQLITE_TEXT) return std::nullopt;
  std::string_view iso(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                       size_t(sqlite3_value_bytes(value)));
  if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return std::nullopt;
  DateBound bound{field, static_cast<unsigned char>(op), {}};
  std::memcpy(bound.digits, iso.data(), 4);
  std::memcpy(bound.digits + 4, iso.data() + 5, 2);
  std::memcpy(bound.digits + 6, iso.data() + 8, 2);
  auto digit = [](char d) { return d >= '0' && d <= '9'; };
  if (!std::all_of(std::begin(bound.digits), std::end(bound.digits), digit)) return std::nullopt;
  return bound;
}

// The text list of the engine's whole list. The engine gives the values as it compares them: as
// texts, unless the list is compared as numbers (a subquery of numbers), which makes the statement
// start again with the engine comparing that field.
TextList textList(Vtab& vtab, int field, sqlite3_value* all) {
  TextList list{field, {}, {}};
  sqlite3_value* value = nullptr;
  int rc = sqlite3_vtab_in_first(all, &value);
  for (; rc == SQLITE_OK && value; rc = sqlite3_vtab_in_next(all, &value)) {
    int type = sqlite3_value_type(value);
    if (type == SQLITE_TEXT) {
      list.values.emplace_back(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                               size_t(sqlite3_value_bytes(value)));
    } else if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
      vtab.listsOfNumbers.push_back(field);
      vtab.registry->noteBrokenPromise();
      throw StoreError(QStringLiteral("Tabela %1: coloana %2 este comparata cu numere.")
                           .arg(vtab.table->name(), vtab.table->file().fields()[size_t(field)].name));
    }  // NULL and blobs equal no text
  }
  if (rc != SQLITE_DONE)
    throw StoreError(
        QStringLiteral("Tabela %1: lista de valori nu poate fi citita.").arg(vtab.table->name()));
  std::sort(list.values.begin(), list.values.end(), TextList::before);
  return list;
}

}  // namespace

void takeBounds(Cursor& c, Vtab& vtab, const Plan& plan, int argc, sqlite3_value** argv, int first) {
  c.bounds.clear();
  c.lists.clear();
  for (size_t i = 0; i < plan.bounds.size() && first + int(i) < argc; ++i) {
    auto [field, op] = plan.bounds[i];
    sqlite3_value* value = argv[first + int(i)];
    if (op == Plan::kOneOfList)
      c.lists.push_back(textList(vtab, field, value));
    else if (auto bound = dateBound(field, op, value))
      c.bounds.push_back(*bound);
  }
}

std::optional<qint64> integerKey(sqlite3_value* value) {
  switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_INTEGER:
      return sqlite3_value_int64(value);
    case SQLITE_FLOAT: {
      double d = sqlite3_value_double(value);
      if (d == std::floor(d) && std::fabs(d) < 9e15) return qint64(d);
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace ardeva::store::dbf
