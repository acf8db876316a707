/*
 * Converts between the bytes of the user file and UserRecord values. read() cuts the file into
 * records and decodes their texts with textAt(); write() builds the records with putText() and
 * replaces the file, so both depend on the same offsets. Texts pass through UTF-8 on their way to
 * and from Windows-1250, where a character takes one byte.
 */
#include "core/user_file.h"

#include "base/error.h"
#include "platform/file.h"
#include "store/code_page.h"
#include "store/sql_functions.h"

#include <QFileInfo>

namespace ardeva::user_file {

namespace {

constexpr int kRecordSize = 100;
constexpr int kTextSize = 32;
// A text takes 33 bytes, its length and 32 characters: the name fills bytes 0 to 32, the password
// 33 to 65, the rank is byte 66 and the identity fills 67 to 99.
constexpr int kNameAt = 0, kPasswordAt = 33, kRankAt = 66, kIdentityAt = 67;

const store::CodePage& ansi() {
  return store::CodePage::forLanguageDriver(store::CodePage::kWindows1250);
}

QString textAt(const char* record, int at) {
  // Read as unsigned and capped, a length byte of 200 gives 32 characters and never reaches into
  // the next field.
  int length = std::min<int>(static_cast<unsigned char>(record[at]), kTextSize);
  std::string utf8;
  ansi().decode(record + at + 1, size_t(length), utf8);
  return QString::fromStdString(utf8);
}

void putText(std::string& record, int at, const QString& text, const QString& path) {
  std::string bytes;
  QByteArray utf8 = text.toUtf8();
  if (!ansi().encode(std::string_view(utf8.constData(), size_t(utf8.size())), bytes, nullptr) ||
      bytes.size() > size_t(kTextSize))
    throw Error(QStringLiteral(
                    "Textul \"%1\" nu poate fi scris in fisierul de utilizatori %2 (cel mult %3 caractere).")
                    .arg(text, path)
                    .arg(kTextSize));
  record[size_t(at)] = char(bytes.size());
  // As many bytes go out as come in, so the record keeps its size and the offsets after this text
  // stay right.
  record.replace(size_t(at + 1), bytes.size(), bytes);
}

}  // namespace

QString locate(const QString& path) {
  QFileInfo given(path);
  return platform::findIgnoringCase(given.path(), given.fileName());
}

bool exists(const QString& path) {
  return platform::fileSize(locate(path)) >= 0;
}

std::vector<UserRecord> read(const QString& path) {
  std::vector<UserRecord> users;
  QByteArray bytes;
  QString error;
  switch (platform::readWholeFile(locate(path), bytes, &error)) {
    case platform::ReadOutcome::Read:
      break;
    case platform::ReadOutcome::Missing:
      return users;
    case platform::ReadOutcome::Failed:
      throw Error(
          QStringLiteral("Fisierul de utilizatori %1 nu poate fi citit: %2").arg(locate(path), error));
  }
  // An incomplete record at the end is left out: 250 bytes give two users.
  for (qsizetype at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
    const char* r = bytes.constData() + at;
    users.push_back({textAt(r, kNameAt), textAt(r, kPasswordAt), static_cast<unsigned char>(r[kRankAt]),
                     textAt(r, kIdentityAt)});
  }
  return users;
}

void write(const QString& path, const std::vector<UserRecord>& users) {
  std::string bytes;
  for (const UserRecord& u : users) {
    // Every record is encoded before the file is touched, so a text that does not fit leaves the
    // old file as it was.
    std::string record(kRecordSize, '\0');
    putText(record, kNameAt, u.name, path);
    putText(record, kPasswordAt, u.password, path);
    record[kRankAt] = char(u.rank);
    putText(record, kIdentityAt, u.identity, path);
    bytes += record;
  }
  QString error;
  QString file = locate(path);
  if (!platform::writeFileReplacing(file, {bytes}, &error))
    throw Error(QStringLiteral("Fisierul de utilizatori %1 nu poate fi scris: %2").arg(file, error));
}

bool isNameOf(const UserRecord& user, const QString& typed) {
  return store::normalizedText(user.name) == store::normalizedText(typed);
}

}  // namespace ardeva::user_file
