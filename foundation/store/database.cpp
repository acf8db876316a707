#include "store/database.h"

#include "store/dbf_module.h"
#include "store/dbf_table.h"
#include "store/ddl.h"
#include "store/sql_functions.h"
#include "store/store_error.h"

#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <optional>

namespace ardeva::store {

namespace {

// Far more runs of a statement than the fields of the tables it can name: a guard, never reached.
constexpr int kMostRuns = 1000;

// An inner quote is doubled, as SQL wants it: a"b becomes "a""b", and so cannot end the identifier
// early.
QString quoted(const QString& identifier) {
  QString s = identifier;
  s.replace(u'"', QStringLiteral("\"\""));
  return u'"' + s + u'"';
}

// Decimals of a column declared DECIMAL(p,s); -1 for any other column or expression.
// Read by hand: every query asks for each of its columns.
int declaredScale(const char* declaredType) {
  static constexpr std::string_view kDecimal = "DECIMAL(";
  std::string_view t = declaredType ? declaredType : "";
  if (!t.starts_with(kDecimal) || !t.ends_with(')')) return -1;
  std::string_view inside = t.substr(kDecimal.size(), t.size() - kDecimal.size() - 1);
  size_t comma = inside.find(',');
  auto digits = [](std::string_view d) {
    return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (comma == std::string_view::npos || !digits(inside.substr(0, comma)) ||
      !digits(inside.substr(comma + 1)))
    return -1;
  int scale = 0;
  for (char c : inside.substr(comma + 1)) scale = scale * 10 + (c - '0');
  return scale;
}

// Whether a statement begins a transaction (BEGIN, or SAVEPOINT outside one), which the engine
// counts among the statements that only read.
bool beginsTransaction(sqlite3_stmt* statement) {
  std::string_view sql = sqlite3_sql(statement);
  sql.remove_prefix(std::min(sql.size(), sql.find_first_not_of(" \t\r\n")));
  auto word = [&](std::string_view keyword) {
    return sql.size() >= keyword.size() && qstrnicmp(sql.data(), keyword.data(), keyword.size()) == 0 &&
           (sql.size() == keyword.size() ||
            !(std::isalnum(static_cast<unsigned char>(sql[keyword.size()])) || sql[keyword.size()] == '_'));
  };
  return word("BEGIN") || word("SAVEPOINT");
}

// Whether a confined connection's statement may take an action (see confineToTables); `ownStatement`
// tells one of the store's own. VACUUM, INTO a file or not, attaches a database as it runs.
int confinedAction(void* ownStatement, int action, const char* name, const char*, const char*, const char*) {
  switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
      return SQLITE_DENY;
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
      return *static_cast<const bool*>(ownStatement) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA:  // the folders of the engine's own files
      return qstricmp(name, "temp_store_directory") == 0 || qstricmp(name, "data_store_directory") == 0
                 ? SQLITE_DENY
                 : SQLITE_OK;
    default:
      return SQLITE_OK;
  }
}

}  // namespace

// A statement in use: a cached one is reset for its next use, any other finalized.
struct Database::Statement {
  sqlite3_stmt* handle = nullptr;
  bool cached = false;
  Statement() = default;
  Statement(Statement&& o) noexcept : handle(std::exchange(o.handle, nullptr)), cached(o.cached) {}
  // The reset makes a cached statement free for prepare() again, which passes over one still
  // running. Clearing the bindings lets go of the copies of bound texts, which a reset alone
  // keeps.
  ~Statement() {
    if (cached) {
      sqlite3_reset(handle);
      sqlite3_clear_bindings(handle);
    } else {
      sqlite3_finalize(handle);
    }
  }
};

namespace {
constexpr int kCachedStatements = 256;
}  // namespace

Database::Database(const QString& directory) : directory_(QDir::cleanPath(QDir(directory).absolutePath())) {
  // No allocation statistics: they cost a global mutex on every allocation of the engine. This
  // only takes effect before the engine's first use in the process.
  static std::once_flag configured;
  std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  if (!QDir(directory_).exists())
    throw StoreError(QStringLiteral("Directorul de date %1 nu exista.").arg(directory_));
  lock_ = std::make_unique<DirectoryLock>(directory_);
  registry_ = std::make_unique<TableRegistry>(*lock_);
  // First of all, what a process that died left half done is rolled back.
  DirectoryLock::Hold reading(*lock_, DirectoryLock::Level::Shared);
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    QString error = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_close(std::exchange(db_, nullptr));
    throw StoreError(QStringLiteral("Motorul SQL nu poate porni: %1").arg(error));
  }
  // "x" is always a name, never a string.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  registerDbfModule(db_, registry_.get());
  registerSqlFunctions(db_);

