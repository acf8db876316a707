/*
 * Keeps a sorted array and a small hash in step, so that new entries seldom cost a pass over the
 * whole array. Additions go to the hash until it would outgrow its share, then both are merged.
 * Removal marks an array entry in place but erases a hash entry outright, so every reader of the
 * array has to pass over negative records.
 */
#include "store/key_index.h"

#include <algorithm>

namespace ardeva::store {

namespace {

constexpr size_t kRecentAtLeast = 1024;  // added entries kept apart however small the array

bool byKey(const KeyIndex::Entry& a, const KeyIndex::Entry& b) {
  return a.key < b.key;
}
// The order of the sorted entries: by key, and the records of a key ascending, as a lookup gives them.
bool byKeyAndRecord(const KeyIndex::Entry& a, const KeyIndex::Entry& b) {
  return a.key < b.key || (a.key == b.key && a.recno < b.recno);
}

// Compares keys alone, so the 0 is a filler and entries marked -1 still fall within the range.
auto range(const std::vector<KeyIndex::Entry>& sorted, qint64 key) {
  return std::equal_range(sorted.begin(), sorted.end(), KeyIndex::Entry{key, 0}, byKey);
}

}  // namespace

void KeyIndex::add(std::vector<Entry> entries) {
  // With 80000 sorted entries the hash may reach 1024 + 10000 = 11024; one more merges everything.
  if (recent_.size() + entries.size() > kRecentAtLeast + sorted_.size() / 8) {
    merge(std::move(entries));
    return;
  }
  for (const Entry& e : entries) {
    // Checked before the insertion, so an entry does not match itself, yet two equal keys within
    // one batch are noticed.
    duplicates_ = duplicates_ || holds(e.key);
    recent_.emplace(e.key, e.recno);
  }
}

void KeyIndex::merge(std::vector<Entry> entries) {
  for (const auto& [key, recno] : recent_) entries.push_back({key, recno});
  recent_.clear();
  // Must precede the merge: a -1 left among a key's records would break the order inplace_merge
  // relies on, and would count as a duplicate below.
  std::erase_if(sorted_, [](const Entry& e) { return e.recno < 0; });
  if (!std::is_sorted(entries.begin(), entries.end(), byKeyAndRecord))
    std::sort(entries.begin(), entries.end(), byKeyAndRecord);
  // An index, since the insertion may reallocate and invalidate iterators.
  size_t middle = sorted_.size();
  sorted_.insert(sorted_.end(), entries.begin(), entries.end());
  std::inplace_merge(sorted_.begin(), sorted_.begin() + qsizetype(middle), sorted_.end(), byKeyAndRecord);
  duplicates_ =
      duplicates_ || std::adjacent_find(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) {
                       return a.key == b.key;
                     }) != sorted_.end();
}

void KeyIndex::remove(qint64 key, qint64 recno) {
  auto [first, last] = range(sorted_, key);
  for (auto e = first; e != last; ++e)
    if (e->recno == recno) {
      // Only the record changes, so the keys stay sorted for binary search and nothing is shifted.
      sorted_[size_t(e - sorted_.begin())].recno = -1;
      return;
    }
  auto [from, to] = recent_.equal_range(key);
  for (auto e = from; e != to; ++e)
    if (e->second == recno) {
      recent_.erase(e);
      return;
    }
}

bool KeyIndex::holds(qint64 key) const {
  auto [first, last] = range(sorted_, key);
  return std::any_of(first, last, [](const Entry& e) { return e.recno >= 0; }) || recent_.count(key) > 0;
}

void KeyIndex::find(qint64 key, std::vector<qint64>& rows) const {
  auto [first, last] = range(sorted_, key);
  for (auto e = first; e != last; ++e)
    if (e->recno >= 0) rows.push_back(e->recno);
  auto [from, to] = recent_.equal_range(key);
  for (auto e = from; e != to; ++e) rows.push_back(e->second);
}

}  // namespace ardeva::store
