#include "store/journal.h"

#include "store/store_error.h"

#include <QDateTime>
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

// FNV-1a, which goes on from `h` over more bytes.
constexpr quint64 kChecksumStart = 14695981039346656037ull;
quint64 checksum(std::string_view bytes, quint64 h = kChecksumStart) {
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

void put(std::string& out, quint64 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
}

quint64 number(const char* in, int bytes) {
  quint64 v = 0;
  for (int i = 0; i < bytes; ++i) v |= quint64(static_cast<unsigned char>(in[i])) << (8 * i);
  return v;
}

// A piece of a journal read at once: what a journal of any size costs in memory.
constexpr qint64 kPieceBytes = 1024 * 1024;

// A journal file read on from an offset up to `end`, a piece at a time, failing softly (ok false)
// at the end or on an error of the file.
struct Input {
  platform::File& file;
  qint64 at;
  qint64 end;
  bool ok = true;
  std::string piece;
  qint64 pieceAt = 0;

  // Hands the next n bytes to take(std::string_view), a piece at most at a time.
  template <typename Take>
  void bytes(qint64 n, Take take) {
    if (n < 0 || n > end - at) ok = false;
    while (ok && n > 0) {
      if (at < pieceAt || at >= pieceAt + qint64(piece.size())) {
        pieceAt = at;
        piece.resize(size_t(std::min(kPieceBytes, end - at)));
        ok = file.readAt(at, piece.data(), qint64(piece.size())) == qint64(piece.size());
        if (!ok) return;
      }
      qint64 from = at - pieceAt, part = std::min(n, qint64(piece.size()) - from);
      take(std::string_view(piece).substr(size_t(from), size_t(part)));
      at += part;
      n -= part;
    }
  }
  std::string text(qint64 n) {
    std::string out;
    bytes(n, [&](std::string_view part) { out += part; });
    return out;
  }
  quint64 number(int n) {
    std::string in = text(n);
    return ok ? store::number(in.data(), n) : 0;
  }
  void skip(qint64 n) {
    if (n < 0 || n > end - at)
      ok = false;
    else
      at += n;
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

StoreError notAPlainFile(const QString& what, const QString& path) {
  return StoreError(
      QStringLiteral("%1 %2 nu este un fisier obisnuit, ci un director sau o legatura. Mutati-l sau "
                     "stergeti-l din directorul de date, apoi incercati din nou.")
          .arg(what, QDir::toNativeSeparators(path)));
}

QString Journal::nameInDirectory(const platform::File& file) {
  auto known = names_.constFind(file.path());
  if (known != names_.constEnd()) return known.value();
  QFileInfo info(file.path());
  QString name = QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(QDir(directory_).absolutePath())
                     ? info.fileName()
                     : QString();
  return names_.insert(file.path(), name).value();
}

void Journal::clear() {
  entries_.clear();
  lengths_.clear();
}

qint64 Journal::lengthOf(platform::File& file) {
  for (const auto& [known, length] : lengths_)
    if (known == &file) return length;
  qint64 length = file.size();
  if (length < 0) throw StoreError(file.error());
  lengths_.emplace_back(&file, length);
  return length;
}

void Journal::keepBytes(platform::File& file, qint64 offset, std::string bytes) {
  qint64 length = lengthOf(file);
  entries_.push_back({&file, nameInDirectory(file), offset, length, std::move(bytes)});
}

void Journal::keepOverwritten(platform::File& file, qint64 offset, qint64 length) {
  const qint64 fileLength = lengthOf(file);
  const qint64 from = std::min(offset, fileLength);
  std::string old(size_t(std::min(offset + length, fileLength) - from), '\0');
  if (!old.empty() && file.readAt(from, old.data(), qint64(old.size())) != qint64(old.size()))
    throw StoreError(QStringLiteral("Fisierul %1 nu poate fi citit: %2").arg(file.path(), file.error()));
  entries_.push_back({&file, nameInDirectory(file), from, fileLength, std::move(old)});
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
  const bool made = platform::pathKind(path) == platform::PathKind::None;
  if (!file_.open(path, platform::File::Mode::Own))
    throw StoreError(QStringLiteral("Jurnalul modificarilor nu poate fi deschis: %1").arg(file_.error()));
  // A journal whose name a power cut took away would leave its tables half written.
  QString error;
  if (made && !platform::flushFolder(directory_, &error))
    throw StoreError(QStringLiteral("Jurnalul modificarilor nu poate fi scris: %1").arg(error));
}

void Journal::write(platform::FileIdentity found) {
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
  if (!file_.writeAt(0, out.data(), qint64(out.size())) || !file_.flush())
    throw StoreError(QStringLiteral("Jurnalul modificarilor nu poate fi scris: %1").arg(file_.error()));
}

void Journal::flushProtected() {
  for (const auto& [file, length] : lengths_)
    if (!nameInDirectory(*file).isEmpty() && !file->flush())
      throw StoreError(QStringLiteral("Modificarile nu pot fi scrise pe disc: %1").arg(file->error()));
}

quint64 Journal::commit() {
  if (written_ == 0) return 0;  // nothing of this commit reached the data directory
  // Zeroing the mark is the commit; a journal grown large gives its space back first, which ends
  // it just as well.
  const quint64 stamp = QRandomGenerator::global()->generate64() | 1;
  std::string ended(8, '\0');
  ended.append(kStampMark);
  put(ended, stamp, 8);
  bool emptied =
      (written_ <= kKeptBytes || file_.truncate(0)) && file_.writeAt(0, ended.data(), qint64(ended.size()));
  if (!emptied || !file_.flush())
    throw StoreError(QStringLiteral("Jurnalul modificarilor nu poate fi golit: %1").arg(file_.error()));
  written_ = 0;
  return stamp;
}

void Journal::rollBack() {
  for (const Entry& e : entries_)
    if (!e.file->writeAt(e.offset, e.bytes.data(), qint64(e.bytes.size())))
      throw StoreError(QStringLiteral("Modificarile nu pot fi anulate: %1").arg(e.file->error()));
  for (const auto& [file, length] : lengths_)
    if (!file->truncate(length))
      throw StoreError(QStringLiteral("Modificarile nu pot fi anulate: %1").arg(file->error()));
  flushProtected();
  commit();
}

bool Journal::isHot(const QString& directory, platform::File& reader, platform::FileIdentity* found,
                    quint64* stamp) {
  QString path = QDir(directory).filePath(kFileName);
  platform::FileIdentity identity;
  qint64 size = platform::fileSize(path, &identity);
  if (found) *found = identity;
  if (stamp) *stamp = 0;
  if (size < 0) return false;
  // The file read last, still there, is no folder or link.
  const bool readBefore = reader.isOpen() && reader.identity() == identity;
  // A folder or a link in its place is taken for a journal: rolling it back says what to do with it.
  if (!readBefore && platform::pathKind(path) != platform::PathKind::File) return true;
  if (size < qint64(kMark.size())) return false;
  if (!readBefore) {
    reader.close();
    // One that cannot be read is taken for a journal: rolling it back says what stands in the way.
    if (!reader.open(path, platform::File::Mode::ReadOnly)) return true;
  }
  char start[kEndedSize];
  qint64 read = reader.readAt(0, start, qint64(sizeof start));
  if (read < qint64(kMark.size()) || std::string_view(start, kMark.size()) == kMark) return true;
  if (stamp && read == qint64(kEndedSize) && std::string_view(start + 8, kStampMark.size()) == kStampMark)
    *stamp = number(start + 16, 8);
  return false;
}

// Sets the journal aside under a name of its own, where it is kept for whoever looks into what
// happened, and says so: applied, it would write what no commit left.
void Journal::setAside(const QString& why) {
  file_.close();
  QDir dir(directory_);
  const QString path = dir.filePath(kFileName);
  const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside;
  for (int n = 1; aside.isEmpty() || platform::pathKind(aside) != platform::PathKind::None; ++n)
    aside = dir.filePath(QStringLiteral("Ardeva-%1-%2.jrn").arg(time).arg(n));
  QString error;
  if (!platform::replaceFile(path, aside, &error)) cannotRollBack(error);
  throw StoreError(QStringLiteral("Jurnalul modificarilor %1 nu este valid (%2) si nu a fost aplicat; a fost "
                                  "pastrat ca %3. Verificati ultimele modificari ale datelor.")
                       .arg(QDir::toNativeSeparators(path), why, QDir::toNativeSeparators(aside)));
}

namespace {

// A table named by a journal being rolled back.
struct Target {
  QString name;
  std::unique_ptr<platform::File> file;  // none when the table was dropped since: nothing to restore
  qint64 length = -1;                    // the length the journal gives it, -1 when it gives none
  qint64 size = 0;                       // what it has now
  qint64 headerLength = 0;               // of the dBase header it has now
};

}  // namespace

void Journal::recover(const QString& directory) {
  Journal journal(directory);
  QString path = QDir(directory).filePath(kFileName);
  switch (platform::pathKind(path)) {
    case platform::PathKind::None:
      return;
    case platform::PathKind::File:
      break;
    case platform::PathKind::Link: {  // not ours: planted in a shared folder
      QString error;
      if (!platform::removeFile(path, &error)) cannotRollBack(error);
      return;
    }
    default:
      throw notAPlainFile(QStringLiteral("Jurnalul modificarilor"), path);
  }
  journal.openFile();
  platform::File& file = journal.file_;
  const qint64 size = file.size();
  if (size < 0) cannotRollBack(file.error());
  journal.written_ = size;

  // Whole: the opening and closing marks, its length within the file, the checksum right.
  Input opening{file, 0, size};
  bool whole = opening.text(kMark.size()) == kMark;
  const qint64 length = qint64(opening.number(8));
  whole = whole && opening.ok && length >= qint64(kOpeningSize + kClosingSize) && length <= size;
  quint64 count = 0;
  if (whole) {
    Input closing{file, length - qint64(kClosingSize), length};
    count = closing.number(8);
    quint64 sum = closing.number(8);
    whole = closing.text(kMark.size()) == kMark && closing.ok;
    Input all{file, 0, length - qint64(kClosingSize) + 8};
    quint64 h = kChecksumStart;
    all.bytes(all.end, [&](std::string_view part) { h = checksum(part, h); });
    whole = whole && all.ok && h == sum;
  }
  // A journal that is not whole was cut short while it was written, before any table was touched.
  if (!whole) return void(journal.commit());

  // Every entry is checked against the table it names before any is applied.
  std::vector<std::unique_ptr<Target>> targets;
  auto targetOf = [&](const QString& name) -> Target& {
    for (auto& t : targets)
      if (t->name == name) return *t;
    auto& t =
        *targets.emplace_back(std::make_unique<Target>(Target{name, std::make_unique<platform::File>()}));
    QString tablePath = QDir(directory).filePath(name);
    if (!t.file->open(tablePath, platform::File::Mode::OwnExisting)) {
      QString error = t.file->error();
      t.file.reset();
      if (platform::fileSize(tablePath) >= 0) cannotRollBack(error);
      return t;
    }
    if (t.file->linkCount() > 1)
      cannotRollBack(
          QStringLiteral("fisierul %1 are si alte nume (legaturi), prin care s-ar schimba si altceva. "
                         "Puneti in locul lui o copie a sa.")
              .arg(QDir::toNativeSeparators(tablePath)));
    t.size = t.file->size();
    char header[32] = {};
    if (t.size < 0 || t.file->readAt(0, header, qint64(sizeof header)) < 0) cannotRollBack(t.file->error());
    t.headerLength = std::max<qint64>(qint64(sizeof header), qint64(number(header + 8, 2)));
    return t;
  };
  auto entries = [&](auto visit) {
    Input in{file, qint64(kOpeningSize), length - qint64(kClosingSize)};
    auto malformed = [&] { journal.setAside(QStringLiteral("intrarile sale nu se incheie unde spune el")); };
    for (quint64 i = 0; i < count; ++i) {
      std::string name = in.text(qint64(in.number(2)));
      const qint64 offset = qint64(in.number(8)), fileLength = qint64(in.number(8)),
                   bytes = qint64(in.number(4));
      if (!in.ok) malformed();
      visit(QString::fromUtf8(name.data(), qsizetype(name.size())), offset, fileLength, bytes, in);
    }
    if (in.at != in.end) malformed();
  };
  entries([&](const QString& name, qint64 offset, qint64 fileLength, qint64 bytes, Input& in) {
    if (!isTableName(name))
      journal.setAside(
          QStringLiteral("numeste fisierul \"%1\", care nu este o tabela a directorului").arg(name));
    Target& t = targetOf(name);
    in.skip(bytes);
    if (!t.file) return;
    if (fileLength < -1 || (fileLength >= 0 && t.length >= 0 && fileLength != t.length))
      journal.setAside(QStringLiteral("da tabelei %1 lungimi care nu se potrivesc").arg(name));
    if (fileLength >= 0) t.length = fileLength;
    // A commit only writes over a table and appends to it: its old length is within what the table
    // has, and holds the header.
    if (t.length >= 0 && (t.length > t.size || t.length < t.headerLength))
      journal.setAside(
          QStringLiteral("ar aduce tabela %1 de la %2 la %3 octeti").arg(name).arg(t.size).arg(t.length));
    const qint64 end = t.length >= 0 ? t.length : t.size;
    if (offset < 0 || offset > end - bytes)
      journal.setAside(
          QStringLiteral("ar scrie in tabela %1 dincolo de cei %2 octeti ai sai").arg(name).arg(end));
  });

  // Old bytes over the new, then each table back at its length.
  entries([&](const QString& name, qint64 offset, qint64, qint64 bytes, Input& in) {
    Target& t = targetOf(name);
    if (!t.file) return in.skip(bytes);
    in.bytes(bytes, [&](std::string_view part) {
      if (!t.file->writeAt(offset, part.data(), qint64(part.size()))) cannotRollBack(t.file->error());
      offset += qint64(part.size());
    });
    if (!in.ok) cannotRollBack(file.error());
  });
  for (const auto& t : targets) {
    if (!t->file) continue;
    if ((t->length >= 0 && !t->file->truncate(t->length)) || !t->file->flush())
      cannotRollBack(t->file->error());
  }
  journal.commit();
}

}  // namespace ardeva::store
