#pragma once

#include <QString>

namespace ardeva {

class Messages;

namespace rank {
constexpr int Administrator = 0;
constexpr int RollClerk = 1;
constexpr int Cashier = 2;
constexpr int Nobody = 3;
}  // namespace rank

// "ADMIN", "OPERATOR DE ROL", "CASIER", "NECUNOSCUT"; and back (an unknown text is rank 3).
QString rankText(int rank);
int rankOf(const QString& text);

// What a rank may do besides taking payments: change stored documents and the cash book's lines
// (the administrator and the roll clerk), cancel documents (the administrator).
bool mayChangeDocuments(int rank);
bool mayCancelDocuments(int rank);

// The user who logged in, as the user file holds him; rank 3 while nobody is logged in.
struct LoggedInUser {
  QString name;
  QString password;  // the stored field: the salted hash
  int rank = rank::Nobody;
  QString identity;  // printed on receipts

  bool loggedIn() const { return rank != rank::Nobody; }
};

struct UserRecord;
// The user a record of the user file stands for. A rank byte that is no rank (a damaged record) is
// nobody's: such a record never logs in.
LoggedInUser userOfRecord(const UserRecord& record);

// The login of the main window over the user file of the data directory.
class Login {
 public:
  Login(const QString& userFilePath, Messages& messages) : path_(userFilePath), messages_(messages) {}
  const QString& userFilePath() const { return path_; }

  // At a first start (no user file) the administrator ADMIN is created with the password typed,
  // after the "PRIMA PORNIRE" message; an empty password is refused then.
  bool firstStart() const;
  // The user whose record has the name and whose password matches, the last such record winning;
  // nobody otherwise, and for a record of rank 3 or of a rank byte above it. A password of an older version
  // is replaced by its hash on success.
  LoggedInUser logIn(const QString& name, const QString& password);

 private:
  QString path_;
  Messages& messages_;
};

}  // namespace ardeva