  QSet<QString> seen;
  for (const QString& file : QDir(directory_).entryList({QStringLiteral("*.dbf")}, QDir::Files, QDir::Name)) {
    QString name = file.chopped(4);
    if (seen.contains(name.toUpper())) continue;  // the same name in other letter case
    seen.insert(name.toUpper());
    try {
      connectTable(QStringLiteral("main"), name, QDir(directory_).filePath(file));
    } catch (const StoreError&) {
      // A damaged table reports its error when a statement uses it.
    }
  }
}

Database::~Database() {
  // Statements are finalized first, for sqlite3_close_v2 keeps a connection alive while any
  // remain. The closing stands in the body because the members go after it, and the module was
  // given a raw pointer to the registry.
  forgetStatements();
  sqlite3_close_v2(db_);
}

void Database::forgetStatements() {
  for (sqlite3_stmt* s : std::as_const(statements_)) sqlite3_finalize(s);
  statements_.clear();
  // The descriptions are keyed by handle and must go with the statements: a later statement may
  // get the address of a finalized one and would then be read with its columns.
  resultColumns_.clear();
}

void Database::connectTable(const QString& schema, const QString& name, const QString& path) {
  DirectoryLock::Hold reading(*lock_, DirectoryLock::Level::Shared);
  forgetStatements();
  QString failure = runOwnStatement(QStringLiteral("CREATE VIRTUAL TABLE %1.%2 USING dbf(%3)")
                                        .arg(schema, quoted(name), dbfModuleArgument(path)));
  if (!failure.isEmpty()) throw StoreError(failure);
}

QString Database::runOwnStatement(const QString& sql) {
  QScopedValueRollback own(runningOwnStatement_, true);
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK) return {};
  QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db_));
  sqlite3_free(error);
  return message;
}

QString Database::engineError() const {
  if (sqlite3_errcode(db_) == SQLITE_AUTH)
    return QStringLiteral("comanda nu este permisa, se lucreaza doar cu tabelele directorului de date");
  return QString::fromUtf8(sqlite3_errmsg(db_));
}

void Database::confineToTables() {
  sqlite3_set_authorizer(db_, confinedAction, &runningOwnStatement_);
}

QString Database::fileInDirectory(const QString& name) const {
  // A name that is not valid gives the same empty path as a table that does not exist. QDir's
  // filters ignore letter case unless told otherwise, so CLIENTI finds clienti.dbf on a
  // case-sensitive file system too.
  if (!isValidTableName(name)) return {};
  QDir dir(directory_);
  QStringList files = dir.entryList({name + QStringLiteral(".dbf")}, QDir::Files, QDir::Name);
  return files.isEmpty() ? QString() : dir.filePath(files.first());
}

// False means only that there is no such file. A file that is there but cannot be connected makes
// connectTable() throw, so the caller gets that reason instead of a missing table. The table takes
// the spelling of the file, not the one asked for.
bool Database::connectNewTable(const QString& name) {
  QString path = fileInDirectory(name);
  if (path.isEmpty()) return false;
  connectTable(QStringLiteral("main"), QFileInfo(path).fileName().chopped(4), path);
  return true;
}

DbfTable& Database::registered(const QString& name) const {
  DbfTable* table = registry_->find(name);
  // A table may have appeared in the directory after the constructor listed it, so a miss is tried
  // once more from the file. The const_cast lets a read such as fields() do this; note that
  // connecting drops every cached statement.
  if (!table && const_cast<Database*>(this)->connectNewTable(name)) table = registry_->find(name);
  if (!table) throw StoreError(QStringLiteral("Tabela %1 nu exista.").arg(name));
  return *table;
}

Database::Statement Database::prepare(const QString& sql, const QVariantList& parameters) {
  Statement s;
  if (auto found = statements_.constFind(sql);
      found != statements_.constEnd() && !sqlite3_stmt_busy(found.value())) {
    s.handle = found.value();
    s.cached = true;
  } else {
    prepareNew(sql, s);
  }
  bindParameters(s, sql, parameters);
  return s;
}

