#include "store/dbf_table.h"

#include "store/journal.h"
#include "store/retry.h"
#include "store/store_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstring>

namespace ardeva::store {

namespace {

// A lock byte far beyond any record, so that locking never blocks reading or writing the data.
constexpr qint64 kOpenLock = 0x7FFFFFF0;
// How long openFile() keeps trying for the shared lock, which it cannot get while another
// connection holds the byte exclusively, as during a pack.
constexpr auto kOpenLockPatience = std::chrono::seconds(10);
constexpr qint64 kReadBytes = 256 * 1024;  // a piece of a reading of the whole file
constexpr qint64 kBlockBytes = 16 * 1024;  // a block of the record cache
constexpr size_t kCachedBlocks = 2048;     // 32 MB of records per table at most

}  // namespace

DbfTable::DbfTable(const QString& path, const QString& name) : name_(name) {
  file_ = std::make_unique<DbfFile>(path, name);
  openFile();
}

// Takes the open lock of the file just opened. Packing or altering may have replaced the file
// between its opening and the lock: the table then goes on with the file that is there now.
void DbfTable::openFile() {
  for (;;) {
    auto lockOpen = [&] { return file_->file().tryLock(kOpenLock, 1, platform::File::Lock::Shared); };
    if (!retry(lockOpen, kOpenLockPatience))
      throw StoreError(QStringLiteral("Tabela %1 este deschisa exclusiv de alt program.").arg(name_));
    if (!replacedOnDisk()) break;
    auto reopened = std::make_unique<DbfFile>(file_->path(), name_);
    const auto& now = reopened->fields();
    const auto& before = file_->fields();
    auto same = [](const Field& a, const Field& b) {
      return a.name == b.name && a.type == b.type && a.width == b.width && a.decimals == b.decimals;
    };
    if (now.size() != before.size() || !std::equal(now.begin(), now.end(), before.begin(), same))
      throw StoreError(
          QStringLiteral("Structura tabelei %1 a fost schimbata de alt program. Reporniti programul.")
              .arg(name_));
    file_ = std::move(reopened);
    forgetFileContent();
    fileRecords_ = 0;
  }
  readState();
}

void DbfTable::readState() {
  takeState(file_->readState());
}

void DbfTable::takeState(const DbfFile::State& s) {
  bool othersChanged = s.generation != generation_ || s.records < fileRecords_ ||
                       (s.modified != modified_ && s.records == fileRecords_);
  if (othersChanged) {
    forgetFileContent();
  } else if (s.modified != modified_) {
    // Appended to by someone else: the records already read are as they were, but a program
    // that changes records without counting generations is only seen by the time of the change.
    forgetCache();
  }
  fileRecords_ = s.records;
  generation_ = s.generation;
  modified_ = s.modified;
  size_ = s.size;
}

// Whether the path names another file than the one open (a file renamed away, or deleted, is
// still the table's own).
bool DbfTable::replacedOnDisk() {
  platform::FileIdentity now = platform::fileIdentity(file_->path());
  return now != platform::FileIdentity{} && now != file_->file().identity();
}

void DbfTable::refresh(quint64 turn, quint64 stamp) {
  if (writing_ || turn == refreshedIn_) return;
  qint64 size = 0, modified = 0;
  switch (file_->file().atPath(size, modified)) {
    case platform::File::AtPath::Same:
      // No commit since the last look and the file's size and time as they were: nobody wrote it,
      // and its header is as it was read.
      if (stamp == 0 || stamp != stamp_ || size != size_ || modified != modified_)
        takeState(file_->readState(size, modified));
      break;
    case platform::File::AtPath::Other:
      openFile();
      break;  // which reads the state of the new file
    case platform::File::AtPath::None:
      readState();
      break;  // renamed away or deleted: still the table's
  }
  stamp_ = stamp;
  refreshedIn_ = turn;
}

void DbfTable::forgetFileContent() {
  indexes_.clear();
  forgetCache();
}

void DbfTable::forgetCache() {
  cache_.clear();
  cacheOrder_.clear();
  cacheOldest_ = 0;
  lastBlock_ = nullptr;
  lastFirst_ = -1;
}

// With 100 records in the file, record 102 is the third appended one, at twice the record length
// in appended_. That buffer moves as it grows, so the pointer does not outlive an append.
const char* DbfTable::record(qint64 recno) {
  if (recno >= fileRecords_) return appended_.data() + (recno - fileRecords_) * file_->recordLength();
  if (!changed_.empty()) {
    auto found = changed_.find(recno);
    if (found != changed_.end()) return found->second.current.data();
  }
  return cachedRecord(recno);
}

const char* DbfTable::cachedRecord(qint64 recno) {
  const qint64 length = file_->recordLength();
  // A record of the block read last is found without a division: a scan's next one, and most
  // of a lookup's.
  if (lastBlock_ && recno >= lastFirst_ && recno < lastFirst_ + lastBlock_->count)
    return lastBlock_->bytes.get() + (recno - lastFirst_) * length;
  const qint64 perBlock = std::max<qint64>(1, kBlockBytes / length);
  const qint64 number = recno / perBlock, first = number * perBlock;
  if (first != lastFirst_) {
    auto found = cache_.find(number);
    if (found == cache_.end()) {
      if (cache_.size() >= kCachedBlocks) {
        cache_.erase(cacheOrder_[cacheOldest_]);
        cacheOrder_[cacheOldest_] = number;
        cacheOldest_ = (cacheOldest_ + 1) % kCachedBlocks;
      } else {
        cacheOrder_.push_back(number);
      }
      found = cache_.emplace(number, Block{std::make_unique_for_overwrite<char[]>(size_t(perBlock * length))})
                  .first;
    }
    lastBlock_ = &found->second;
    lastFirst_ = first;
  }
  Block& block = *lastBlock_;
  if (recno >= first + block.count) {  // not read yet, or appended since the block was read
    block.count = std::min(perBlock, fileRecords_ - first);
    file_->readRecords(first, block.count, block.bytes.get());
  }
  return block.bytes.get() + (recno - first) * length;
}

// Pending changes are not seen here, only what the file holds. The bytes given to work are
// overwritten by the next piece, so work must copy what it wants to keep.
template <typename Work>
void DbfTable::readFileRecords(qint64 first, Work work) {
  const qint64 length = file_->recordLength();
  const qint64 perPiece = std::max<qint64>(1, kReadBytes / length);
  std::string piece;
  for (qint64 at = first; at < fileRecords_; at += perPiece) {
    qint64 count = std::min(perPiece, fileRecords_ - at);
    piece.resize(size_t(count * length));
    file_->readRecords(at, count, piece.data());
    for (qint64 i = 0; i < count; ++i) work(at + i, piece.data() + i * length);
  }
}

std::optional<qint64> DbfTable::keyOf(const char* record, int field) const {
  if (auto integer = file_->plainInteger(record, field)) return integer;
  Cell cell;
  file_->decode(record, field, cell);
  if (cell.kind == Cell::Kind::Integer) return cell.number;
  // A decimal counts as a key when its fraction is zero: 1200 with scale 2 gives 1200 / 100 = 12,
  // while 1250 gives none. The limit of 18 keeps unit within 64 bits, as 10^19 would overflow.
  if (cell.kind == Cell::Kind::Decimal && cell.scale <= 18) {
    qint64 unit = 1;
    for (int i = 0; i < cell.scale; ++i) unit *= 10;
    if (cell.number % unit == 0) return cell.number / unit;
  }
  return std::nullopt;
}

void DbfTable::extendIndex(int field, ColumnIndex& index) {
  // Read straight from the file: own uncommitted changes are not part of the index.
  std::vector<KeyIndex::Entry> entries;
  readFileRecords(index.covered, [&](qint64 recno, const char* record) {
    if (auto key = keyOf(record, field)) entries.push_back({*key, recno});
  });
  index.keys.add(std::move(entries));
  // Records without a key count as covered too, so they are not read again. Set last, this leaves
  // the old mark in place if reading throws.
  index.covered = fileRecords_;
}

// Without an index on the field no duplicates are known, so the answer is yes.
bool DbfTable::mayBeUnique(int field) const {
  auto found = indexes_.find(field);
  return found == indexes_.end() || !found->second.keys.duplicates();
}

void DbfTable::addIndex(int field) {
  ColumnIndex& index = indexes_[field];
  extendIndex(field, index);
}

void DbfTable::notePending(qint64 recno, const char* record, const char* original) {
  for (auto& [field, keys] : pending_) {
    if (original && sameField(record, original, field)) continue;  // the index has this key
    if (auto key = keyOf(record, field)) keys[*key].push_back(recno);
  }
}

bool DbfTable::sameField(const char* a, const char* b, int field) const {
  const Field& f = file_->fields()[size_t(field)];
  return std::memcmp(a + f.offset, b + f.offset, size_t(f.width)) == 0;
}

void DbfTable::lookup(int field, qint64 key, std::vector<qint64>& rows) {
  ColumnIndex& index = indexes_[field];
  if (index.covered < fileRecords_) extendIndex(field, index);
  if (!pending_.count(field)) {  // the first lookup on this field in the transaction
    auto& keys = pending_[field];
    for (const auto& [recno, change] : changed_)
      if (auto k = keyOf(change.current.data(), field)) keys[*k].push_back(recno);
    for (qint64 i = 0; i < appendedCount_; ++i)
      if (auto k = keyOf(appended_.data() + i * file_->recordLength(), field))
        keys[*k].push_back(fileRecords_ + i);
  }
  rows.clear();
  index.keys.find(key, rows);
  // The index holds the keys of the file: a record changed in the transaction may hold another.
  auto holdsKey = [&](qint64 recno) { return keyOf(record(recno), field) == key; };
  if (!changed_.empty())
    std::erase_if(rows, [&](qint64 recno) { return changed_.contains(recno) && !holdsKey(recno); });
  // The keys noted in the transaction, of records changed or added: changed again since, or undone.
  const auto& keys = pending_[field];
  if (auto found = keys.find(key); found != keys.end())
    for (qint64 recno : found->second)
      if (recno < rowCount() && holdsKey(recno)) rows.push_back(recno);
  // Mostly in order already, as read from the index; else sorted, each kept once.
  if (std::adjacent_find(rows.begin(), rows.end(), std::greater_equal<>()) != rows.end()) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  }
}

