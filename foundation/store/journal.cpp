#include "store/journal.h"

#include "store/store_error.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <memory>
#include <utility>

namespace ardeva::store {

namespace {

// The journal: the mark, its length, the entries, then their count, a checksum of all before it and
// the mark again. A journal cut short lacks the closing part and is known to be incomplete. The
// file stays as long as the longest journal written since it was emptied: what follows the
// journal is left from earlier ones.
constexpr std::string_view kMark = "ARDEVAJ2";
constexpr size_t kOpeningSize = 8 + 8;
constexpr size_t kClosingSize = 8 + 8 + 8;
// A commit's end zeroes the mark and leaves the file's blocks to the next journal, which costs less
// than giving them back and taking them again; a file grown beyond this is emptied instead.
constexpr qint64 kKeptBytes = 1024 * 1024;
// An ended journal: the mark zeroed, then the stamp of the commit that ended it, after a mark of its
// own (a journal written over it puts its length there).
constexpr std::string_view kStampMark = "ARDEVAST";
constexpr size_t kEndedSize = 8 + 8 + 8;

quint64 checksum(std::string_view bytes) {  // FNV-1a
  quint64 h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

void put(std::string& out, quint64 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

// Reads little-endian numbers and byte runs, failing softly at the end of the text.
struct Reader {
  std::string_view in;
  bool ok = true;
  quint64 number(int bytes) {
    if (in.size() < size_t(bytes)) return ok = false, 0;
    quint64 v = 0;
    for (int i = 0; i < bytes; ++i) v |= quint64(static_cast<unsigned char>(in[size_t(i)])) << (8 * i);
    in.remove_prefix(size_t(bytes));
    return v;
  }
  std::string_view run(quint64 n) {
    if (in.size() < n) return ok = false, std::string_view();
    std::string_view r = in.substr(0, size_t(n));
    in.remove_prefix(size_t(n));
    return r;
  }
};

// Only a table of the directory itself is ever journaled.
bool isTableName(const QString& name) {
  return name.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive) && !name.contains(u'/') &&
         !name.contains(u'\\') && !name.contains(QChar(0));
}

[[noreturn]] void cannotRollBack(const QString& why) {
  throw StoreError(
      QStringLiteral("Modificarile neterminate ale unui program oprit nu pot fi anulate: %1").arg(why));
}

}  // namespace

QString Journal::nameInDirectory(const platform::File& file) {
  auto known = names_.constFind(file.path());
  if (known != names_.constEnd()) return known.value();
  QFileInfo info(file.path());
  QString name = QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(QDir(directory_).absolutePath())
                     ? info.fileName()
                     : QString();
  return names_.insert(file.path(), name).value();
}

void Journal::keepBytes(platform::File& file, qint64 offset, std::string bytes) {
  entries_.push_back({&file, nameInDirectory(file), offset, -1, std::move(bytes)});
}

void Journal::keepEnd(platform::File& file, qint64 offset) {
  qint64 length = file.size();
  if (length < 0) throw StoreError(file.error());
  std::string tail(size_t(std::max<qint64>(0, length - offset)), '\0');
  if (!tail.empty() && file.readAt(offset, tail.data(), qint64(tail.size())) != qint64(tail.size()))
    throw StoreError(QStringLiteral("Fisierul %1 nu poate fi citit: %2").arg(file.path(), file.error()));
  entries_.push_back({&file, nameInDirectory(file), std::min(offset, length), length, std::move(tail)});
}

bool Journal::touchesDirectory() const {
  return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.name.isEmpty(); });
}

// Opens the journal file, again when it was deleted or replaced since: a journal that others
// cannot find is no journal. The file found when the directory was taken is still there: nobody
// else writes the journal meanwhile.
void Journal::openFile(platform::FileIdentity found) {
  if (file_.isOpen() && found != platform::FileIdentity{} && found == file_.identity()) return;
  QString path = QDir(directory_).filePath(kFileName);
  if (file_.isOpen() && platform::fileIdentity(path) == file_.identity()) return;
  if (!file_.open(path, platform::File::Mode::Own))
    throw StoreError(QStringLiteral("Jurnalul modificarilor nu poate fi deschis: %1").arg(file_.error()));
}

void Journal::write(Durability durability, platform::FileIdentity found) {
  std::string out(kMark);
  put(out, 0, 8);  // the length, once known
  qint64 count = 0;
  for (const Entry& e : entries_) {
    if (e.name.isEmpty()) continue;
    QByteArray name = e.name.toUtf8();
    put(out, quint64(name.size()), 2);
    out.append(name.constData(), size_t(name.size()));
    put(out, quint64(e.offset), 8);
    put(out, quint64(e.length), 8);
    put(out, e.bytes.size(), 4);
    out += e.bytes;
    ++count;
  }
  if (count == 0) return;
  std::string length;
  put(length, out.size() + kClosingSize, 8);
  out.replace(kMark.size(), 8, length);
  put(out, quint64(count), 8);
  put(out, checksum(out), 8);
  out += kMark;

  // Whoever took the directory found no journal in the file or rolled it back, and nobody else
  // writes it while this connection holds the directory.
  openFile(found);
  written_ = qint64(out.size());
  if (!file_.writeAt(0, out.data(), qint64(out.size())) || (durability == Durability::PowerLoss && !file_.flush()))
    throw StoreError(QStringLiteral("Jurnalul modificarilor nu poate fi scris: %1").arg(file_.error()));
}

