// The module "dbf" itself: connecting a table, the changes of rows and the transaction's steps,
// which the tables keep and the registry commits.
#include "store/dbf_module.h"

#include "store/dbf_cursor.h"
#include "store/dbf_table.h"
#include "store/dbf_vtab.h"
#include "store/query_plan.h"
#include "store/store_error.h"

#include <sqlite3.h>
#include <memory>
#include <string>
#include <utility>

namespace ardeva::store {

// Doubles each single quote and wraps the path in a pair, so it can stand as the module argument
// in CREATE VIRTUAL TABLE; unquote() undoes this. For example, d'or.dbf becomes 'd''or.dbf'.
QString dbfModuleArgument(const QString& path) {
  QString quoted = path;
  quoted.replace(u'\'', QStringLiteral("''"));
  return u'\'' + quoted + u'\'';
}

namespace dbf {
namespace {

// SQLite hands module arguments over as raw SQL text, quotes included. Text without a matching
// outer pair comes back merely trimmed; the size check keeps a lone quote character from counting
// as both ends.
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
  return f.type == 'N' || f.type == 'F' || f.type == 'D' || f.type == 'L'
             ? f.sqlType()
             : QStringLiteral("CHAR(%1)").arg(f.width);
}

int connect(sqlite3* db, void* aux, int argc, const char* const* argv, sqlite3_vtab** out, char** error) {
  // SQLite passes the module, database and table names before the arguments, so four entries mean
  // exactly one argument, the path.
  if (argc != 4) {
    *error = sqlite3_mprintf("dbf: tabela are nevoie de calea fisierului sau");
    return SQLITE_ERROR;
  }
  try {
    auto table = std::make_unique<DbfTable>(unquote(argv[3]), QString::fromUtf8(argv[2]));
    QString declaration = QStringLiteral("CREATE TABLE x(");
    const auto& fields = table->file().fields();
    // Columns are declared in field order, so SQLite's column i is field i; update() relies on
    // this.
    for (size_t i = 0; i < fields.size(); ++i)
      declaration += (i ? QStringLiteral(", \"") : QStringLiteral("\"")) + fields[i].name +
                     QStringLiteral("\" ") + declaredType(fields[i]);
    declaration += u')';
    int rc = sqlite3_declare_vtab(db, declaration.toUtf8().constData());
    if (rc != SQLITE_OK) {
      *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
      return rc;
    }
    // The Vtab owns the table from here on, while the registry holds only a plain pointer to it
    // until disconnect().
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

// Serves as both xDisconnect and xDestroy. The registry must drop its pointer before the delete
// frees the table.
int disconnect(sqlite3_vtab* vtab) {
  auto* v = static_cast<Vtab*>(vtab);
  v->registry->remove(v->table.get());
  delete v;
  return SQLITE_OK;
}

Input inputOf(sqlite3_value* value) {
  Input in;
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      in.kind = Input::Kind::Integer, in.integer = sqlite3_value_int64(value);
      break;
    case SQLITE_FLOAT:
      in.kind = Input::Kind::Real, in.real = sqlite3_value_double(value);
      break;
    case SQLITE_NULL:
      break;
    default: {
      const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
      in.kind = Input::Kind::Text;
      // The text is read before its byte count because the conversion to UTF-8 can change the
      // length. The view borrows SQLite's memory, so the Input must be used before the value
      // changes or goes away. Blobs take this path too.
      in.text = std::string_view(text ? text : "", size_t(sqlite3_value_bytes(value)));
    }
  }
  return in;
}

// SQLite uses one call for three changes: a single argument deletes, a NULL argv[0] inserts,
// anything else updates. New column values start at argv[2]. Rowids count from 1 and records from
// 0, so rowid 5 is record 4.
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
      // Deleting only sets the flag in byte 0; the record keeps its place, so the rowids of other
      // records stay valid.
      record[0] = '*';
      table.update(rowid - 1, before, record);
      return;
    }
    const int columns = int(file.fields().size());
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
      // A rowid is the record's position in the file, so an insert can only take the next one.
      if (sqlite3_value_type(argv[1]) != SQLITE_NULL)
        throw StoreError(
            QStringLiteral("Tabela %1: numarul inregistrarii nu poate fi ales.").arg(table.name()));
      std::string record = file.blankRecord();
      for (int i = 0; i < columns; ++i) file.encode(record.data(), i, inputOf(argv[2 + i]));
      *newRowid = table.append(record) + 1;
      return;
    }
    sqlite3_int64 rowid = sqlite3_value_int64(argv[0]);
    if (sqlite3_value_type(argv[1]) != SQLITE_INTEGER || sqlite3_value_int64(argv[1]) != rowid)
      throw StoreError(
          QStringLiteral("Tabela %1: numarul inregistrarii nu poate fi schimbat.").arg(table.name()));
    std::string before = currentRecord(rowid);
    std::string record = before;
    // An unchanged column may arrive as a NULL placeholder; encoding it would overwrite the stored
    // value. Skipping it keeps the field's old bytes, copied from before.
    for (int i = 0; i < columns; ++i)
      if (!sqlite3_value_nochange(argv[2 + i])) file.encode(record.data(), i, inputOf(argv[2 + i]));
    table.update(rowid - 1, before, record);
  });
}

int begin(sqlite3_vtab* vtab) {
  const TableRegistry& registry = *static_cast<Vtab*>(vtab)->registry;
  return guarded(vtab, [&] { tableOf(vtab).begin(registry.turn(), registry.stamp()); });
}
// SQLite calls xSync ahead of xCommit, and an error here still rolls the transaction back. Work
// that can fail belongs in this step, since SQLite ignores what xCommit returns.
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
// Unlike release(), this leaves the savepoint of that level open, so the same level can be rolled
// back to again.
int rollbackTo(sqlite3_vtab* vtab, int level) {
  tableOf(vtab).rollbackTo(level);
  return SQLITE_OK;
}

// The entries are positional. Version 2 is what makes SQLite use the three savepoint methods.
const sqlite3_module kModule = {2,       connect, connect,   bestIndex, disconnect, disconnect,
                                open,    close,   filter,    next,      eof,        column,
                                rowid,   update,  begin,     sync,      commit,     rollback,
                                nullptr, nullptr, savepoint, release,   rollbackTo, nullptr};

}  // namespace
}  // namespace dbf

// The registry reaches connect() as aux and no destructor is given for it, so the caller keeps
// ownership and it must outlive the connection's tables.
void registerDbfModule(sqlite3* db, TableRegistry* registry) {
  sqlite3_create_module(db, "dbf", &dbf::kModule, registry);
}

}  // namespace ardeva::store
