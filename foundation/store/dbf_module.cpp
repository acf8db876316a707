#include "store/dbf_module.h"

#include "base/exact_decimal.h"
#include "store/dbf_table.h"
#include "store/directory_lock.h"
#include "store/sql_functions.h"
#include "store/store_error.h"

#include <sqlite3.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

namespace ardeva::store {

void TableRegistry::add(const QString& schema, DbfTable* table) { entries_.push_back({schema.toLower(), table}); }

void TableRegistry::remove(const DbfTable* table) {
  std::erase_if(entries_, [&](const Entry& e) { return e.table == table; });
}

DbfTable* TableRegistry::find(const QString& name) const {
  DbfTable* permanent = nullptr;
  for (const Entry& e : entries_) {
    if (e.table->name().compare(name, Qt::CaseInsensitive) != 0) continue;
    if (e.schema == u"temp") return e.table;
    if (e.schema == u"main") permanent = e.table;
  }
  return permanent;
}

TableRegistry::TableRegistry(DirectoryLock& lock) : lock_(lock), journal_(lock.directory()) {}

quint64 TableRegistry::turn() const { return lock_.turn(); }

quint64 TableRegistry::stamp() const { return lock_.stamp(); }

void TableRegistry::commit() {
  std::vector<DbfTable*> changed;
  for (const Entry& e : entries_)
    if (e.table->hasChanges()) changed.push_back(e.table);
  if (changed.empty()) return;
  journal_.clear();
  for (DbfTable* table : changed) table->keepBeforeImages(journal_);
  // Working tables alone need nobody to wait. The transaction ends with the commit: the
  // statement that commits lets go of the directory as it ends, Exclusive and all at once.
  DirectoryLock::Level before = lock_.level();
  if (journal_.touchesDirectory()) lock_.raise(DirectoryLock::Level::Exclusive);
  quint64 stamp = 0;
  try {
    journal_.write(lock_.journal());
    for (DbfTable* table : changed) table->writeChanges();
    journal_.flushProtected();
    stamp = journal_.commit();
  } catch (const StoreError&) {
    try {
      journal_.rollBack();
    } catch (const StoreError&) {
      // The journal keeps its content: whoever reads next rolls it back.
    }
    lock_.lower(before);
    throw;
  }
  journal_.clear();
  for (DbfTable* table : changed) table->committed();
  if (stamp != 0)
    for (const Entry& e : entries_) e.table->restamp(lock_.stamp(), stamp);
}

QString dbfModuleArgument(const QString& path) {
  QString quoted = path;
  quoted.replace(u'\'', QStringLiteral("''"));
  return u'\'' + quoted + u'\'';
}

namespace {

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
      case SQLITE_INDEX_CONSTRAINT_EQ: return order == 0;
      case SQLITE_INDEX_CONSTRAINT_LT: return order < 0;
      case SQLITE_INDEX_CONSTRAINT_LE: return order <= 0;
      case SQLITE_INDEX_CONSTRAINT_GT: return order > 0;
      default: return order >= 0;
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

struct Cursor : sqlite3_vtab_cursor {
  DbfTable* table = nullptr;
  std::vector<DateBound> bounds;
  std::vector<TextList> lists;
  bool listed = false;       // walking the records of an index lookup
  std::vector<qint64> rows;  // those records
  size_t position = 0;
  qint64 recno = -1;
  qint64 end = 0;
  char* current = nullptr;  // the cursor's own copy of the current record
  std::string record;       // the current record's bytes (the table's may move on a read)
  Cell cell;

