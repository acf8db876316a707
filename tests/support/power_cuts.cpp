/*
 * Records what reaches the files of one directory while work runs in it, then rebuilds at random
 * the states a power cut could have left and has each one checked. The constructor reads the files
 * as they stand and installs a static watcher, which finds the recording object through a pointer
 * shared under a mutex. replay() picks a cut, builds its state in a temporary folder, runs the
 * caller's check and compares the row counts with those of a Python script. versionsOf() and
 * replay() read the events without that mutex, so the recorded work must have ended by then.
 */
#include "support/power_cuts.h"

#include "support/helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <mutex>
#include <random>

namespace ardeva::test {

namespace {

using Kind = platform::FileEvent::Kind;

// Also held while events and reports are added, so that a report is paired with a settled count of
// events.
std::mutex recordingMutex;
PowerCuts* recording = nullptr;

constexpr qint64 kSector = 512;
// The states kept on the disk at once, for one run of python3-dbfread over all of them.
constexpr int kStatesPerCount = 200;

// Folder changes survive a cut as an unbroken run from the first, data changes as any subset, so
// the two kinds are replayed apart. Flushes belong to neither: they only settle how much is
// certain.
bool isFolderChange(Kind kind) {
  return kind == Kind::Created || kind == Kind::Renamed || kind == Kind::Removed;
}
bool isDataChange(Kind kind) {
  return kind == Kind::Written || kind == Kind::Truncated;
}

// A truncation may shorten or lengthen the file and ignores `length`. A write past the end fills
// the gap with zeros: 10 bytes at offset 100 of an empty file make 110.
void apply(QByteArray& bytes, const platform::FileEvent& e, qint64 length) {
  if (e.kind == Kind::Truncated) return bytes.resize(e.offset, '\0');
  if (bytes.size() < e.offset + length) bytes.resize(e.offset + length, '\0');
  std::copy_n(e.bytes.data(), size_t(length), bytes.data() + e.offset);
}

// The files of the events: each event's file (for a change of its contents or a flush), found by
// the names the folder had as the work went, and the contents of each file when it began.
struct Files {
  // A file is known by its index in `start`, so that a rename moves the name and leaves the
  // contents with their number.
  QMap<QString, int> startNames;
  std::vector<QByteArray> start;
  std::vector<int> fileOf;  // by event: the file made, changed or flushed; -1 for the folder's own

