// Choosing a plan: the key lookup, the date bounds and text lists, and the grouped walk.
#include "store/query_plan.h"

#include "store/dbf_vtab.h"

#include <algorithm>

namespace ardeva::store::dbf {

namespace {

// Rows that a grouped walk keeps the used fields of, at most: beyond it the engine sorts.
constexpr qint64 kGroupedBytes = 64 * 1024 * 1024;

// A GROUP BY on character and date columns alone is walked group by group, the groups in the
// order of their values, so that the engine needs no sort: the statement's fields of every row
// are kept meanwhile, when they fit in kGroupedBytes. The groups are ordered as the engine would
// order them, since when the ORDER BY names the same columns the engine leaves its sort out too.
void groupIfWorthIt(DbfTable& table, sqlite3_index_info* info, double rows, Plan& plan) {
  if (info->nOrderBy == 0 || sqlite3_vtab_distinct(info) != 1) return;
  const auto& fields = table.file().fields();
  std::vector<Plan::Key> keys;
  for (int i = 0; i < info->nOrderBy; ++i) {
    int column = info->aOrderBy[i].iColumn;
    if (column < 0 || (fields[size_t(column)].type != 'C' && fields[size_t(column)].type != 'D')) return;
    keys.push_back({column, info->aOrderBy[i].desc != 0});
  }
  std::vector<int> used;
  double bytes = 0;
  for (size_t i = 0; i < fields.size(); ++i)
    if (info->colUsed & (quint64(1) << std::min<size_t>(i, 63))) {  // the last bit stands for all the rest
      used.push_back(int(i));
      bytes += fields[i].width;
    }
  if (bytes * rows > double(kGroupedBytes)) return;
  plan.groupBy = std::move(keys);
  plan.used = std::move(used);
  info->orderByConsumed = 1;
}

}  // namespace

int bestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
  DbfTable& table = tableOf(vtab);
  // Scans and lookups alike visit the records in ascending order: an ORDER BY rowid needs no sort.
  if (info->nOrderBy == 1 && info->aOrderBy[0].iColumn == -1 && !info->aOrderBy[0].desc)
    info->orderByConsumed = 1;
  const auto& fields = table.file().fields();
  info->idxNum = 0;
  double rows = double(std::max<qint64>(table.rowCount(), 1));
  info->estimatedCost = rows;
  info->estimatedRows = sqlite3_int64(rows);
  bool unique = false;
  int values = 0;
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ || c.iColumn < 0) continue;
    // Keys are 64-bit: a wider column (of another program's file) is compared by the engine.
    const Field& f = fields[size_t(c.iColumn)];
    if (!f.isInteger() || f.integerDigits() > 18) continue;
    info->idxNum = c.iColumn + 1;
    info->aConstraintUsage[i].argvIndex = ++values;
    // A lookup finds the records with the key alone, so the engine need not check it again: it
    // compares as the engine would, the value as a number, which a column of numbers gives it.
    info->aConstraintUsage[i].omit = 1;
    info->estimatedCost = 10;
    info->estimatedRows = 10;
    // One row at most lets the engine update in one pass, without a table of the rows to change.
    if (table.mayBeUnique(c.iColumn)) {
      unique = true;
      info->idxFlags |= SQLITE_INDEX_SCAN_UNIQUE;
      info->estimatedCost = 1;
      info->estimatedRows = 1;
    }
    break;
  }
  Plan plan;
  plan.unique = unique;
  // Dates bounded by values: the records out of bounds are passed over without being read out.
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    bool ordering = c.op == SQLITE_INDEX_CONSTRAINT_EQ || c.op == SQLITE_INDEX_CONSTRAINT_LT ||
                    c.op == SQLITE_INDEX_CONSTRAINT_LE || c.op == SQLITE_INDEX_CONSTRAINT_GT ||
                    c.op == SQLITE_INDEX_CONSTRAINT_GE;
    if (!c.usable || !ordering || c.iColumn < 0 || fields[size_t(c.iColumn)].type != 'D' ||
        info->aConstraintUsage[i].argvIndex > 0 ||
        std::strcmp(sqlite3_vtab_collation(info, i), "BINARY") != 0)
      continue;
    info->aConstraintUsage[i].argvIndex = ++values;
    plan.bounds.push_back({c.iColumn, c.op});
  }
  // A text one of a list's values (IN), when the engine hands over the whole list: the records
  // outside it are passed over, and the engine neither reads the field nor looks each value up.
  const auto& numbers = static_cast<Vtab*>(vtab)->listsOfNumbers;
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ || c.iColumn < 0 ||
        fields[size_t(c.iColumn)].type != 'C' || info->aConstraintUsage[i].argvIndex > 0 ||
        !sqlite3_vtab_in(info, i, -1) || std::strcmp(sqlite3_vtab_collation(info, i), "BINARY") != 0 ||
        std::find(numbers.begin(), numbers.end(), c.iColumn) != numbers.end())
      continue;
    sqlite3_vtab_in(info, i, 1);
    info->aConstraintUsage[i].argvIndex = ++values;
    info->aConstraintUsage[i].omit = 1;
    plan.bounds.push_back({c.iColumn, Plan::kOneOfList});
  }
  groupIfWorthIt(table, info, double(info->estimatedRows), plan);
  if (plan.unique || !plan.bounds.empty() || !plan.groupBy.empty()) {
    info->idxStr = sqlite3_mprintf("%s", plan.text().c_str());
    info->needToFreeIdxStr = 1;
  }
  return SQLITE_OK;
}

}  // namespace ardeva::store::dbf