void DbfTable::begin(quint64 turn, quint64 stamp) {
  if (file_->readOnly()) throw StoreError(file_->whyReadOnly());
  refresh(turn, stamp);  // the file at the path now, which is the one written
  // A file of other names too would change under them as well, maybe outside the data directory.
  if (file_->file().linkCount() > 1)
    throw StoreError(
        QStringLiteral("Tabela %1 nu poate fi modificata: fisierul %2 are si alte nume (legaturi). "
                       "Puneti in locul lui o copie a sa.")
            .arg(name_, file_->path()));
  writing_ = true;
}

void DbfTable::update(qint64 recno, const std::string& before, const std::string& record) {
  bool keepUndo = !savepoints_.empty();
  if (recno >= fileRecords_) {
    char* at = appended_.data() + (recno - fileRecords_) * file_->recordLength();
    if (keepUndo) undo_.push_back({recno, true, std::string(at, size_t(file_->recordLength()))});
    std::memcpy(at, record.data(), record.size());
    notePending(recno, at, nullptr);
    return;
  }
  auto found = changed_.find(recno);
  notePending(recno, record.data(), found != changed_.end() ? found->second.original.data() : before.data());
  if (keepUndo)
    undo_.push_back({recno, found != changed_.end(), found != changed_.end() ? found->second.current : ""});
  if (found != changed_.end()) {
    found->second.current = record;
    return;
  }
  changed_.emplace(recno, Change{before, record});  // not changed yet: `before` is the file's
}

