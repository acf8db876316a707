#pragma once

#include <QString>
#include <vector>

namespace ardeva {

// One user of the program, as the user file "s.mpg" of the data directory keeps it.
struct UserRecord {
  QString name;      // upper case
  QString password;  // as stored: the salted hash
  int rank = 3;      // 0 administrator, 1 "OPERATOR DE ROL", 2 "CASIER", 3 "NECUNOSCUT"
  QString identity;  // "Legitimatia", printed on receipts

  bool operator==(const UserRecord&) const = default;
};

// The user file: fixed records of 100 bytes, each text a length byte and up to 32 characters.
namespace user_file {

inline const QString kFileName = QStringLiteral("s.mpg");
// The file at `path` as its folder spells it, whatever the letter case of its name ("S.MPG" from
// Windows), as the tables are found; `path` itself when there is none. Every function here goes
// through it.
QString locate(const QString& path);
bool exists(const QString& path);
// The complete records of the file; none when it does not exist. A file that is there but cannot
// be read is an error (ardeva::Error), never read as no users.
std::vector<UserRecord> read(const QString& path);
// Replaces the file in one step; throws ardeva::Error when a text does not fit or cannot be written.
void write(const QString& path, const std::vector<UserRecord>& users);
// Whether a typed name is the user's: the cedilla letters Ş Ţ stand for the comma-below Ș Ț, as in
// every text the tables keep.
bool isNameOf(const UserRecord& user, const QString& typed);

}  // namespace user_file
}  // namespace ardeva
