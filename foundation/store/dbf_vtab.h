// A table of the connection as the engine holds it, and the way every step of the module reports
// a failure to the engine.
#pragma once

#include "store/dbf_cursor.h"
#include "store/store_error.h"
#include "store/table_registry.h"

#include <sqlite3.h>
#include <QString>
#include <exception>
#include <memory>
#include <new>
#include <vector>

namespace ardeva::store::dbf {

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

inline DbfTable& tableOf(sqlite3_vtab* vtab) {
  return *static_cast<Vtab*>(vtab)->table;
}

inline int fail(sqlite3_vtab* vtab, const QString& message) {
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

}  // namespace ardeva::store::dbf
