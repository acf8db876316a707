#pragma once

#include <QtGlobal>
#include <unordered_map>
#include <vector>

namespace ardeva::store {

// The records of a table by the key of one integer field: (key, record) pairs sorted by key for
// the records read so far, and those added since in a hash, merged into the array once they are
// an eighth of it. A lookup is a binary search and one probe: a few megabytes for half a million
// records, built by one sort.
class KeyIndex {
 public:
  struct Entry {
    qint64 key;
    qint64 recno;
  };

  void add(std::vector<Entry> entries);
  // The record no longer holds the key.
  void remove(qint64 key, qint64 recno);
  // Appends the records holding the key: those merged in ascending order, then those added since.
  void find(qint64 key, std::vector<qint64>& rows) const;
  // Whether two records were seen to share a key (it stays so when one of them changes).
  bool duplicates() const { return duplicates_; }
  void noteDuplicates() { duplicates_ = true; }

 private:
  bool holds(qint64 key) const;
  void merge(std::vector<Entry> entries);

  std::vector<Entry> sorted_;  // a removed record's entry stays, as record -1, until the next merge
  std::unordered_multimap<qint64, qint64> recent_;
  bool duplicates_ = false;
};

}  // namespace ardeva::store