quint64 Journal::commit(Durability durability) {
  if (written_ == 0) return 0;  // nothing of this commit reached the data directory
  // Zeroing the mark is the commit; a journal grown large gives its space back first, which ends
  // it just as well.
  const quint64 stamp = QRandomGenerator::global()->generate64() | 1;
  std::string ended(8, '\0');
  ended.append(kStampMark);
  put(ended, stamp, 8);
  bool emptied = (written_ <= kKeptBytes || file_.truncate(0)) &&
                 file_.writeAt(0, ended.data(), qint64(ended.size()));
  if (!emptied || (durability == Durability::PowerLoss && !file_.flush()))
    throw StoreError(QStringLiteral("Jurnalul modificarilor nu poate fi golit: %1").arg(file_.error()));
  written_ = 0;
  return stamp;
}

void Journal::rollBack(Durability durability) {
  for (const Entry& e : entries_)
    if (!e.file->writeAt(e.offset, e.bytes.data(), qint64(e.bytes.size())))
      throw StoreError(QStringLiteral("Modificarile nu pot fi anulate: %1").arg(e.file->error()));
  for (const Entry& e : entries_) {
    if ((e.length >= 0 && !e.file->truncate(e.length)) ||
        (durability == Durability::PowerLoss && !e.file->flush()))
      throw StoreError(QStringLiteral("Modificarile nu pot fi anulate: %1").arg(e.file->error()));
  }
  commit(durability);
}

bool Journal::isHot(const QString& directory, platform::File& reader, platform::FileIdentity* found,
                    quint64* stamp) {
  QString path = QDir(directory).filePath(kFileName);
  platform::FileIdentity identity;
  qint64 size = platform::fileSize(path, &identity);
  if (found) *found = identity;
  if (stamp) *stamp = 0;
  if (size < qint64(kMark.size())) return false;
  if (!reader.isOpen() || reader.identity() != identity) {
    reader.close();
    // One that cannot be read is taken for a journal: rolling it back says what stands in the way.
    if (!reader.open(path, platform::File::Mode::ReadOnly)) return true;
  }
  char start[kEndedSize];
  qint64 read = reader.readAt(0, start, qint64(sizeof start));
  if (read < qint64(kMark.size()) || std::string_view(start, kMark.size()) == kMark) return true;
  if (stamp && read == qint64(kEndedSize) && std::string_view(start + 8, kStampMark.size()) == kStampMark)
    *stamp = Reader{std::string_view(start + 16, 8)}.number(8);
  return false;
}

void Journal::recover(const QString& directory, Durability durability) {
  Journal journal(directory);
  QString path = QDir(directory).filePath(kFileName);
  if (QFileInfo(path).isSymLink()) {  // not ours: planted in a shared folder
    QString error;
    if (!platform::removeFile(path, &error)) cannotRollBack(error);
    return;
  }
  journal.openFile();
  platform::File& file = journal.file_;
  std::string bytes(size_t(std::max<qint64>(0, file.size())), '\0');
  if (file.readAt(0, bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
    cannotRollBack(file.error());
  journal.written_ = qint64(bytes.size());

  std::vector<std::unique_ptr<platform::File>> files;
  std::string_view all(bytes);
  bool whole = all.size() >= kOpeningSize + kClosingSize && all.starts_with(kMark);
  if (whole) {
    quint64 length = Reader{all.substr(kMark.size())}.number(8);
    whole = length >= kOpeningSize + kClosingSize && length <= all.size();
    if (whole) all = all.substr(0, size_t(length));
    whole = whole && all.ends_with(kMark);
  }
  if (whole) {
    Reader closing{all.substr(all.size() - kClosingSize)};
    quint64 count = closing.number(8);
    whole = closing.number(8) == checksum(all.substr(0, all.size() - kClosingSize + 8));
    Reader r{all.substr(kOpeningSize, all.size() - kOpeningSize - kClosingSize)};
    for (quint64 i = 0; whole && i < count; ++i) {
      std::string_view name = r.run(r.number(2));
      Entry e{nullptr,
              QString::fromUtf8(name.data(), qsizetype(name.size())),
              qint64(r.number(8)),
              qint64(r.number(8)),
              {}};
      e.bytes = std::string(r.run(r.number(4)));
      if (!r.ok || !isTableName(e.name))
        cannotRollBack(QStringLiteral("jurnalul %1 nu este valid").arg(path));
      auto& opened = files.emplace_back(std::make_unique<platform::File>());
      if (!opened->open(QDir(directory).filePath(e.name), platform::File::Mode::OwnExisting)) {
        QString error = opened->error();
        files.pop_back();
        if (platform::fileSize(QDir(directory).filePath(e.name)) < 0)
          continue;  // dropped since: nothing to restore
        cannotRollBack(error);
      }
      e.file = opened.get();
      journal.entries_.push_back(std::move(e));
    }
  }
  // A journal that is not whole was cut short while it was written, before any table was touched.
  journal.rollBack(durability);
}

}  // namespace ardeva::store
