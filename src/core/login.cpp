/*
 * Checks a typed name and password against the user file and turns the matching record into a
 * LoggedInUser, whose rank mayChangeDocuments and mayCancelDocuments then judge. On a first start
 * logIn writes the file and then reads it back, so the new administrator passes through the same
 * check as everyone else. When nothing matches, the result is a default LoggedInUser of rank
 * Nobody.
 */
#include "core/login.h"

#include "core/messages.h"
#include "core/password.h"
#include "core/user_file.h"

namespace ardeva {

namespace {
// The position of a text is its rank number, which rankText and rankOf both rely on.
const QString kRankTexts[] = {QStringLiteral("ADMIN"), QStringLiteral("OPERATOR DE ROL"),
                              QStringLiteral("CASIER"), QStringLiteral("NECUNOSCUT")};
const QString kAdministrator = QStringLiteral("ADMIN");
}  // namespace

QString rankText(int r) {
  return kRankTexts[r >= 0 && r <= 3 ? r : rank::Nobody];
}

int rankOf(const QString& text) {
  for (int r = 0; r <= 3; ++r)
    if (kRankTexts[r] == text) return r;
  return rank::Nobody;
}

bool mayChangeDocuments(int rank) {
  return rank == rank::Administrator || rank == rank::RollClerk;
}
bool mayCancelDocuments(int rank) {
  return rank == rank::Administrator;
}

bool Login::firstStart() const {
  return !user_file::exists(path_);
}

LoggedInUser userOfRecord(const UserRecord& record) {
  int r = record.rank >= rank::Administrator && record.rank <= rank::Nobody ? record.rank : rank::Nobody;
  return {record.name, record.password, r, record.identity};
}

LoggedInUser Login::logIn(const QString& typedName, const QString& typedPassword) {
  QString name = typedName;
  if (firstStart()) {
    user_file::write(path_,
                     {{kAdministrator, password::hash(typedPassword), rank::Administrator, QString()}});
    messages_.inform(
        QStringLiteral("PRIMA PORNIRE"),
        QStringLiteral("Numele de utilizator este ADMIN.\r\nParola aleasa acum poate fi schimbata din "
                       "\"Utilitare > Contul meu\"."));
    // The typed name is ignored on a first start; the only record just written is ADMIN's.
    name = kAdministrator;
  }
  std::vector<UserRecord> users = user_file::read(path_);
  LoggedInUser user;
  int matched = -1;
  bool legacy = false;
  for (int i = 0; i < int(users.size()); ++i) {
    bool plain = false;
    if (!user_file::isNameOf(users[size_t(i)], name) ||
        !password::matches(users[size_t(i)].password, typedPassword, &plain))
      continue;
    // The loop goes on after a match, so user, matched and legacy are set together and describe
    // the same record.
    user = userOfRecord(users[size_t(i)]);
    matched = i;
    legacy = plain;
  }
  // Returning here also keeps a matching record without a valid rank from having its password
  // rewritten.
  if (!user.loggedIn()) return {};
  if (legacy) {  // the password of an older version is kept from now on as its hash
    // One hash goes to both places, so the returned user holds exactly what the file stores.
    users[size_t(matched)].password = user.password = password::hash(typedPassword);
    user_file::write(path_, users);
  }
  return user;
}

}  // namespace ardeva