  // A grouped walk: the fields the statement uses, side by side in `layout`, of the rows of each
  // group, the groups in the order of their values.
  struct Group {
    std::string key;
    std::string records;
    std::vector<qint64> recnos;
  };
  bool grouped = false;
  std::vector<Group> groups;
  std::vector<Field> layout;
  std::vector<int> laidOut;  // per field of the table, its place in `layout`, or -1
  int length = 0;            // of a record in `layout`
  size_t group = 0, member = 0;
};

// Rows that a grouped walk keeps the used fields of, at most: beyond it the engine sorts.
constexpr qint64 kGroupedBytes = 64 * 1024 * 1024;

struct Vtab : sqlite3_vtab {
  std::unique_ptr<DbfTable> table;
  TableRegistry* registry = nullptr;
  // The cursor closed last, taken up by the next one opened: a statement run again and again
  // then fills the lists it already has instead of growing new ones.
  std::unique_ptr<Cursor> spare;
  // Text fields that a statement compared with a list holding numbers: the engine compares those
  // itself, as numbers where the text reads as one.
  std::vector<int> listsOfNumbers;
};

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

DbfTable& tableOf(sqlite3_vtab* vtab) { return *static_cast<Vtab*>(vtab)->table; }

int fail(sqlite3_vtab* vtab, const QString& message) {
  sqlite3_free(vtab->zErrMsg);
  vtab->zErrMsg = sqlite3_mprintf("%s", message.toUtf8().constData());
  return SQLITE_ERROR;
}

// Runs a step of the module, turning a store error into the statement's error message.
template <typename Work>
int guarded(sqlite3_vtab* vtab, Work work) {
  try {
    work();
    return SQLITE_OK;
  } catch (const StoreError& e) {
    return fail(vtab, e.message());
  } catch (const std::bad_alloc&) {
    return SQLITE_NOMEM;
  } catch (const std::exception& e) {
    return fail(vtab, QString::fromUtf8(e.what()));
  }
}

QString unquote(const char* argument) {
  QString s = QString::fromUtf8(argument).trimmed();
  if (s.size() >= 2 && (s.front() == u'\'' || s.front() == u'"') && s.back() == s.front()) {
    QChar quote = s.front();
    s = s.mid(1, s.size() - 2);
    s.replace(QString(2, quote), QString(quote));
  }
  return s;
}

QString declaredType(const Field& f) {
  // CHAR(n) gives text affinity, DECIMAL numeric; DATE and LOGICAL name what the column holds.
  return f.type == 'N' || f.type == 'F' || f.type == 'D' || f.type == 'L' ? f.sqlType()
                                                                           : QStringLiteral("CHAR(%1)").arg(f.width);
}

int connect(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out, char** error) {
  if (argc != 4) {
    *error = sqlite3_mprintf("dbf: tabela are nevoie de calea fisierului sau");
    return SQLITE_ERROR;
  }
  try {
    auto table = std::make_unique<DbfTable>(unquote(argv[3]), QString::fromUtf8(argv[2]));
    QString declaration = QStringLiteral("CREATE TABLE x(");
    const auto& fields = table->file().fields();
    for (size_t i = 0; i < fields.size(); ++i)
      declaration += (i ? QStringLiteral(", \"") : QStringLiteral("\"")) + fields[i].name + QStringLiteral("\" ") +
                     declaredType(fields[i]);
    declaration += u')';
    int rc = sqlite3_declare_vtab(db, declaration.toUtf8().constData());
    if (rc != SQLITE_OK) {
      *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
      return rc;
    }
    auto* vtab = new Vtab();
    vtab->table = std::move(table);
    vtab->registry = static_cast<TableRegistry*>(aux);
    vtab->registry->add(QString::fromUtf8(argv[1]), vtab->table.get());
    *out = vtab;
    return SQLITE_OK;
  } catch (const StoreError& e) {
    *error = sqlite3_mprintf("%s", e.message().toUtf8().constData());
    return SQLITE_ERROR;
  }
}

int disconnect(sqlite3_vtab* vtab) {
  auto* v = static_cast<Vtab*>(vtab);
  v->registry->remove(v->table.get());
  delete v;
  return SQLITE_OK;
}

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

int bestIndex(sqlite3_vtab* vtab, sqlite3_index_info* info) {
  DbfTable& table = tableOf(vtab);
  // Scans and lookups alike visit the records in ascending order: an ORDER BY rowid needs no sort.
  if (info->nOrderBy == 1 && info->aOrderBy[0].iColumn == -1 && !info->aOrderBy[0].desc) info->orderByConsumed = 1;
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
        info->aConstraintUsage[i].argvIndex > 0 || std::strcmp(sqlite3_vtab_collation(info, i), "BINARY") != 0)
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

// The date bounds and text lists a plan names, with the values the engine gives for them: those
// that follow the key, in the plan's order.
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
    if (std::all_of(c.bounds.begin(), c.bounds.end(), meets) && std::all_of(c.lists.begin(), c.lists.end(), meets))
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
  std::sort(c.groups.begin(), c.groups.end(),
            [&](const Cursor::Group& a, const Cursor::Group& b) { return keyBefore(a.key, b.key, plan.groupBy); });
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

std::optional<qint64> integerKey(sqlite3_value* value) {
  switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_INTEGER: return sqlite3_value_int64(value);
    case SQLITE_FLOAT: {
      double d = sqlite3_value_double(value);
      if (d == std::floor(d) && std::fabs(d) < 9e15) return qint64(d);
      return std::nullopt;
    }
    default: return std::nullopt;
  }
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

int eof(sqlite3_vtab_cursor* cursor) { return static_cast<Cursor*>(cursor)->current == nullptr; }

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
    case Cell::Kind::Null: sqlite3_result_null(context); break;
    case Cell::Kind::Integer: sqlite3_result_int64(context, c.cell.number); break;
    case Cell::Kind::Decimal: resultNumber(context, c.cell.number, c.cell.scale); break;
    case Cell::Kind::Real: sqlite3_result_double(context, c.cell.real); break;
    case Cell::Kind::Text: resultText(context, c.cell.text); break;
  }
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

Input inputOf(sqlite3_value* value) {
  Input in;
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: in.kind = Input::Kind::Integer, in.integer = sqlite3_value_int64(value); break;
    case SQLITE_FLOAT: in.kind = Input::Kind::Real, in.real = sqlite3_value_double(value); break;
    case SQLITE_NULL: break;
    default: {
      const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      in.kind = Input::Kind::Text;
      in.text = std::string_view(text ? text : "", size_t(sqlite3_value_bytes(value)));
    }
  }
  return in;
}