void Database::prepareNew(const QString& sql, Statement& s) {
  QByteArray text = rewriteNumericCasts(sql).toUtf8();
  const char* tail = nullptr;
  for (int attempt = 0;; ++attempt) {
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &s.handle, &tail) == SQLITE_OK) break;
    QString message = engineError();
    static const QString kNoSuchTable = QStringLiteral("no such table: ");
    // A table another workstation created after this connection opened the directory.
    if (attempt == 0 && message.startsWith(kNoSuchTable) &&
        connectNewTable(message.mid(kNoSuchTable.size()).section(u'.', -1)))
      continue;
    throw StoreError(
        QStringLiteral("Comanda SQL nu poate fi executata: %1.\n%2").arg(message, sql.trimmed()));
  }
  if (tail && QByteArray(tail).trimmed().size() > 0 && QByteArray(tail).trimmed() != ";")
    throw StoreError(QStringLiteral("Se executa o singura comanda SQL odata.\n%1").arg(sql.trimmed()));
  // Blanks, comments and semicolons alone make no statement.
  if (!s.handle) throw StoreError(QStringLiteral("Comanda SQL este goala."));
  if (!statements_.contains(sql)) {
    if (statements_.size() >= kCachedStatements) forgetStatements();
    statements_.insert(sql, s.handle);
    s.cached = true;
  }
}

// Bound with its terminating zero: the store's writes read the value as a C string.
static void bindText(sqlite3_stmt* statement, int at, const char* terminated, qsizetype size) {
  // SQLITE_TRANSIENT makes the engine copy the text before returning; both callers pass a local
  // buffer that is gone by the time the statement is stepped.
  sqlite3_bind_text(statement, at, terminated, sqliteTextLength(terminated, size_t(size)), SQLITE_TRANSIENT);
}

void Database::bindParameters(Statement& s, const QString& sql, const QVariantList& parameters) {
  int expected = sqlite3_bind_parameter_count(s.handle);
  if (expected != parameters.size())
    throw StoreError(QStringLiteral("Comanda SQL are %1 parametri, dar s-au dat %2.\n%3")
                         .arg(expected)
                         .arg(parameters.size())
                         .arg(sql.trimmed()));
  for (int i = 0; i < parameters.size(); ++i) {
    const QVariant& v = parameters[i];
    int at = i + 1;
    if (v.metaType() == QMetaType::fromType<Fixed>()) {
      Fixed f = v.value<Fixed>();
      if (f.units() % Fixed::kOne == 0)
        sqlite3_bind_int64(s.handle, at, f.units() / Fixed::kOne);
      else
        sqlite3_bind_double(s.handle, at, double(f.units()) / double(Fixed::kOne));
      continue;
    }
    switch (v.typeId()) {
      case QMetaType::UnknownType:
      case QMetaType::Nullptr:
        sqlite3_bind_null(s.handle, at);
        break;
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Long:
      case QMetaType::LongLong:
      case QMetaType::ULong:
      case QMetaType::ULongLong:
        sqlite3_bind_int64(s.handle, at, v.toLongLong());
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        sqlite3_bind_double(s.handle, at, v.toDouble());
        break;
      case QMetaType::QDate:
        if (QDate d = v.toDate(); d.isValid() && d.year() >= 1 && d.year() <= 9999) {
          char iso[16];  // yyyy-MM-dd, written by hand: a date is bound on most writes
          int size = std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", d.year(), d.month(), d.day());
          bindText(s.handle, at, iso, size);
        } else {
          sqlite3_bind_null(s.handle, at);
        }
        break;
      case QMetaType::QString:
      case QMetaType::QByteArray: {
        QByteArray utf8 = normalizedText(v.toString()).toUtf8();
        bindText(s.handle, at, utf8.constData(), utf8.size());
        break;
      }
      default:
        throw StoreError(QStringLiteral("Parametrul %1 are un tip care nu poate fi folosit in SQL (%2).")
                             .arg(at)
                             .arg(QString::fromLatin1(v.typeName())));
    }
  }
}

