#pragma once

#include "core/login.h"
#include "core/refusal.h"
#include "core/user_file.h"

#include <QString>
#include <vector>

namespace ardeva {
class SettingsFile;
namespace store {
class Database;
}
}  // namespace ardeva

// The users as the administrator manages them: a working list of every user but the one logged in
// (the table u), changed by the user dialog and written to the user file on "Salveaza si inchide".
namespace ardeva::admin {

inline const QString kUserList = QStringLiteral("u");

struct UserEntry {
  QString name;
  QString rank;  // its text: "OPERATOR DE ROL", "CASIER"
  QString identity;
  QString series;
  QString nextReceipt;  // the next receipt number, as text
};

// A user as the list was made from the user file and the settings: what a save compares with, to
// write only what the administrator changed.
struct ListedUser {
  UserRecord record;
  QString series;
  QString nextReceipt;  // as listed: "1" for one who never issued a receipt
};

// Makes the list; returns the users as listed.
std::vector<ListedUser> buildUserList(store::Database& db, SettingsFile& settings, const QString& userFile,
                                      const LoggedInUser& me);
void dropUserList(store::Database& db);
// The users of the list, by name; none while there is no list.
std::vector<UserEntry> listedEntries(store::Database& db);

// What the user dialog refuses, and at which field.
enum class UserField { Name, Password };
using UserProblem = Refusal<UserField>;
UserProblem userProblem(store::Database& db, const UserEntry& entry, bool adding, const QString& password,
                        const QString& repeated);

// Why a new password cannot be taken: empty, or the two fields differ; empty when it can.
QString newPasswordProblem(const QString& password, const QString& repeated);

void addUser(store::Database& db, const UserEntry& entry, const QString& password);
void updateUser(store::Database& db, const UserEntry& entry);
void deleteUser(store::Database& db, const QString& name);

// The user file anew: the logged-in user first, then the list in its order. While the window was
// open cashiers went on issuing receipts and users changed their passwords: what the administrator
// did not change (against `listed`) is taken as the user file and the settings hold it now, so that
// no receipt number is handed out twice and no new password is undone. A receipt series or next
// number is written only when he changed it, or for a user he added. Users that others added to
// the file meanwhile stay.
void writeUserFile(store::Database& db, SettingsFile& settings, const QString& userFile,
                   const LoggedInUser& me, const std::vector<ListedUser>& listed);

// "Contul meu": a new password and identity document for the logged-in user, written over his
// record in place. False when his record is not found (it changed meanwhile).
bool changeOwnAccount(const QString& userFile, LoggedInUser& me, const QString& newPassword,
                      const QString& identity);

}  // namespace ardeva::admin
