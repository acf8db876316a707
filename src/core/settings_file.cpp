#include "core/settings_file.h"

#include "base/error.h"
#include "core/ansi_text.h"
#include "platform/file.h"
#include "platform/temporary_name.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

namespace ardeva {

namespace {

std::optional<QString> sectionName(const QString& line) {
  QString t = line.trimmed();
  if (!t.startsWith(u'[')) return std::nullopt;
  qsizetype close = t.indexOf(u']');
  if (close < 0) return std::nullopt;
  return t.mid(1, close - 1).trimmed();
}

struct KeyLine {
  QString key;
  QString value;
};

std::optional<KeyLine> keyLine(const QString& line) {
  qsizetype equals = line.indexOf(u'=');
  if (equals < 0 || line.trimmed().startsWith(u';')) return std::nullopt;
  QString value = line.mid(equals + 1).trimmed();
  if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
    value = value.mid(1, value.size() - 2);
  return KeyLine{line.left(equals).trimmed(), value};
}

// Where a key stands: the line of its section header (-1 when absent) and its own line (-1).
struct Place {
  int section = -1;
  int key = -1;
  int sectionEnd = -1;  // one past the last non-blank line of the section
};

Place find(const QStringList& lines, const QString& section, const QString& key) {
  Place p;
  for (int i = 0; i < lines.size(); ++i) {
    if (auto name = sectionName(lines[i])) {
      if (p.section >= 0) break;
      if (name->compare(section, Qt::CaseInsensitive) == 0) p.section = i, p.sectionEnd = i + 1;
      continue;
    }
    if (p.section < 0) continue;
    if (!lines[i].trimmed().isEmpty()) p.sectionEnd = i + 1;
    if (auto k = keyLine(lines[i]); k && p.key < 0 && k->key.compare(key, Qt::CaseInsensitive) == 0)
      p.key = i;
  }
  return p;
}

QString valueAt(const QStringList& lines, const Place& p) {
  return p.key < 0 ? QString() : keyLine(lines[p.key])->value;
}

// Sets a key as WritePrivateProfileString does: in place, else at the end of its section, else in
// a new section at the end of the file.
void setValue(QStringList& lines, const QString& section, const QString& key, const QString& value) {
  Place p = find(lines, section, key);
  QString line = key + u'=' + value;
  if (p.key >= 0)
    lines[p.key] = line;
  else if (p.section >= 0)
    lines.insert(p.sectionEnd, line);
  else
    lines << u'[' + section + u']' << line;
}

constexpr qint64 kLargestNumber = SettingsFile::kLargestNumber;

// The stored value of a counter ("1" when missing or empty) that is to hand out `count` numbers.
// A value that is not a whole number, or from which they would not all fit, is an error naming the
// key and the file.
qint64 counterValue(const QString& stored, qint64 count, const QString& section, const QString& key,
                    const QString& path) {
  static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
  QString text = stored.isEmpty() ? QStringLiteral("1") : stored;
  bool fits = false;  // in 64 bits
  qint64 value = text.toLongLong(&fits);
  QString why;
  if (!whole.match(text).hasMatch())
    why = QStringLiteral("care nu este un numar intreg");
  else if (!fits || value < 1 || value > kLargestNumber)
    why = QStringLiteral("care nu este intre 1 si %1").arg(kLargestNumber);
  else if (count > kLargestNumber - value + 1)
    why = QStringLiteral("iar numerele cerute (%1) ar trece de %2").arg(count).arg(kLargestNumber);
  if (!why.isEmpty())
    throw Error(QStringLiteral("Contorul %1 din sectiunea %2 a fisierului %3 are valoarea \"%4\", %5.")
                    .arg(key, section, path, text, why));
  return value;
}

}  // namespace

SettingsFile::SettingsFile(const QString& dataDirectory)
    : directory_(dataDirectory), path_(QDir(dataDirectory).filePath(kFileName)) {}

QString SettingsFile::file() const {
  return platform::findIgnoringCase(directory_, kFileName);
}

bool SettingsFile::openLock(platform::File& lock) const {
  return lock.open(QDir(directory_).filePath(kLockFileName), platform::File::Mode::Own);
}

QStringList SettingsFile::removeLeftTemporaryFiles() {
  // Without the lock (a write under way, or a folder that takes no writes) nothing is deleted.
  platform::File lock;
  if (!openLock(lock) || !lock.tryLock(0, 1, platform::File::Lock::Exclusive)) return {};
  QStringList removed;
  for (const QString& name : QDir(directory_).entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (platform::fileReplacedBy(name).compare(kFileName, Qt::CaseInsensitive) == 0 &&
        platform::removeFile(QDir(directory_).filePath(name), nullptr))
      removed << name;
  return removed;
}

template <typename Change>
auto SettingsFile::changeLocked(Change change) {
  // The lock lives in a file of its own: the settings file itself is replaced on every write.
  platform::File lock;
  if (!openLock(lock))
    throw Error(QStringLiteral("Fisierul de setari %1 nu poate fi blocat: %2").arg(path_, lock.error()));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!lock.tryLock(0, 1, platform::File::Lock::Exclusive)) {
    if (std::chrono::steady_clock::now() > deadline)
      throw Error(QStringLiteral("Fisierul de setari %1 este folosit de alt calculator. Incercati din nou.")
                      .arg(path_));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  QString file = this->file();
  QStringList lines = readAnsiLines(file);
  auto result = change(lines);
  writeAnsiLines(file, lines);
  return result;  // the lock ends with the file
}

QString SettingsFile::read(const QString& section, const QString& key) const {
  QStringList lines = readAnsiLines(file());
  return valueAt(lines, find(lines, section, key));
}

void SettingsFile::write(const QString& section, const QString& key, const QString& value) {
  changeLocked([&](QStringList& lines) {
    setValue(lines, section, key, value);
    return true;
  });
}

QString SettingsFile::nextNumber(const QString& section, const QString& key) {
  return QString::number(takeNumbers(section, key, 1));
}

qint64 SettingsFile::takeNumbers(const QString& section, const QString& key, qint64 count) {
  if (count < 1) throw std::logic_error("takeNumbers: a count below 1");
  return takeNumbers(section, {{key, count}}).front();
}

std::vector<qint64> SettingsFile::takeNumbers(const QString& section, const std::vector<Take>& takes) {
  if (std::any_of(takes.begin(), takes.end(), [](const Take& t) { return t.count < 0; }))
    throw std::logic_error("takeNumbers: a count below 0");
  auto take = [&](QStringList& lines, bool store) {
    std::vector<qint64> first;
    for (const Take& t : takes) {
      first.push_back(counterValue(valueAt(lines, find(lines, section, t.key)), std::max<qint64>(t.count, 1),
                                   section, t.key, path_));
      if (store && t.count > 0) setValue(lines, section, t.key, QString::number(first.back() + t.count));
    }
    return first;
  };
  if (std::all_of(takes.begin(), takes.end(), [](const Take& t) { return t.count == 0; })) {
    QStringList lines = readAnsiLines(file());
    return take(lines, false);
  }
  return changeLocked([&](QStringList& lines) { return take(lines, true); });
}

void SettingsFile::giveBack(const QString& section, const std::vector<Take>& takes,
                            const std::vector<qint64>& first) {
  changeLocked([&](QStringList& lines) {
    for (size_t i = 0; i < takes.size(); ++i) {
      const Take& t = takes[i];
      if (t.count <= 0) continue;
      bool ok = false;
      if (valueAt(lines, find(lines, section, t.key)).trimmed().toLongLong(&ok) == first.at(i) + t.count &&
          ok)
        setValue(lines, section, t.key, QString::number(first.at(i)));
    }
    return true;
  });
}

TakenNumbers::TakenNumbers(SettingsFile& settings, const QString& section,
                           std::vector<SettingsFile::Take> takes)
    : settings_(settings),
      section_(section),
      takes_(std::move(takes)),
      first_(settings.takeNumbers(section_, takes_)) {}

TakenNumbers::~TakenNumbers() {
  if (kept_) return;
  try {
    settings_.giveBack(section_, takes_, first_);
  } catch (const std::exception&) {
    // The settings file cannot be written now: the numbers stay taken, a gap no document fills.
  }
}

QString SettingsFile::currentNumber(const QString& section, const QString& key) const {
  return QString::number(counterValue(read(section, key), 1, section, key, path_));
}

bool SettingsFile::raiseNumber(const QString& section, const QString& key, qint64 atLeast) {
  if (atLeast > kLargestNumber)
    throw Error(QStringLiteral("Contorul %1 din sectiunea %2 a fisierului %3 nu poate fi ridicat la %4: "
                               "trece de %5.")
                    .arg(key, section, path_)
                    .arg(atLeast)
                    .arg(kLargestNumber));
  // Checked first without the lock: a counter ahead, the usual case, costs no lock and no write.
  if (counterValue(read(section, key), 1, section, key, path_) >= atLeast) return false;
  return changeLocked([&](QStringList& lines) {
    if (counterValue(valueAt(lines, find(lines, section, key)), 1, section, key, path_) >= atLeast)
      return false;
    setValue(lines, section, key, QString::number(atLeast));
    return true;
  });
}

}  // namespace ardeva
