#pragma once

#include "core/login.h"

#include <QString>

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

void buildUserList(store::Database& db, SettingsFile& settings, const QString& userFile, const LoggedInUser& me);
void dropUserList(store::Database& db);

// What the user dialog refuses, and at which field.
struct UserProblem {
  enum class Field { None, Name, Password } field = Field::None;
  QString text;
};
UserProblem userProblem(store::Database& db, const UserEntry& entry, bool adding, const QString& password,
                        const QString& repeated);

// Why a new password cannot be taken: empty, or the two fields differ; empty when it can.
QString newPasswordProblem(const QString& password, const QString& repeated);

void addUser(store::Database& db, const UserEntry& entry, const QString& password);
void updateUser(store::Database& db, const UserEntry& entry);
void deleteUser(store::Database& db, const QString& name);

// The user file anew: the logged-in user first, then the list in its order; each listed user's
// receipt series and next number in the settings file.
void writeUserFile(store::Database& db, SettingsFile& settings, const QString& userFile, const LoggedInUser& me);

// "Contul meu": a new password and identity document for the logged-in user, written over his
// record in place. False when his record is not found (it changed meanwhile).
bool changeOwnAccount(const QString& userFile, LoggedInUser& me, const QString& newPassword, const QString& identity);

}  // namespace ardeva::admin