  Files(const QMap<QString, QByteArray>& startFiles, const std::vector<platform::FileEvent>& events) {
    for (auto f = startFiles.begin(); f != startFiles.end(); ++f) {
      startNames.insert(f.key(), int(start.size()));
      start.push_back(f.value());
    }
    QMap<QString, int> names = startNames;
    for (const platform::FileEvent& e : events) {
      int file = -1;
      if (e.kind == Kind::Created) {
        // A new number even when the name was in use before: the contents of the earlier file must
        // not show up in this one.
        file = newFile();
        names.insert(e.path, file);
      } else if (e.kind == Kind::Renamed) {
        if (names.contains(e.path)) names.insert(e.to, names.take(e.path));
      } else if (e.kind == Kind::Removed) {
        names.remove(e.path);
      } else if (e.kind != Kind::FolderFlushed) {
        if (!names.contains(e.path)) names.insert(e.path, newFile());
        file = names.value(e.path);
      }
      // One entry for each event, so that fileOf and the events share their indexes.
      fileOf.push_back(file);
    }
  }
  int newFile() {
    start.emplace_back();
    return int(start.size() - 1);
  }
};

// One state a power cut after the first `cut` events may leave, written into `folder`.
void buildState(const Files& files, const std::vector<platform::FileEvent>& events, size_t cut,
                PowerCuts::Flushes flushes, std::mt19937& rng, const QString& folder) {
  const bool honoured = flushes == PowerCuts::Flushes::Honoured;
  // Events before the returned index are certain to be on the disk. With flushes ignored it stays
  // 0, and nothing is certain.
  auto lastFlush = [&](auto isFlush) {
    size_t last = 0;  // one past the last flush, 0 when there is none
    for (size_t i = 0; i < cut; ++i)
      if (honoured && isFlush(i)) last = i + 1;
    return last;
  };
  auto coin = [&] { return std::uniform_int_distribution<int>(0, 1)(rng) == 1; };

  // The folder: its changes up to its last flush, then those after up to a point.
  std::vector<size_t> changes;
  for (size_t i = 0; i < cut; ++i)
    if (isFolderChange(events[i].kind)) changes.push_back(i);
  const size_t flushed = lastFlush([&](size_t i) { return events[i].kind == Kind::FolderFlushed; });
  const size_t sure =
      size_t(std::count_if(changes.begin(), changes.end(), [&](size_t i) { return i < flushed; }));
  // Both ends are included: with 5 folder changes of which 2 are flushed, the first 2, 3, 4 or 5
  // are kept.
  const size_t kept = std::uniform_int_distribution<size_t>(sure, changes.size())(rng);
  QMap<QString, int> names = files.startNames;
  for (size_t c = 0; c < kept; ++c) {
    const platform::FileEvent& e = events[changes[c]];
    if (e.kind == Kind::Created) names.insert(e.path, files.fileOf[changes[c]]);
    if (e.kind == Kind::Renamed && names.contains(e.path)) names.insert(e.to, names.take(e.path));
    if (e.kind == Kind::Removed) names.remove(e.path);
  }

  // Only files that still have a name in this state are written out; the contents of the others
  // are lost with their names.
  for (auto n = names.begin(); n != names.end(); ++n) {
    const int file = n.value();
    QByteArray bytes = files.start[size_t(file)];
    const size_t sureUntil =
        lastFlush([&](size_t i) { return files.fileOf[i] == file && events[i].kind == Kind::Flushed; });
    std::vector<size_t> later;
    for (size_t i = 0; i < cut; ++i) {
      if (files.fileOf[i] != file || !isDataChange(events[i].kind)) continue;
      if (i < sureUntil)
        apply(bytes, events[i], qint64(events[i].bytes.size()));
      else if (coin())
        later.push_back(i);
    }
    // Overlapping writes give different bytes in a different order, which is why the unflushed
    // ones are shuffled before they are applied.
    std::shuffle(later.begin(), later.end(), rng);
    for (size_t k = 0; k < later.size(); ++k) {
      const platform::FileEvent& e = events[later[k]];
      qint64 length = qint64(e.bytes.size());
      // The last to reach the disk torn at a sector within it.
      const qint64 firstBoundary = (e.offset / kSector + 1) * kSector;
      if (k + 1 == later.size() && e.kind == Kind::Written && firstBoundary < e.offset + length && coin()) {
        // Counts the boundaries strictly inside the write, so that a torn write keeps at least one
        // byte and loses at least one. For 1000 bytes at offset 500 they are 512 and 1024, which
        // leaves 12 or 524 bytes.
        const qint64 boundaries = (e.offset + length - 1 - firstBoundary) / kSector + 1;
        length = firstBoundary + kSector * std::uniform_int_distribution<qint64>(0, boundaries - 1)(rng) -
                 e.offset;
      }
      apply(bytes, e, length);
    }
    writeFile(QDir(folder).filePath(n.key()), bytes);
  }
}

// A table that cannot be read gives an error text instead of a number, so it fails its own state
// while the script goes on with the rest.
const char* kCountRows = R"(
import os, sys, dbfread
for folder in sys.argv[1:]:
    for name in sorted(os.listdir(folder)):
        if not name.lower().endswith('.dbf'):
            continue
        try:
            count = str(len(dbfread.DBF(os.path.join(folder, name), char_decode_errors='replace',
                                        ignore_missing_memofile=True)))
        except Exception as e:
            count = 'error ' + type(e).__name__
        print(folder + '\t' + name + '\t' + count)
)";

}  // namespace

PowerCuts::PowerCuts(const QString& directory) : directory_(QDir::cleanPath(QDir(directory).absolutePath())) {
  QDir dir(directory_);
  // Read before the watcher is set, so the work to be recorded must start after the constructor
  // returns. Files in subfolders are left out.
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
    start_.insert(name, readFile(dir.filePath(name)));
  std::lock_guard guard(recordingMutex);
  recording = this;
  platform::setFileWatcher(&PowerCuts::watch);
}

PowerCuts::~PowerCuts() {
  stop();
}

void PowerCuts::stop() {
  std::lock_guard guard(recordingMutex);
  // Makes a second call harmless, such as the destructor's after an explicit stop(), and leaves
  // alone a recording that another object has begun since.
  if (recording != this) return;
  platform::setFileWatcher(nullptr);
  recording = nullptr;
}

// Empty for a path outside the directory, a subfolder included; watch() drops such events, and a
// rename unless both its names are inside.
QString PowerCuts::nameOf(const QString& path) const {
  QFileInfo info(path);
  return QDir::cleanPath(info.absolutePath()) == directory_ ? info.fileName() : QString();
}

void PowerCuts::watch(const platform::FileEvent& event) {
  std::lock_guard guard(recordingMutex);
  if (!recording) return;
  platform::FileEvent e = event;
  if (e.kind == Kind::FolderFlushed) {
    if (QDir::cleanPath(QDir(e.path).absolutePath()) != recording->directory_) return;
  } else {
    e.path = recording->nameOf(e.path);
    if (e.kind == Kind::Renamed) e.to = recording->nameOf(e.to);
    if (e.path.isEmpty() || (e.kind == Kind::Renamed && e.to.isEmpty())) return;  // not of the directory
  }
  recording->events_.push_back(std::move(e));
}