qint64 DbfTable::append(const std::string& record) {
  if (!savepoints_.empty()) undo_.push_back({-1, false, {}});
  appended_ += record;
  notePending(fileRecords_ + appendedCount_, record.data(), nullptr);
  return fileRecords_ + appendedCount_++;
}

void DbfTable::savepoint(int level) {
  savepoints_.emplace_back(level, undo_.size());
}

void DbfTable::release(int level) {
  // Releasing a level also ends those nested in it. The undo entries stay while an outer savepoint
  // remains, since its mark counts them.
  std::erase_if(savepoints_, [&](const auto& s) { return s.first >= level; });
  if (savepoints_.empty()) undo_.clear();
}

void DbfTable::rollbackTo(int level) {
  auto found =
      std::find_if(savepoints_.begin(), savepoints_.end(), [&](const auto& s) { return s.first == level; });
  // A savepoint this table never saw began before the table joined the transaction.
  undoTo(found == savepoints_.end() ? 0 : found->second);
  std::erase_if(savepoints_, [&](const auto& s) { return s.first > level; });
}

void DbfTable::undoTo(size_t mark) {
  // Newest first, so the oldest bytes are the ones left standing. For a record appended and then
  // updated, the update is reverted in the buffer before the record is cut off. pending_ is left
  // alone, and lookup() filters out numbers past the end.
  while (undo_.size() > mark) {
    Undo& u = undo_.back();
    if (u.recno < 0) {
      --appendedCount_;
      appended_.resize(size_t(appendedCount_ * file_->recordLength()));
    } else if (u.recno >= fileRecords_) {
      std::memcpy(appended_.data() + (u.recno - fileRecords_) * file_->recordLength(), u.previous.data(),
                  u.previous.size());
    } else if (u.existed) {
      changed_[u.recno].current = std::move(u.previous);
    } else {
      changed_.erase(u.recno);
    }
    undo_.pop_back();
  }
}