// A statement on table structure, for the store to carry out; a statement already prepared is not one.
static std::optional<DdlStatement> structureStatement(const QHash<QString, sqlite3_stmt*>& prepared,
                                                      const QString& sql) {
  return prepared.contains(sql) ? std::nullopt : parseDdl(sql);
}

void Database::exec(const QString& sql, const QVariantList& parameters) {
  if (auto ddl = structureStatement(statements_, sql)) {
    if (!parameters.isEmpty()) throw StoreError(QStringLiteral("Comenzile de structura nu au parametri."));
    return runDdl(*ddl);
  }
  Statement s = prepare(sql, parameters);
  run(
      s, sql, parameters, [] {}, [] {});
}

template <typename Row, typename StartOver>
void Database::run(Statement& s, const QString& sql, const QVariantList& parameters, Row row,
                   StartOver startOver) {
  // A statement that begins a transaction reserves the directory at once, as settleLock would
  // right after it: a turn for reading first would look for a journal left behind once more.
  if (sqlite3_get_autocommit(db_))
    lock_->raise(sqlite3_stmt_readonly(s.handle) && !beginsTransaction(s.handle)
                     ? DirectoryLock::Level::Shared
                     : DirectoryLock::Level::Reserved);
  try {
    for (int runs = 1;; ++runs) {
      int rc;
      while ((rc = sqlite3_step(s.handle)) == SQLITE_ROW) row();
      if (rc == SQLITE_DONE) break;
      // A failed statement changed nothing: prepared again, its plan no longer counts on what
      // the lookup that failed it promised. As often as it takes: a promise is broken once per
      // field of a table at most, as the module does not make it again while the directory's
      // lock is held, from the first attempt to the last. The statement's text goes with any
      // other error, as it does for one that cannot be prepared.
      if (runs > kMostRuns || !registry_->takeBrokenPromise())
        throw StoreError(QStringLiteral("%1\n%2").arg(engineError(), sql.trimmed()));
      sqlite3_reset(s.handle);
      replaceStatement(sql, s);
      bindParameters(s, sql, parameters);
      startOver();
    }
  } catch (...) {
    sqlite3_reset(s.handle);
    settleLock();
    throw;
  }
  settleLock();
}

void Database::replaceStatement(const QString& sql, Statement& s) {
  // Both entries must go before the handle is finalized, or the next use of the same SQL would
  // find a dead one. With the text out of the cache, prepareNew() can also put the new statement
  // there.
  if (s.cached) {
    statements_.remove(sql);
    resultColumns_.remove(s.handle);
  }
  sqlite3_finalize(std::exchange(s.handle, nullptr));
  // Handle null and not cached is the state in which the destructor does nothing, should
  // prepareNew() throw.
  s.cached = false;
  prepareNew(sql, s);
}

// After a statement: a transaction that ended lets go of the directory; one that began with it
// (BEGIN, SAVEPOINT) reserves the directory now, before it reads what it will change.
void Database::settleLock() {
  if (sqlite3_get_autocommit(db_)) return lock_->lower(DirectoryLock::Level::None);
  if (lock_->level() >= DirectoryLock::Level::Reserved) return;
  try {
    lock_->raise(DirectoryLock::Level::Reserved);
  } catch (const StoreError&) {
    // Without the reservation the transaction must not go on, so the caller gets an error and no
    // open transaction. This goes straight to the engine, as exec() would come back into
    // settleLock().
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    lock_->lower(DirectoryLock::Level::None);
    throw;
  }
}

ResultSet Database::query(const QString& sql, const QVariantList& parameters) {
  ResultSet result;
  std::shared_ptr<const Record::Columns> columns;
  if (structureStatement(statements_, sql)) {
    exec(sql, parameters);
    columns = std::make_shared<Record::Columns>();
  } else {
    Statement s = prepare(sql, parameters);
    int count = sqlite3_column_count(s.handle);
    columns = s.cached ? resultColumns_.value(s.handle) : nullptr;
    if (!columns) {
      auto described = std::make_shared<Record::Columns>();
      for (int i = 0; i < count; ++i) {
        QString name = QString::fromUtf8(sqlite3_column_name(s.handle, i));
        described->names << name;
        described->scales.push_back(declaredScale(sqlite3_column_decltype(s.handle, i)));
        if (!described->byName.contains(name.toUpper())) described->byName.insert(name.toUpper(), i);
      }
      columns = described;
      if (s.cached) resultColumns_.insert(s.handle, columns);
    }
    auto addRow = [&] {
      QVariantList row;
      row.reserve(count);
      for (int i = 0; i < count; ++i) {
        switch (sqlite3_column_type(s.handle, i)) {
          case SQLITE_INTEGER:
            row << QVariant(qlonglong(sqlite3_column_int64(s.handle, i)));
            break;
          case SQLITE_FLOAT:
            row << QVariant(sqlite3_column_double(s.handle, i));
            break;
          case SQLITE_NULL:
            row << QVariant();
            break;
          default:
            row << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle, i)),
                                              sqlite3_column_bytes(s.handle, i)));
        }
      }
      result.rows_.push_back(std::move(row));
    };
    run(s, sql, parameters, addRow, [&] { result.rows_.clear(); });
  }
  result.columns_ = std::move(columns);
  result.applyFilter();
  return result;
}