void PowerCuts::reported(const QString& what) {
  std::lock_guard guard(recordingMutex);
  // A report made after 7 events is expected of the states cut at 7 or later.
  reported_.emplace_back(qsizetype(events_.size()), what);
}

QList<QByteArray> PowerCuts::versionsOf(const QString& name) const {
  Files files(start_, events_);
  std::vector<QByteArray> contents = files.start;
  QMap<QString, int> names = files.startNames;
  QList<QByteArray> versions;
  auto note = [&] {
    if (!names.contains(name)) return;
    const QByteArray& now = contents[size_t(names.value(name))];
    // Only neighbouring repeats are dropped: contents that go from A to B and back to A give three
    // versions.
    if (versions.isEmpty() || versions.last() != now) versions << now;
  };
  note();
  for (size_t i = 0; i < events_.size(); ++i) {
    const platform::FileEvent& e = events_[i];
    if (e.kind == Kind::Created) names.insert(e.path, files.fileOf[i]);
    if (e.kind == Kind::Renamed && names.contains(e.path)) names.insert(e.to, names.take(e.path));
    if (e.kind == Kind::Removed) names.remove(e.path);
    if (isDataChange(e.kind)) apply(contents[size_t(files.fileOf[i])], e, qint64(e.bytes.size()));
    note();
  }
  return versions;
}

PowerCuts::Outcome PowerCuts::replay(int states, unsigned seed, const Check& check, Flushes flushes) const {
  const Files files(start_, events_);
  std::mt19937 rng(seed);
  Outcome outcome;
  auto fail = [&](const QString& why) {
    ++outcome.failed;
    if (outcome.failures.size() < 10) outcome.failures << why;
  };
  // Each batch has its own temporary folder, removed at the end of the round, so 450 states take
  // batches of 200, 200 and 50.
  while (outcome.tried < states) {
    QTemporaryDir batch;
    QMap<QString, QMap<QString, qint64>> seen;  // by state folder, the rows of each table
    QMap<QString, QString> cuts;
    for (int i = 0; i < kStatesPerCount && outcome.tried < states; ++i, ++outcome.tried) {
      // 0 is the directory before the work, events_.size() the cut after its last event.
      const size_t cut = std::uniform_int_distribution<size_t>(0, events_.size())(rng);
      const QString folder = QDir(batch.path()).filePath(QString::number(i));
      QDir().mkpath(folder);
      buildState(files, events_, cut, flushes, rng, folder);
      QStringList reported;
      for (const auto& [after, what] : reported_)
        if (qsizetype(cut) >= after) reported << what;
      const QString where = QStringLiteral("state %1, cut after %2 of %3 writes")
                                .arg(outcome.tried)
                                .arg(cut)
                                .arg(events_.size());
      QMap<QString, qint64> rows;
      QString why;
      try {
        why = check(folder, reported, rows);
      } catch (const Error& e) {
        why = e.message();
      }
      if (!why.isEmpty()) {
        fail(where + QStringLiteral(": ") + why);
        continue;
      }
      seen.insert(folder, rows);
      cuts.insert(folder, where);
    }
    if (seen.isEmpty()) continue;
    ProcessResult r =
        run(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), kCountRows} + seen.keys());
    // The script itself failed, so no state of the batch can be compared; this counts as one
    // failure.
    if (r.exitCode != 0) {
      fail(QStringLiteral("python3-dbfread: ") + QString::fromUtf8(r.err));
      continue;
    }
    QMap<QString, QMap<QString, QString>> counted;
    for (const QString& line : QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts)) {
      QStringList f = line.split(u'\t');
      if (f.size() == 3) counted[f[0]].insert(f[1], f[2]);
    }
    // Only tables the check put in `rows` are compared. One the script did not list has an empty
    // count, which equals no number and so fails.
    for (auto s = seen.begin(); s != seen.end(); ++s)
      for (auto t = s.value().begin(); t != s.value().end(); ++t)
        if (counted[s.key()].value(t.key()) != QString::number(t.value())) {
          fail(QStringLiteral("%1: %2 has %3 rows for the program, %4 for python3-dbfread")
                   .arg(cuts[s.key()], t.key())
                   .arg(t.value())
                   .arg(counted[s.key()].value(t.key(), QStringLiteral("none"))));
          // One failure per state is enough, which keeps `failed` from exceeding `tried`.
          break;
        }
  }
  return outcome;
}

}  // namespace ardeva::test