bool DbfTable::hasChanges() const {
  return appendedCount_ > 0 || std::any_of(changed_.begin(), changed_.end(), [](const auto& c) {
           return c.second.current != c.second.original;
         });
}

void DbfTable::keepBeforeImages(Journal& journal) {
  // The header as read when the transaction began: nobody else has written it since.
  platform::File& file = file_->file();
  journal.keepBytes(file, 0, file_->header());
  for (const auto& [recno, change] : changed_)
    if (change.current != change.original)
      journal.keepBytes(file, file_->headerLength() + recno * file_->recordLength(), change.original);
  if (appendedCount_ > 0) {
    DbfFile::Region end = file_->endRegion(fileRecords_, appendedCount_);
    journal.keepOverwritten(file, end.offset, end.length);
  }
}

void DbfTable::writeChanges() {
  // The records changed in order, each run of neighbours in one write.
  std::vector<qint64> recnos;
  for (const auto& [recno, change] : changed_)
    if (change.current != change.original) recnos.push_back(recno);
  std::sort(recnos.begin(), recnos.end());
  std::string run;
  for (size_t i = 0; i < recnos.size(); ++i) {
    run += changed_.at(recnos[i]).current;
    if (i + 1 < recnos.size() && recnos[i + 1] == recnos[i] + 1) continue;
    const qint64 count = qint64(run.size()) / file_->recordLength();
    file_->writeRecords(recnos[i] + 1 - count, run.data(), count);
    run.clear();
  }
  if (appendedCount_ > 0) file_->writeRecordsAtEnd(fileRecords_, appended_.data(), appendedCount_);
  writtenGeneration_ = recnos.empty() ? generation_ : generation_ + 1;
  file_->writeHeader(fileRecords_ + appendedCount_, writtenGeneration_);
}

void DbfTable::committed() {
  for (const auto& [recno, change] : changed_) {
    // The cache goes on with the file as written.
    const qint64 perBlock = std::max<qint64>(1, kBlockBytes / file_->recordLength());
    if (auto block = cache_.find(recno / perBlock);
        block != cache_.end() && recno % perBlock < block->second.count)
      std::memcpy(block->second.bytes.get() + (recno % perBlock) * file_->recordLength(),
                  change.current.data(), change.current.size());
    for (auto& [field, index] : indexes_) {
      if (recno >= index.covered || sameField(change.original.data(), change.current.data(), field)) continue;
      auto before = keyOf(change.original.data(), field);
      auto after = keyOf(change.current.data(), field);
      if (before == after) continue;
      if (before) index.keys.remove(*before, recno);
      if (after) index.keys.add({{*after, recno}});
    }
  }
  generation_ = writtenGeneration_;
  fileRecords_ += appendedCount_;
  if (!file_->file().status(size_, modified_)) size_ = modified_ = -1;  // read again next time
  clearChanges();
}

void DbfTable::restamp(quint64 before, quint64 after) {
  if (stamp_ != 0 && stamp_ == before) stamp_ = after;
}

void DbfTable::clearChanges() {
  pending_.clear();
  changed_.clear();
  appended_.clear();
  appended_.shrink_to_fit();
  appendedCount_ = 0;
  undo_.clear();
  savepoints_.clear();
}

void DbfTable::commit() {
  clearChanges();
  writing_ = false;
}

// Dropping the memory is enough for changes that were still pending, as the file is written only
// in writeChanges().
void DbfTable::rollback() {
  clearChanges();
  writing_ = false;
}

QString restructuringInTransaction(const QString& table) {
  return QStringLiteral("Tabela %1 nu poate fi restructurata in timpul unei tranzactii.").arg(table);
}

