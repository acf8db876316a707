// A cursor over a table: the walk of its records (the whole file, a lookup's records, or group by
// group), and the values of the current row handed to the engine.
#pragma once

#include "store/dbf_table.h"
#include "store/scan_bounds.h"

#include <sqlite3.h>
#include <string>
#include <vector>

namespace ardeva::store::dbf {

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

int open(sqlite3_vtab* vtab, sqlite3_vtab_cursor** out);
int close(sqlite3_vtab_cursor* cursor);
int filter(sqlite3_vtab_cursor* cursor, int idxNum, const char* idxStr, int argc, sqlite3_value** argv);
int next(sqlite3_vtab_cursor* cursor);
int eof(sqlite3_vtab_cursor* cursor);
int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int index);
int rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* out);

}  // namespace ardeva::store::dbf
