/*
 * Builds SQLite's copy of the store's tables by attaching a new file to the store's own
 * connection, so one script can read `main` and write `native`. The script is run by sqlite3_exec,
 * and the file is then detached and attached to a second Database.
 */
#include "native_side.h"

#include "core/schema.h"

#include <sqlite3.h>
#include <QDir>
#include <stdexcept>

namespace bench {

using ardeva::store::Column;

QString declaredColumns(const std::vector<Column>& columns) {
  QStringList declared;
  for (const Column& c : columns) declared << c.name + u' ' + c.sqlType();
  return declared.join(u", ");
}

void execNative(ardeva::store::Database& db, const QString& sql) {
  if (sqlite3_exec(db.handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db.handle()));
}

QStringList schemaTables() {
  QStringList names;
  for (const ardeva::schema::TableLayout& t : ardeva::schema::tables()) names << t.name;
  return names;
}

std::unique_ptr<ardeva::store::Database> openNative(ardeva::store::Database& storeSide, const QString& folder,
                                                    const QStringList& tables, const QStringList& indexed) {
  const QString file = QDir(folder).filePath(QStringLiteral("native.db"));
  storeSide.exec("ATTACH DATABASE ? AS native", {file});
  QString sql;
  for (const QString& table : tables) {
    const ardeva::schema::TableLayout& t = ardeva::schema::table(table);
    // SELECT * fills the columns by position, so the layout's column order must be that of the
    // stored table.
    sql += QStringLiteral("CREATE TABLE native.%1 (%2); INSERT INTO native.%1 SELECT * FROM main.%1;")
               .arg(t.name, declaredColumns(t.columns));
    // A table without the column gets no index for it; Chitante with IDCHIT gets
    // native.Chitante_IDCHIT.
    for (const QString& id : indexed)
      for (const Column& c : t.columns)
        if (c.name == id) sql += QStringLiteral("CREATE INDEX native.%1_%2 ON %1 (%2);").arg(t.name, c.name);
  }
  execNative(storeSide, sql);
  // Ends this connection's hold on the file before the other Database attaches it.
  storeSide.exec("DETACH DATABASE native");
  auto native = std::make_unique<ardeva::store::Database>(folder);
  native->exec("ATTACH DATABASE ? AS native", {file});
  return native;
}

}  // namespace bench
