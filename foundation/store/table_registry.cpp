// The tables of a connection and the commit that writes the changes of all of them as one.
#include "store/table_registry.h"

#include "store/dbf_table.h"
#include "store/directory_lock.h"
#include "store/store_error.h"

namespace ardeva::store {

void TableRegistry::add(const QString& schema, DbfTable* table) {
  entries_.push_back({schema.toLower(), table});
}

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

quint64 TableRegistry::turn() const {
  return lock_.turn();
}

quint64 TableRegistry::stamp() const {
  return lock_.stamp();
}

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

}  // namespace ardeva::store
