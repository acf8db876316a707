#include "admin/users.h"

#include "core/password.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/store/database.h"
#include "core/user_file.h"

namespace ardeva::admin {

void buildUserList(store::Database& db, SettingsFile& settings, const QString& userFile, const LoggedInUser& me) {
  dropUserList(db);
  const schema::TableLayout& layout = schema::workingTable(kUserList);
  db.createTable(layout.name, layout.columns, true);
  store::Transaction t(db);
  for (const UserRecord& u : user_file::read(userFile)) {
    if (u.name == me.name) continue;
    QString next = settings.read(u.name, "CHIT");
    db.exec("INSERT INTO u (NUME, PAROLA, GRAD, LEGIT, SERIA, NR) VALUES (?, ?, ?, ?, ?, ?)",
            {u.name, u.password, rankText(u.rank), u.identity, settings.read(u.name, "SERIA"),
             next.isEmpty() ? QStringLiteral("1") : next});
  }
  t.commit();
}

void dropUserList(store::Database& db) {
  if (db.hasTable(kUserList)) db.dropTable(kUserList);
}

UserProblem userProblem(store::Database& db, const UserEntry& entry, bool adding, const QString& password,
                        const QString& repeated) {
  using Field = UserProblem::Field;
  if (entry.name.isEmpty()) return {Field::Name, QStringLiteral("Lipseste numele!")};
  if (adding && db.query("SELECT COUNT(*) AS N FROM u WHERE NUME = ?", {entry.name}).integer("N") > 0)
    return {Field::Name, QStringLiteral("Acest nume mai exista!")};
  if (QString problem = newPasswordProblem(password, repeated); adding && !problem.isEmpty())
    return {Field::Password, problem};
  return {};
}

QString newPasswordProblem(const QString& password, const QString& repeated) {
  if (password.isEmpty() || password != repeated)
    return QStringLiteral("Parola nesetata sau nu este identica in cele doua casute!");
  return {};
}

void addUser(store::Database& db, const UserEntry& entry, const QString& password) {
  db.exec("INSERT INTO u (NUME, PAROLA, GRAD, LEGIT, SERIA, NR) VALUES (?, ?, ?, ?, ?, ?)",
          {entry.name, password::hash(password), entry.rank, entry.identity, entry.series, entry.nextReceipt});
}

void updateUser(store::Database& db, const UserEntry& entry) {
  db.exec("UPDATE u SET GRAD = ?, LEGIT = ?, SERIA = ?, NR = ? WHERE NUME = ?",
          {entry.rank, entry.identity, entry.series, entry.nextReceipt, entry.name});
}

void deleteUser(store::Database& db, const QString& name) { db.exec("DELETE FROM u WHERE NUME = ?", {name}); }

void writeUserFile(store::Database& db, SettingsFile& settings, const QString& userFile, const LoggedInUser& me) {
  std::vector<UserRecord> users = {{me.name, me.password, me.rank, me.identity}};
  store::ResultSet list = db.query("SELECT NUME, PAROLA, GRAD, LEGIT, SERIA, NR FROM u ORDER BY NUME");
  for (; !list.eof(); list.next())
    users.push_back({list.text("NUME"), list.text("PAROLA"), rankOf(list.text("GRAD")), list.text("LEGIT")});
  user_file::write(userFile, users);
  for (list.first(); !list.eof(); list.next()) {
    settings.write(list.text("NUME"), "SERIA", list.text("SERIA"));
    settings.write(list.text("NUME"), "CHIT", list.text("NR"));
  }
}

bool changeOwnAccount(const QString& userFile, LoggedInUser& me, const QString& newPassword, const QString& identity) {
  std::vector<UserRecord> users = user_file::read(userFile);
  for (UserRecord& u : users) {
    if (u.name != me.name || u.password != me.password) continue;
    u = {me.name, password::hash(newPassword), me.rank, identity};
    user_file::write(userFile, users);
    me.password = u.password;
    me.identity = identity;
    return true;
  }
  return false;
}

}  // namespace ardeva::admin