int Database::changes() const {
  return sqlite3_changes(db_);
}

bool Database::inTransaction() const {
  return !sqlite3_get_autocommit(db_);
}

bool Database::hasTable(const QString& name) const {
  // The directory is asked, not the registry, so a table just made on another workstation counts,
  // and so does a damaged one that could not be connected.
  return temporaryTables_.contains(name.toUpper()) || !fileInDirectory(name).isEmpty();
}

QString Database::tablePath(const QString& name) const {
  if (DbfTable* table = registry_->find(name)) return table->path();
  return fileInDirectory(name);
}

std::vector<Field> Database::fields(const QString& table) const {
  return registered(table).file().fields();
}

void Database::runDdl(const DdlStatement& ddl) {
  forgetStatements();
  switch (ddl.kind) {
    case DdlStatement::Kind::CreateTable:
      if (ddl.ifNotExists &&
          (ddl.temporary ? temporaryTables_.contains(ddl.table.toUpper()) : hasTable(ddl.table)))
        return;
      return createTable(ddl.table, ddl.columns, ddl.temporary);
    case DdlStatement::Kind::DropTable:
      if (ddl.ifExists && tablePath(ddl.table).isEmpty()) return;
      return dropTable(ddl.table);
    case DdlStatement::Kind::AlterTable:
      return alterTable(ddl.table, ddl.changes);
    case DdlStatement::Kind::CreateIndex:
      return addIndex(ddl.table, ddl.indexColumn);
  }
}

void Database::createTable(const QString& name, const std::vector<Column>& columns, bool temporary) {
  if (!temporary) return createTableFile(name + QStringLiteral(".dbf"), columns);
  if (!isValidTableName(name))
    throw StoreError(QStringLiteral("Numele de tabela \"%1\" nu este valid.").arg(name));
  if (temporaryTables_.contains(name.toUpper()))
    throw StoreError(QStringLiteral("Tabela %1 exista deja.").arg(name));
  if (!workingFolder_) {
    workingFolder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ardeva-XXXXXX"));
    if (!workingFolder_->isValid()) {
      workingFolder_.reset();
      throw StoreError(
          QStringLiteral("Nu se poate crea directorul tabelelor de lucru in %1.").arg(QDir::tempPath()));
    }
  }
  QString path = workingFolder_->filePath(name + QStringLiteral(".dbf"));
  DbfFile::create(path, columns, platform::Outlasts::Process);
  connectTable(QStringLiteral("temp"), name, path);
  temporaryTables_.insert(name.toUpper());
}

void Database::createTableFile(const QString& fileName, const std::vector<Column>& columns) {
  DirectoryLock::Hold exclusive(*lock_, DirectoryLock::Level::Exclusive);
  // Only a plain name: nothing that leads out of the data directory.
  QString name = fileName.chopped(4);
  if (!isTableFileName(fileName) || !isValidTableName(name))
    throw StoreError(QStringLiteral("Numele de tabela \"%1\" nu este valid.").arg(fileName));
  if (hasTable(name)) throw StoreError(QStringLiteral("Tabela %1 exista deja.").arg(name));
  QString path = QDir(directory_).filePath(fileName);
  DbfFile::create(path, columns);
  connectTable(QStringLiteral("main"), name, path);
}

