// The cursor's steps: the filter that starts a walk, the walk itself, and the values of a row.
#include "store/dbf_cursor.h"

#include "base/exact_decimal.h"
#include "store/dbf_vtab.h"
#include "store/query_plan.h"
#include "store/sql_functions.h"
#include "store/store_error.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

namespace ardeva::store::dbf {

namespace {

// The next live record within the bounds, in the order of the file or of the lookup's list;
// nullptr at the end.
const char* nextRecord(Cursor& c) {
  DbfTable& table = *c.table;
  for (;;) {
    if (c.listed) {
      if (++c.position >= c.rows.size()) return nullptr;
      c.recno = c.rows[c.position];
    } else if (++c.recno >= c.end) {
      return nullptr;
    }
    const char* record = table.record(c.recno);
    if (record[0] == '*') continue;
    auto meets = [&](const auto& bound) { return bound.metBy(table.file(), record); };
    if (std::all_of(c.bounds.begin(), c.bounds.end(), meets) &&
        std::all_of(c.lists.begin(), c.lists.end(), meets))
      return record;
  }
}

// Whether the key of one group comes before another's in the GROUP BY's order: field by field,
// NULL (which is empty) first and texts by their bytes, as the engine's BINARY collation has it.
bool keyBefore(std::string_view a, std::string_view b, const std::vector<Plan::Key>& keys) {
  auto take = [](std::string_view& key) {
    quint32 size = 0;
    std::memcpy(&size, key.data(), sizeof size);
    std::string_view value = key.substr(sizeof size, size);
    key.remove_prefix(sizeof size + size);
    return value;
  };
  for (const Plan::Key& k : keys) {
    int order = take(a).compare(take(b));
    if (order != 0) return k.descending ? order > 0 : order < 0;
  }
  return false;
}

// Gathers the used fields of the rows the filter chose, group by group (see groupIfWorthIt).
void gather(Cursor& c, const Plan& plan) {
  const DbfFile& file = c.table->file();
  const auto& fields = file.fields();
  c.layout.clear();
  c.laidOut.assign(fields.size(), -1);
  c.length = 0;
  for (int field : plan.used) {
    c.laidOut[size_t(field)] = int(c.layout.size());
    c.layout.push_back(fields[size_t(field)]);
    c.layout.back().offset = c.length;
    c.length += c.layout.back().width;
  }
  c.groups.clear();
  std::unordered_map<std::string, size_t> groupOf;
  std::string key, decoded;
  size_t last = 0;  // the group of the row before: the rows of a group mostly come together
  while (const char* record = nextRecord(c)) {
    key.clear();
    for (const Plan::Key& k : plan.groupBy) {  // each value as the engine gets it, after its size
      std::string_view value = fields[size_t(k.field)].type == 'D' ? file.dateDigits(record, k.field)
                                                                   : file.text(record, k.field, decoded);
      auto size = quint32(value.size());
      key.append(reinterpret_cast<const char*>(&size), sizeof size).append(value);
    }
    if (c.groups.empty() || key != c.groups[last].key) {
      auto [found, added] = groupOf.try_emplace(key, c.groups.size());
      if (added) c.groups.push_back({key, {}, {}});
      last = found->second;
    }
    Cursor::Group& group = c.groups[last];
    for (int field : plan.used) {
      const Field& f = fields[size_t(field)];
      group.records.append(record + f.offset, size_t(f.width));
    }
    group.recnos.push_back(c.recno);
  }
  std::sort(c.groups.begin(), c.groups.end(), [&](const Cursor::Group& a, const Cursor::Group& b) {
    return keyBefore(a.key, b.key, plan.groupBy);
  });
  c.group = 0;
  c.member = size_t(-1);
}

// Moves to the next row.
void advance(Cursor& c) {
  if (c.grouped) {
    for (; c.group < c.groups.size(); ++c.group, c.member = size_t(-1)) {
      Cursor::Group& group = c.groups[c.group];
      if (++c.member < group.recnos.size()) {
        c.recno = group.recnos[c.member];
        c.current = group.records.data() + c.member * size_t(c.length);
        return;
      }
    }
    c.current = nullptr;
    return;
  }
  const char* record = nextRecord(c);
  if (record) c.record.assign(record, size_t(c.table->file().recordLength()));
  c.current = record ? c.record.data() : nullptr;
}

void resultText(sqlite3_context* context, const std::string& text) {
  sqlite3_result_text(context, text.c_str(), sqliteTextLength(text.c_str(), text.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* context, qint64 units, int scale) {
  if (scale == 0) return sqlite3_result_int64(context, units);
  sqlite3_result_double(context, double(units) / double(kPowersOfTen[size_t(std::min(scale, 18))]));
}

// Any other value, read through a Cell: apart, so that reading the usual ones sets up less.
Q_NEVER_INLINE void resultDecoded(Cursor& c, sqlite3_context* context, const Field& f) {
  c.table->file().decode(c.current, f, c.cell);
  switch (c.cell.kind) {
    case Cell::Kind::Null:
      sqlite3_result_null(context);
      break;
    case Cell::Kind::Integer:
      sqlite3_result_int64(context, c.cell.number);
      break;
    case Cell::Kind::Decimal:
      resultNumber(context, c.cell.number, c.cell.scale);
      break;
    case Cell::Kind::Real:
      sqlite3_result_double(context, c.cell.real);
      break;
    case Cell::Kind::Text:
      resultText(context, c.cell.text);
      break;
  }
}

}  // namespace

// A cursor's state is set by the filter that starts it, so a spare one needs no clearing.
int open(sqlite3_vtab* vtab, sqlite3_vtab_cursor** out) {
  auto& v = *static_cast<Vtab*>(vtab);
  Cursor* cursor = v.spare ? v.spare.release() : new Cursor();
  cursor->table = v.table.get();
  *out = cursor;
  return SQLITE_OK;
}

int close(sqlite3_vtab_cursor* cursor) {
  auto& v = *static_cast<Vtab*>(cursor->pVtab);
  std::unique_ptr<Cursor> closed(static_cast<Cursor*>(cursor));
  closed->groups.clear();  // a grouped walk's rows are no list to keep
  if (!v.spare) v.spare = std::move(closed);
  return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor* cursor, int idxNum, const char* idxStr, int argc, sqlite3_value** argv) {
  auto& c = *static_cast<Cursor*>(cursor);
  TableRegistry& registry = *static_cast<Vtab*>(cursor->pVtab)->registry;
  return guarded(cursor->pVtab, [&] {
    DbfTable& table = *c.table;
    table.refresh(registry.turn(), registry.stamp());
    Plan plan = Plan::parse(idxStr);
    c.recno = -1;
    c.listed = idxNum > 0;
    takeBounds(c, *static_cast<Vtab*>(cursor->pVtab), plan, argc, argv, c.listed ? 1 : 0);
    if (c.listed) {
      int field = idxNum - 1;
      c.rows.clear();
      c.position = size_t(-1);
      if (auto key = argc > 0 ? integerKey(argv[0]) : std::nullopt) {
        table.lookup(field, *key, c.rows);
        if (plan.unique) {
          // The promise of one row at most, checked here since the engine no longer looks for a
          // second one.
          std::erase_if(c.rows, [&](qint64 recno) { return table.record(recno)[0] == '*'; });
          if (c.rows.size() > 1) {
            table.noteDuplicates(field);
            registry.noteBrokenPromise();
            throw StoreError(QStringLiteral("Tabela %1 are mai multe inregistrari cu %2 = %3.")
                                 .arg(table.name(), table.file().fields()[size_t(field)].name)
                                 .arg(*key));
          }
        }
      }
    } else {
      c.end = table.rowCount();
    }
    c.grouped = !plan.groupBy.empty();
    if (c.grouped) gather(c, plan);
    advance(c);
  });
}

int next(sqlite3_vtab_cursor* cursor) {
  return guarded(cursor->pVtab, [&] { advance(*static_cast<Cursor*>(cursor)); });
}

int eof(sqlite3_vtab_cursor* cursor) {
  return static_cast<Cursor*>(cursor)->current == nullptr;
}

int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int index) {
  auto& c = *static_cast<Cursor*>(cursor);
  // An UPDATE keeps the bytes of the columns it does not set. Only a statement that writes asks,
  // and the engine begins the write before it reads.
  if (c.table->writing() && sqlite3_vtab_nochange(context)) return SQLITE_OK;
  const DbfFile& file = c.table->file();
  const Field* f = &file.fields()[size_t(index)];
  if (c.grouped) {
    int at = c.laidOut[size_t(index)];
    if (at < 0) {  // a field the plan said the statement does not use
      sqlite3_result_null(context);
      return SQLITE_OK;
    }
    f = &c.layout[size_t(at)];
  }
  // The forms nearly every value has are handed over as they are read: a number, a date, and a
  // text of the record's own bytes, ended for the call by a zero byte in the cursor's copy.
  if (f->isInteger()) {
    if (auto number = DbfFile::plainInteger(c.current, *f)) {
      sqlite3_result_int64(context, *number);
      return SQLITE_OK;
    }
  } else if (f->isNumeric()) {
    qint64 units = 0;
    int scale = 0;
    if (DbfFile::plainNumber(c.current, *f, units, scale)) {
      resultNumber(context, units, scale);
      return SQLITE_OK;
    }
  } else if (f->type == 'D') {
    char iso[11] = {};
    if (DbfFile::isoDate(c.current, *f, iso)) {
      sqlite3_result_text(context, iso, -1, SQLITE_TRANSIENT);
    } else {
      sqlite3_result_null(context);
    }
    return SQLITE_OK;
  } else if (f->type == 'C') {
    std::string_view s = file.text(c.current, *f, c.cell.text);
    if (s.empty()) {
      sqlite3_result_null(context);
    } else if (s.data() == c.cell.text.data()) {
      resultText(context, c.cell.text);
    } else {
      char* end = c.current + f->offset + s.size();
      char kept = std::exchange(*end, '\0');
      sqlite3_result_text(context, s.data(), -1, SQLITE_TRANSIENT);
      *end = kept;
    }
    return SQLITE_OK;
  }
  resultDecoded(c, context, *f);
  return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* out) {
  *out = static_cast<Cursor*>(cursor)->recno + 1;
  return SQLITE_OK;
}

}  // namespace ardeva::store::dbf
