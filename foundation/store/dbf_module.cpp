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
  try {
    journal_.write(lock_.durability(), lock_.journal());
    for (DbfTable* table : changed) table->writeChanges();
    if (lock_.durability() == Durability::PowerLoss)
      for (DbfTable* table : changed) table->flush();
    journal_.commit(lock_.durability());
  } catch (const StoreError&) {
    try {
      journal_.rollBack(lock_.durability());
    } catch (const StoreError&) {
      // The journal keeps its content: whoever reads next rolls it back.
    }
    lock_.lower(before);
    throw;
  }
  journal_.clear();
  for (DbfTable* table : changed) table->committed();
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

struct Cursor : sqlite3_vtab_cursor {
  DbfTable* table = nullptr;
  std::vector<DateBound> bounds;
  bool listed = false;       // walking the records of an index lookup
  std::vector<qint64> rows;  // those records
  size_t position = 0;
  qint64 recno = -1;
  qint64 end = 0;
  const char* current = nullptr;
  std::string record;  // the current record's bytes (the table's may move on a read)
  Cell cell;
};

struct Vtab : sqlite3_vtab {
  std::unique_ptr<DbfTable> table;
  TableRegistry* registry = nullptr;
  // The cursor closed last, taken up by the next one opened: a statement run again and again
  // then fills the lists it already has instead of growing new ones.
  std::unique_ptr<Cursor> spare;
};

// A plan names the field of a key lookup by its number plus one (idxNum, 0 for a scan). Its text
// starts with 'u' when the engine was promised one row at most ('-' otherwise), then names each
// date bound by its field and operator, in the order of the values that follow the key.
constexpr char kUniqueLookup = 'u';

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
  int values = 0;  // the engine checks every row again: no constraint is omitted
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ || c.iColumn < 0) continue;
    // Keys are 64-bit: a wider column (of another program's file) is compared by the engine.
    const Field& f = fields[size_t(c.iColumn)];
    if (!f.isInteger() || f.integerDigits() > 18) continue;
    info->idxNum = c.iColumn + 1;
    info->aConstraintUsage[i].argvIndex = ++values;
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
  // Dates bounded by values: the records out of bounds are passed over without being read out.
  std::string bounds;
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& c = info->aConstraint[i];
    bool ordering = c.op == SQLITE_INDEX_CONSTRAINT_EQ || c.op == SQLITE_INDEX_CONSTRAINT_LT ||
                    c.op == SQLITE_INDEX_CONSTRAINT_LE || c.op == SQLITE_INDEX_CONSTRAINT_GT ||
                    c.op == SQLITE_INDEX_CONSTRAINT_GE;
    if (!c.usable || !ordering || c.iColumn < 0 || fields[size_t(c.iColumn)].type != 'D' ||
        info->aConstraintUsage[i].argvIndex > 0 || std::strcmp(sqlite3_vtab_collation(info, i), "BINARY") != 0)
      continue;
    info->aConstraintUsage[i].argvIndex = ++values;
    bounds += std::to_string(c.iColumn) + ':' + std::to_string(c.op) + ',';
  }
  if (unique || !bounds.empty()) {
    info->idxStr = sqlite3_mprintf("%c%s", unique ? kUniqueLookup : '-', bounds.c_str());
    info->needToFreeIdxStr = 1;
  }
  return SQLITE_OK;
}