void Database::dropTable(const QString& name) {
  if (inTransaction()) throw StoreError(restructuringInTransaction(name));
  bool temporary = temporaryTables_.contains(name.toUpper());
  // A working table is this connection's alone: the data directory is none of its business.
  std::optional<DirectoryLock::Hold> exclusive;
  if (!temporary) exclusive.emplace(*lock_, DirectoryLock::Level::Exclusive);
  // Connected first, so that the file is deleted only when no other workstation has it open.
  DbfTable& table = registered(name);
  QString path = table.path();
  table.lockExclusive();
  QString failure = runOwnStatement(
      QStringLiteral("DROP TABLE %1.%2").arg(temporary ? u"temp" : u"main", quoted(table.name())));
  if (!failure.isEmpty())
    throw StoreError(QStringLiteral("Tabela %1 nu poate fi stearsa: %2").arg(name, failure));
  temporaryTables_.remove(name.toUpper());
  if (!QFile::remove(path)) throw StoreError(QStringLiteral("Fisierul %1 nu poate fi sters.").arg(path));
}

void Database::alterTable(const QString& name, const std::vector<ColumnChange>& changes,
                          const RowProgress& eachRow) {
  if (inTransaction()) throw StoreError(restructuringInTransaction(name));
  forgetStatements();
  DirectoryLock::Hold exclusive(*lock_, DirectoryLock::Level::Exclusive);
  DbfTable& table = registered(name);
  table.refresh(lock_->turn(), lock_->stamp());
  std::vector<Field> fields = table.file().fields();
  std::vector<int> sources;
  std::vector<QString> expressions(fields.size());  // of the added columns
  for (size_t i = 0; i < fields.size(); ++i) sources.push_back(int(i));
  auto position = [&](const QString& column) {
    for (size_t i = 0; i < fields.size(); ++i)
      if (fields[i].name.compare(column, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
  };
  auto checkType = [&](const Column& column) {
    QString problem = columnProblem(column);
    if (!problem.isEmpty())
      throw StoreError(QStringLiteral("Tabela %1 nu poate fi modificata: %2.").arg(table.name(), problem));
  };
  for (const ColumnChange& change : changes) {
    const QString& column = change.column.name;
    int at = position(column);
    if (change.kind != ColumnChange::Kind::Add && at < 0)
      throw StoreError(QStringLiteral("Coloana %1 nu exista in tabela %2.").arg(column, table.name()));
    switch (change.kind) {
      case ColumnChange::Kind::Drop:
        fields.erase(fields.begin() + at);
        sources.erase(sources.begin() + at);
        expressions.erase(expressions.begin() + at);
        break;
      case ColumnChange::Kind::Add:
        if (at >= 0)
          throw StoreError(QStringLiteral("Coloana %1 exista deja in tabela %2.").arg(column, table.name()));
        checkType(change.column);
        fields.push_back(Field::fromColumn(change.column));
        sources.push_back(-1);
        expressions.push_back(change.value.trimmed());
        break;
      case ColumnChange::Kind::Retype:
        checkType(change.column);
        fields[size_t(at)] = Field::fromColumn(change.column);
        break;
    }
  }
  if (fields.empty())
    throw StoreError(QStringLiteral("Tabela %1 nu poate ramane fara coloane.").arg(table.name()));

  QString schema =
      temporaryTables_.contains(name.toUpper()) ? QStringLiteral("temp") : QStringLiteral("main");
  QString tableName = table.name();
  std::vector<std::vector<Value>> values(fields.size());
  QStringList selected;
  std::vector<size_t> valued;
  for (size_t i = 0; i < fields.size(); ++i)
    if (!expressions[i].isEmpty()) selected << u'(' + expressions[i] + u')', valued.push_back(i);
  if (!selected.isEmpty()) {
    // The engine works the values out on the rows as they are, before anything changes.
    qint64 records = table.rowCount();  // deleted ones included
    for (size_t i : valued) values[i].resize(size_t(records));
    // Stepped here rather than through query(): the values go straight into the store's own form,
    // row by row with the progress, not into a result set of every row first.
    auto failed = [&] {
      QString why = QString::fromUtf8(sqlite3_errmsg(db_));
      return StoreError(QStringLiteral("Tabela %1 nu poate fi modificata: %2.").arg(tableName, why));
    };
    using Prepared = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;
    auto prepare = [&](const QString& text) {
      QByteArray sql = text.toUtf8();
      sqlite3_stmt* prepared = nullptr;
      int rc = sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &prepared, nullptr);
      Prepared owned(prepared, sqlite3_finalize);
      if (rc != SQLITE_OK) throw failed();
      return owned;
    };
    QString from = schema + u'.' + quoted(tableName);
    qint64 rows = 0;
    if (eachRow) {
      Prepared count = prepare(QStringLiteral("SELECT COUNT(*) FROM ") + from);
      if (sqlite3_step(count.get()) != SQLITE_ROW) throw failed();
      rows = sqlite3_column_int64(count.get(), 0);
    }
    Prepared owned =
        prepare(QStringLiteral("SELECT rowid, %1 FROM %2").arg(selected.join(QStringLiteral(", ")), from));
    sqlite3_stmt* statement = owned.get();
    qint64 done = 0;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      qint64 recno = sqlite3_column_int64(statement, 0) - 1;
      for (size_t j = 0; j < valued.size(); ++j) {
        if (recno < 0 || recno >= records) continue;
        Value& v = values[valued[j]][size_t(recno)];
        int column = int(j) + 1;
        switch (sqlite3_column_type(statement, column)) {
          case SQLITE_INTEGER:
            v.kind = Input::Kind::Integer, v.integer = sqlite3_column_int64(statement, column);
            break;
          case SQLITE_FLOAT:
            v.kind = Input::Kind::Real, v.real = sqlite3_column_double(statement, column);
            break;
          case SQLITE_NULL:
            break;
          default:
            v.kind = Input::Kind::Text;
            v.text.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                          size_t(sqlite3_column_bytes(statement, column)));
        }
      }
      if (eachRow) eachRow(++done, rows);
    }
    if (rc != SQLITE_DONE) throw failed();
  }
  table.alter(fields, sources, values);

  // The engine learns the new columns by connecting the table again.
  QString path = table.path();
  QString failure = runOwnStatement(QStringLiteral("DROP TABLE %1.%2").arg(schema, quoted(tableName)));
  if (!failure.isEmpty()) throw StoreError(failure);
  connectTable(schema, tableName, path);
}