void DbfTable::lockExclusive() {
  if (writing_) throw StoreError(restructuringInTransaction(name_));
  if (file_->readOnly()) throw StoreError(file_->whyReadOnly());
  if (!file_->file().tryLock(kOpenLock, 1, platform::File::Lock::Exclusive)) {
    // Where a lock is converted by letting go of it first (Windows), the table is held again.
    file_->file().tryLock(kOpenLock, 1, platform::File::Lock::Shared);
    throw StoreError(
        QStringLiteral("Tabela %1 este folosita de alt program si nu poate fi deschisa exclusiv.")
            .arg(name_));
  }
}

// The lock is set back to shared on both ways out. file_ is looked up again after work, since
// rewrite() puts a new file object there.
template <typename Work>
void DbfTable::exclusively(Work work) {
  lockExclusive();
  try {
    work();
  } catch (...) {
    file_->file().tryLock(kOpenLock, 1, platform::File::Lock::Shared);
    throw;
  }
  file_->file().tryLock(kOpenLock, 1, platform::File::Lock::Shared);
}

void DbfTable::pack() {
  exclusively([this] {
    // Detach a production index left by another program, then drop the deleted records.
    unsigned char noIndex = 0;
    file_->file().writeAt(28, &noIndex, 1);
    QFileInfo info(file_->path());
    QDir dir = info.dir();
    // Cuts the four characters of the extension: "clients.dbf" becomes "clients", and the index
    // sought is "clients.mdx".
    QString base = info.fileName().chopped(4);
    for (const QString& entry : dir.entryList({base + QStringLiteral(".mdx")}, QDir::Files))
      QFile::remove(dir.filePath(entry));  // the name filter ignores letter case
    std::vector<int> sources;
    // Every field is its own source, so rewrite() copies the bytes unconverted.
    for (size_t i = 0; i < file_->fields().size(); ++i) sources.push_back(int(i));
    rewrite(file_->fields(), sources, false);
  });
}

void DbfTable::alter(const std::vector<Field>& fields, const std::vector<int>& sources,
                     const std::vector<std::vector<Value>>& values) {
  // Deleted records are kept, so record numbers do not shift and values[i][recno] still belongs to
  // its record.
  exclusively([&] { rewrite(fields, sources, true, values); });
}

void DbfTable::rewrite(const std::vector<Field>& fields, const std::vector<int>& sources, bool keepDeleted,
                       const std::vector<std::vector<Value>>& values) {
  readState();
  const std::vector<Field>& old = file_->fields();
  std::vector<Field> layout = fields;
  int offset = 1;
  for (Field& f : layout) f.offset = offset, offset += f.width;
  std::string blank(size_t(offset), ' ');
  for (const Field& f : layout)
    if (f.type == 'L') blank[size_t(f.offset)] = '?';
  auto sameType = [](const Field& a, const Field& b) {
    return a.type == b.type && a.width == b.width && a.decimals == b.decimals;
  };

  std::string records;
  qint64 count = 0;
  Cell cell;
  std::string text;
  readFileRecords(0, [&](qint64 recno, const char* from) {
    bool deleted = from[0] == '*';
    if (deleted && !keepDeleted) return;
    std::string to = blank;
    to[0] = from[0];
    for (size_t i = 0; i < layout.size(); ++i) {
      int source = sources[i];
      try {
        if (source >= 0 && sameType(old[size_t(source)], layout[i])) {
          std::memcpy(to.data() + layout[i].offset, from + old[size_t(source)].offset,
                      size_t(layout[i].width));
        } else if (source >= 0) {
          file_->decode(from, source, cell);
          DbfFile::encode(to.data(), layout[i], file_->codePage(), name_, DbfFile::input(cell, text));
        } else if (i < values.size() && size_t(recno) < values[i].size()) {
          DbfFile::encode(to.data(), layout[i], file_->codePage(), name_, values[i][size_t(recno)].input());
        }
      } catch (const StoreError&) {
        if (!deleted) throw;  // a deleted record's value that does not fit goes blank
        std::memset(to.data() + layout[i].offset, ' ', size_t(layout[i].width));
      }
    }
    records += to;
    ++count;
  });
  bool memo = std::any_of(layout.begin(), layout.end(), [](const Field& f) { return f.type == 'M'; });
  QString path = file_->path();
  DbfFile::write(path, memo ? file_->version() : 0x03, file_->codePage().languageDriver(), layout, records,
                 count);
  // The old file is gone; the table continues on the new one (the caller sets its lock back).
  file_ = std::make_unique<DbfFile>(path, name_);
  file_->file().tryLock(kOpenLock, 1, platform::File::Lock::Exclusive);
  forgetFileContent();
  fileRecords_ = 0;
  readState();
}

}  // namespace ardeva::store
