// The index of a table's records by an integer key: lookups through the sorted records and those
// added since, removals, and the duplicates that take away a lookup's promise of one row.

#include "store/key_index.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace ardeva::store {
namespace {

std::vector<qint64> rowsOf(const KeyIndex& index, qint64 key) {
  std::vector<qint64> rows;
  index.find(key, rows);
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST(KeyIndexTest, FindsTheRecordsOfAKeyBeforeAndAfterTheAddedOnesAreMerged) {
  KeyIndex index;
  std::vector<KeyIndex::Entry> read;
  for (qint64 recno = 0; recno < 10000; ++recno) read.push_back({(recno * 7919) % 10000, recno});
  index.add(read);
  EXPECT_FALSE(index.duplicates());
  EXPECT_EQ(rowsOf(index, 7919), std::vector<qint64>{1});
  EXPECT_TRUE(rowsOf(index, 10000).empty());

  // Records added one at a time, more than are kept apart: some are merged on the way.
  for (qint64 recno = 10000; recno < 13000; ++recno) index.add({{recno + 5000, recno}});
  index.remove(15000, 10000);
  const qint64 changed = (4243 * 7919) % 10000;  // the key of record 4243, changed to -1
  index.remove(changed, 4243);
  index.add({{-1, 4243}});
  EXPECT_FALSE(index.duplicates());
  EXPECT_TRUE(rowsOf(index, 15000).empty());
  EXPECT_EQ(rowsOf(index, 17999), std::vector<qint64>{12999});
  EXPECT_TRUE(rowsOf(index, changed).empty());
  EXPECT_EQ(rowsOf(index, -1), std::vector<qint64>{4243});

  index.add({{17999, 13000}});
  EXPECT_TRUE(index.duplicates());
  EXPECT_EQ(rowsOf(index, 17999), (std::vector<qint64>{12999, 13000}));
}

TEST(KeyIndexTest, TwoRecordsOfOneKeyAreDuplicatesWhereverTheyAre) {
  KeyIndex read;
  read.add({{5, 0}, {9, 1}, {5, 2}});
  EXPECT_TRUE(read.duplicates());
  EXPECT_EQ(rowsOf(read, 5), (std::vector<qint64>{0, 2}));

  KeyIndex removed;
  removed.add({{5, 0}, {9, 1}});
  removed.remove(5, 0);
  removed.add({{5, 2}});  // the key's only record now
  EXPECT_FALSE(removed.duplicates());
  EXPECT_EQ(rowsOf(removed, 5), std::vector<qint64>{2});
}

}  // namespace
}  // namespace ardeva::store