void Database::pack(const QString& name) {
  DirectoryLock::Hold exclusive(*lock_, DirectoryLock::Level::Exclusive);
  registered(name).pack();
}

void Database::addIndex(const QString& table, const QString& column) {
  DirectoryLock::Hold reading(*lock_, DirectoryLock::Level::Shared);
  DbfTable& t = registered(table);
  int field = t.file().fieldIndex(column);
  if (field < 0) throw StoreError(QStringLiteral("Coloana %1 nu exista in tabela %2.").arg(column, t.name()));
  if (!t.file().fields()[size_t(field)].isInteger())
    throw StoreError(
        QStringLiteral("Indexul se poate pune doar pe o coloana numerica intreaga (%1).").arg(column));
  t.addIndex(field);
}

Transaction::Transaction(Database& db) : db_(db) {
  static std::atomic<int> counter{0};
  if (db_.inTransaction()) {
    // The counter is shared by the whole process, so each nested group gets a name of its own,
    // group1, group2, and ends only itself. The outermost one uses BEGIN, after which exec() has
    // the directory reserved.
    savepoint_ = QStringLiteral("group%1").arg(++counter);
    db_.exec(QStringLiteral("SAVEPOINT ") + savepoint_);
  } else {
    db_.exec(QStringLiteral("BEGIN"));
  }
}

Transaction::~Transaction() {
  if (!open_) return;
  try {
    if (savepoint_.isEmpty()) {
      db_.exec(QStringLiteral("ROLLBACK"));
    } else {
      // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then takes it away,
      // and the outer transaction goes on as it was before this group.
      db_.exec(QStringLiteral("ROLLBACK TO ") + savepoint_);
      db_.exec(QStringLiteral("RELEASE ") + savepoint_);
    }
  } catch (const StoreError&) {
    // The engine has already ended a transaction whose commit failed.
  }
}

void Transaction::commit() {
  db_.exec(savepoint_.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepoint_);
  // Reached only when the engine accepted the commit; after an exception the destructor still
  // rolls back. Releasing a savepoint merely hands its changes to the outer transaction, whose
  // rollback would still undo them.
  open_ = false;
}

bool isTableFileName(const QString& fileName) {
  return fileName.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive);
}

}  // namespace ardeva::store