int update(sqlite3_vtab* vtab, int argc, sqlite3_value** argv, sqlite3_int64* newRowid) {
  DbfTable& table = *static_cast<Vtab*>(vtab)->table;
  DbfFile& file = table.file();
  return guarded(vtab, [&] {
    auto currentRecord = [&](sqlite3_int64 rowid) {
      return std::string(table.record(rowid - 1), size_t(file.recordLength()));
    };
    if (argc == 1) {
      sqlite3_int64 rowid = sqlite3_value_int64(argv[0]);
      std::string before = currentRecord(rowid);
      std::string record = before;
      record[0] = '*';
      table.update(rowid - 1, before, record);
      return;
    }
    const int columns = int(file.fields().size());
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
      if (sqlite3_value_type(argv[1]) != SQLITE_NULL)
        throw StoreError(QStringLiteral("Tabela %1: numarul inregistrarii nu poate fi ales.").arg(table.name()));
      std::string record = file.blankRecord();
      for (int i = 0; i < columns; ++i) file.encode(record.data(), i, inputOf(argv[2 + i]));
      *newRowid = table.append(record) + 1;
      return;
    }
    sqlite3_int64 rowid = sqlite3_value_int64(argv[0]);
    if (sqlite3_value_type(argv[1]) != SQLITE_INTEGER || sqlite3_value_int64(argv[1]) != rowid)
      throw StoreError(QStringLiteral("Tabela %1: numarul inregistrarii nu poate fi schimbat.").arg(table.name()));
    std::string before = currentRecord(rowid);
    std::string record = before;
    for (int i = 0; i < columns; ++i)
      if (!sqlite3_value_nochange(argv[2 + i])) file.encode(record.data(), i, inputOf(argv[2 + i]));
    table.update(rowid - 1, before, record);
  });
}

int begin(sqlite3_vtab* vtab) {
  const TableRegistry& registry = *static_cast<Vtab*>(vtab)->registry;
  return guarded(vtab, [&] { tableOf(vtab).begin(registry.turn(), registry.stamp()); });
}
int sync(sqlite3_vtab* vtab) {
  return guarded(vtab, [&] { static_cast<Vtab*>(vtab)->registry->commit(); });
}
int commit(sqlite3_vtab* vtab) {
  tableOf(vtab).commit();
  return SQLITE_OK;
}
int rollback(sqlite3_vtab* vtab) {
  tableOf(vtab).rollback();
  return SQLITE_OK;
}
int savepoint(sqlite3_vtab* vtab, int level) {
  tableOf(vtab).savepoint(level);
  return SQLITE_OK;
}
int release(sqlite3_vtab* vtab, int level) {
  tableOf(vtab).release(level);
  return SQLITE_OK;
}
int rollbackTo(sqlite3_vtab* vtab, int level) {
  tableOf(vtab).rollbackTo(level);
  return SQLITE_OK;
}

const sqlite3_module kModule = {
    2,          connect, connect, bestIndex, disconnect, disconnect, open,     close,
    filter,     next,    eof,     column,    rowid,      update,     begin,    sync,
    commit,     rollback, nullptr, nullptr,  savepoint,  release,    rollbackTo, nullptr};

}  // namespace

void registerDbfModule(sqlite3* db, TableRegistry* registry) {
  sqlite3_create_module(db, "dbf", &kModule, registry);
}

}  // namespace ardeva::store