// The bounds a plan names, with the values the engine gives for them: a value other than a
// yyyy-MM-dd text bounds nothing (the engine alone compares it).
std::vector<DateBound> dateBounds(const char* plan, int argc, sqlite3_value** argv, int first) {
  std::vector<DateBound> bounds;
  if (!plan || !*plan) return bounds;
  const char* next = plan + 1;
  const char* end = next + std::strlen(next);
  for (int at = first; next < end && at < argc; ++at) {
    int field = 0, op = 0;
    next = std::from_chars(next, end, field).ptr + 1;  // field:op,
    next = std::from_chars(next, end, op).ptr + 1;
    const char* text = sqlite3_value_type(argv[at]) == SQLITE_TEXT
                           ? reinterpret_cast<const char*>(sqlite3_value_text(argv[at]))
                           : nullptr;
    if (!text) continue;
    std::string_view iso(text, size_t(sqlite3_value_bytes(argv[at])));
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') continue;
    DateBound bound{field, static_cast<unsigned char>(op), {}};
    std::memcpy(bound.digits, iso.data(), 4);
    std::memcpy(bound.digits + 4, iso.data() + 5, 2);
    std::memcpy(bound.digits + 6, iso.data() + 8, 2);
    if (std::all_of(std::begin(bound.digits), std::end(bound.digits), [](char d) { return d >= '0' && d <= '9'; }))
      bounds.push_back(bound);
  }
  return bounds;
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
  if (!v.spare) v.spare = std::move(closed);
  return SQLITE_OK;
}

// Moves to the next live record.
void advance(Cursor& c) {
  DbfTable& table = *c.table;
  for (;;) {
    if (c.listed) {
      if (++c.position >= c.rows.size()) {
        c.current = nullptr;
        return;
      }
      c.recno = c.rows[c.position];
    } else if (++c.recno >= c.end) {
      c.current = nullptr;
      return;
    }
    const char* record = table.record(c.recno);
    if (record[0] == '*') continue;
    if (!std::all_of(c.bounds.begin(), c.bounds.end(), [&](const DateBound& b) { return b.metBy(table.file(), record); }))
      continue;
    c.record.resize(size_t(table.file().recordLength()));
    std::memcpy(c.record.data(), record, c.record.size());
    c.current = c.record.data();
    return;
  }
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
    table.refresh(registry.turn());
    c.recno = -1;
    c.listed = idxNum > 0;
    c.bounds = dateBounds(idxStr, argc, argv, c.listed ? 1 : 0);
    if (c.listed) {
      int field = idxNum - 1;
      auto key = argc > 0 ? integerKey(argv[0]) : std::nullopt;
      if (key)
        table.lookup(field, *key, c.rows);
      else
        c.rows.clear();
      c.position = size_t(-1);
      if (idxStr && idxStr[0] == kUniqueLookup) {
        // The promise of one row at most: the rows that really hold the key, checked here since
        // the engine no longer looks for a second one.
        std::erase_if(c.rows, [&](qint64 recno) {
          const char* record = table.record(recno);
          return record[0] == '*' || table.keyOf(record, field) != key;
        });
        if (c.rows.size() > 1) {
          table.noteDuplicates(field);
          registry.noteBrokenPromise();
          throw StoreError(QStringLiteral("Tabela %1 are mai multe inregistrari cu %2 = %3.")
                               .arg(table.name(), table.file().fields()[size_t(field)].name)
                               .arg(*key));
        }
      }
    } else {
      c.end = table.rowCount();
    }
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

int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int index) {
  auto& c = *static_cast<Cursor*>(cursor);
  // An UPDATE keeps the bytes of the columns it does not set. Only a statement that writes asks,
  // and the engine begins the write before it reads.
  if (c.table->writing() && sqlite3_vtab_nochange(context)) return SQLITE_OK;
  c.table->file().decode(c.current, index, c.cell);
  switch (c.cell.kind) {
    case Cell::Kind::Null: sqlite3_result_null(context); break;
    case Cell::Kind::Integer: sqlite3_result_int64(context, c.cell.number); break;
    case Cell::Kind::Decimal:
      sqlite3_result_double(context, double(c.cell.number) / double(kPowersOfTen[size_t(std::min(c.cell.scale, 18))]));
      break;
    case Cell::Kind::Real: sqlite3_result_double(context, c.cell.real); break;
    case Cell::Kind::Text: resultText(context, c.cell.text); break;
  }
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
  return guarded(vtab, [&] { tableOf(vtab).begin(static_cast<Vtab*>(vtab)->registry->turn()); });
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
