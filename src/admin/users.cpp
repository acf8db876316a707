/*
 * Holds the users in the table u while they are edited, and merges the result back into the user
 * file and the settings. buildUserList fills the table and returns a snapshot of what it put
 * there; addUser, updateUser and deleteUser then touch only the table. writeUserFile needs that
 * same snapshot to tell the edits made here from changes made elsewhere. changeOwnAccount bypasses
 * the table and rewrites the logged-in user's record directly in the file.
 */
#include "admin/users.h"

#include "core/password.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/user_file.h"
#include "store/database.h"

namespace ardeva::admin {

namespace {

// The last of that name, as the login takes it; nothing when there is none.
const ListedUser* listedAs(const std::vector<ListedUser>& listed, const QString& name) {
  // The loop runs on after a match so that the last one wins. The pointer leads into the vector
  // and holds only while that is unchanged.
  const ListedUser* found = nullptr;
  for (const ListedUser& l : listed)
    if (l.record.name == name) found = &l;
  return found;
}

const UserRecord* recordOf(const std::vector<UserRecord>& users, const QString& name) {
  const UserRecord* found = nullptr;
  for (const UserRecord& u : users)
    if (u.name == name) found = &u;
  return found;
}

}  // namespace

std::vector<ListedUser> buildUserList(store::Database& db, SettingsFile& settings, const QString& userFile,
                                      const LoggedInUser& me) {
  // A list left from an earlier call would make createTable meet an existing table, and its rows
  // would mix with the new ones.
  dropUserList(db);
  const schema::TableLayout& layout = schema::workingTable(kUserList);
  db.createTable(layout.name, layout.columns, true);
  std::vector<ListedUser> listed;
  store::Transaction t(db);
  for (const UserRecord& u : user_file::read(userFile)) {
    // The logged-in user stays out of the list; writeUserFile puts his record in from `me`.
    if (u.name == me.name) continue;
    QString next = settings.read(u.name, "CHIT");
    ListedUser l{u, settings.read(u.name, "SERIA"), next.isEmpty() ? QStringLiteral("1") : next};
    db.exec("INSERT INTO u (NUME, PAROLA, GRAD, LEGIT, SERIA, NR) VALUES (?, ?, ?, ?, ?, ?)",
            {u.name, u.password, rankText(u.rank), u.identity, l.series, l.nextReceipt});
    listed.push_back(l);
  }
  t.commit();
  return listed;
}

void dropUserList(store::Database& db) {
  if (db.hasTable(kUserList)) db.dropTable(kUserList);
}

// Gives the first problem found, or an empty one. The name and password tests count only when
// adding: an edited user is already in u under his name, and updateUser does not touch the
// password.
UserProblem userProblem(store::Database& db, const UserEntry& entry, bool adding, const QString& password,
                        const QString& repeated) {
  using Field = UserField;
  if (entry.name.isEmpty()) return {Field::Name, QStringLiteral("Lipseste numele!")};
  if (adding && db.query("SELECT COUNT(*) AS N FROM u WHERE NUME = ?", {entry.name}).integer("N") > 0)
    return {Field::Name, QStringLiteral("Acest nume mai exista!")};
  if (QString problem = newPasswordProblem(password, repeated); adding && !problem.isEmpty())
    return {Field::Password, problem};
  return {};
}

// Two empty fields are equal, so emptiness needs its own test.
QString newPasswordProblem(const QString& password, const QString& repeated) {
  if (password.isEmpty() || password != repeated)
    return QStringLiteral("Parola nesetata sau nu este identica in cele doua casute!");
  return {};
}

// Expects an entry that userProblem has passed. The password is hashed here, so u holds hashes
// only, like the records read from the file.
void addUser(store::Database& db, const UserEntry& entry, const QString& password) {
  db.exec(
      "INSERT INTO u (NUME, PAROLA, GRAD, LEGIT, SERIA, NR) VALUES (?, ?, ?, ?, ?, ?)",
      {entry.name, password::hash(password), entry.rank, entry.identity, entry.series, entry.nextReceipt});
}

std::vector<UserEntry> listedEntries(store::Database& db) {
  std::vector<UserEntry> entries;
  if (!db.hasTable(kUserList)) return entries;
  for (store::ResultSet rows =
           db.query("SELECT NUME, GRAD, LEGIT, SERIA, NR FROM u ORDER BY NUME COLLATE ROMANIAN");
       !rows.eof(); rows.next())
    entries.push_back(
        {rows.text("NUME"), rows.text("GRAD"), rows.text("LEGIT"), rows.text("SERIA"), rows.text("NR")});
  return entries;
}

// The name is the key: an entry whose name is not in u changes no row, so a rename cannot go
// through here.
void updateUser(store::Database& db, const UserEntry& entry) {
  db.exec("UPDATE u SET GRAD = ?, LEGIT = ?, SERIA = ?, NR = ? WHERE NUME = ?",
          {entry.rank, entry.identity, entry.series, entry.nextReceipt, entry.name});
}

void deleteUser(store::Database& db, const QString& name) {
  db.exec("DELETE FROM u WHERE NUME = ?", {name});
}

void writeUserFile(store::Database& db, SettingsFile& settings, const QString& userFile,
                   const LoggedInUser& me, const std::vector<ListedUser>& listed) {
  // Read at the moment of saving, to be set against the older snapshot in `listed`.
  const std::vector<UserRecord> now = user_file::read(userFile);
  std::vector<UserRecord> users = {{me.name, me.password, me.rank, me.identity}};
  QStringList written = {me.name};
  store::ResultSet list =
      db.query("SELECT NUME, PAROLA, GRAD, LEGIT, SERIA, NR FROM u ORDER BY NUME COLLATE ROMANIAN");
  for (; !list.eof(); list.next()) {
    UserRecord u{list.text("NUME"), list.text("PAROLA"), rankOf(list.text("GRAD")), list.text("LEGIT")};
    const ListedUser* before = listedAs(listed, u.name);
    const UserRecord* current = recordOf(now, u.name);
    if (before && current) {
      // A value equal to the snapshot was not edited here, so the file's present one wins. Listed
      // with hash A, still A in u, now B in the file: B is written. A user deleted and added again
      // has a new hash, which stays.
      if (u.password == before->record.password) u.password = current->password;
      if (u.rank == before->record.rank) u.rank = current->rank;
      if (u.identity == before->record.identity) u.identity = current->identity;
    }
    users.push_back(u);
    written << u.name;
  }
  // A name in the snapshot but no longer in u was deleted here and must not return. With A and B
  // listed, B deleted here and C added elsewhere, the file gets the logged-in user, A and C.
  for (const UserRecord& r : now)  // added to the file elsewhere meanwhile
    if (!written.contains(r.name) && !listedAs(listed, r.name)) users.push_back(r);
  user_file::write(userFile, users);
  // A second pass over the same rows, after the file is written. If a cashier listed at 120 has
  // reached 135 meanwhile and u still says 120, nothing is written and 135 stands; an edit to 200
  // is written.
  for (list.first(); !list.eof(); list.next()) {
    QString name = list.text("NUME");
    const ListedUser* before = listedAs(listed, name);
    if (!before || list.text("SERIA") != before->series) settings.write(name, "SERIA", list.text("SERIA"));
    if (!before || list.text("NR") != before->nextReceipt) settings.write(name, "CHIT", list.text("NR"));
  }
}

bool changeOwnAccount(const QString& userFile, LoggedInUser& me, const QString& newPassword,
                      const QString& identity) {
  std::vector<UserRecord> users = user_file::read(userFile);
  for (UserRecord& u : users) {
    // The stored hash must match as well as the name, so a password changed elsewhere since login
    // is not overwritten.
    if (u.name != me.name || u.password != me.password) continue;
    u = {me.name, password::hash(newPassword), me.rank, identity};
    user_file::write(userFile, users);
    // `me` follows only after the write, so a failed write leaves it matching the file.
    // writeUserFile and the next call here both rely on this hash.
    me.password = u.password;
    me.identity = identity;
    return true;
  }
  return false;
}

}  // namespace ardeva::admin
