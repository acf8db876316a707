#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace ardeva {

namespace platform {
class File;
}

// The settings file "Ardeva.ini" of the data directory, read as the Windows profile functions read
// it: [sections] and key=value lines, names compared without regard to case, CR LF line ends,
// Windows-1250 text. Every call opens and closes the file, so that what one workstation writes the
// next reader sees. Writes go through a lock shared by all workstations and replace the file in
// one step, so that a next-number counter hands out each value once. The file is found whatever the
// letter case of its name, as the tables are; one that is there but cannot be read is an error
// (ardeva::Error) for every call, never read as empty.
class SettingsFile {
 public:
  static inline const QString kFileName = QStringLiteral("Ardeva.ini");
  // The file beside it whose lock every write of the settings holds, from reading them to putting
  // the new file in place.
  static inline const QString kLockFileName = kFileName + QStringLiteral(".lock");
  // The section of the next-number counters that hand out the identifiers of the tables.
  static inline const QString kCounters = QStringLiteral("SERVER");
  // Identifiers are DECIMAL(10,0) columns: a counter hands out numbers from 1 to this one.
  static constexpr qint64 kLargestNumber = 9'999'999'999;

  explicit SettingsFile(const QString& dataDirectory);
  // The file as usually spelled; the lock beside it keeps this name whatever the file's spelling.
  const QString& path() const { return path_; }

  // An empty text for a missing key.
  QString read(const QString& section, const QString& key) const;
  void write(const QString& section, const QString& key, const QString& value);
  // The stored number ("1" when the key is missing or empty); stores the number after it. The
  // numbers become identifiers of ten digits at most: a stored value that is not a whole number from
  // 1 to 9999999999 is an error (ardeva::Error) naming the key and the file, and nothing is stored.
  // A counter of a table's identifiers is listed in core/database_setup.h, so that start-up keeps it
  // ahead of its table.
  QString nextNumber(const QString& section, const QString& key);
  // Takes `count` (at least 1) numbers of the counter at once, as `count` calls of nextNumber would,
  // in one step, and returns the first; an error as nextNumber when the last would not fit.
  qint64 takeNumbers(const QString& section, const QString& key, qint64 count);
  // The same for several counters of a section in one step (one write of the file, none when every
  // count is 0): the first number of each, in order; a count of 0 takes none and gives the next.
  // An error for any counter stores nothing.
  struct Take {
    QString key;
    qint64 count = 0;
  };
  std::vector<qint64> takeNumbers(const QString& section, const std::vector<Take>& takes);
  // Gives back numbers that takeNumbers handed out (`first` as it returned them) for something then
  // refused: a counter that still stands where that take left it goes back; one that another
  // workstation moved meanwhile keeps the gap.
  void giveBack(const QString& section, const std::vector<Take>& takes, const std::vector<qint64>& first);
  // The stored number ("1" when missing), unchanged; an error as nextNumber.
  QString currentNumber(const QString& section, const QString& key) const;
  // Raises the counter to `atLeast` when its stored number is below it; a counter already there is
  // left alone, and the file is not rewritten. An error as nextNumber, and for `atLeast` above
  // kLargestNumber, which no counter may hold. Returns whether it was raised.
  bool raiseNumber(const QString& section, const QString& key, qint64 atLeast);

  // Deletes the temporary files of the settings file that writes left behind when their process
  // died before putting them in its place, and returns their names. A write makes its temporary
  // file under the lock and holds it until that file is gone, so those found while this process has
  // the lock are nobody's work in progress; while another process has it, nothing is deleted.
  QStringList removeLeftTemporaryFiles();

 private:
  template <typename Change>
  auto changeLocked(Change change);
  // The file as the data directory spells it now.
  QString file() const;
  // Opens the file of the lock, not taking it yet; false when it cannot be opened.
  bool openLock(platform::File& lock) const;

  QString directory_;
  QString path_;
};

// Numbers taken for a document that is being stored: given back when it is not stored after all
// (the guard ends before keep()), so that a refused document leaves every counter as it was.
class TakenNumbers {
 public:
  TakenNumbers(SettingsFile& settings, const QString& section, std::vector<SettingsFile::Take> takes);
  ~TakenNumbers();
  TakenNumbers(const TakenNumbers&) = delete;
  TakenNumbers& operator=(const TakenNumbers&) = delete;

  // The first number of each take, in order.
  qint64 operator[](size_t take) const { return first_.at(take); }
  // The document is stored: the numbers are its own.
  void keep() { kept_ = true; }

 private:
  SettingsFile& settings_;
  QString section_;
  std::vector<SettingsFile::Take> takes_;
  std::vector<qint64> first_;
  bool kept_ = false;
};

}  // namespace ardeva
