/*
 * Checks how users are identified and maintained, from the stored password to the administrator's
 * window. Login reads the user file at a path, creates it on a first start, and rewrites a record
 * when an old plain password is used. The administrator's functions work in three steps: the list
 * is built into table `u`, edited there, and then saved to the user file and the settings. The
 * list returned by the first step must be kept for the last, which needs it to tell the
 * administrator's changes from what others did meanwhile.
 */
#include "core/login.h"
#include "admin/users.h"
#include "core/password.h"
#include "core/settings_file.h"
#include "core/user_file.h"
#include "store/database.h"
#include "support/scripted.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <optional>

namespace ardeva {
namespace {

TEST(Password, IsKeptAsASaltedHashThatOnlyThePasswordMatches) {
  QString stored = password::hash("PAROLA");
  EXPECT_EQ(stored.size(), 32);
  EXPECT_NE(stored, password::hash("PAROLA"));  // salted
  // Starts with the opposite of the expected value, so the check fails if `matches` leaves the
  // flag untouched.
  bool legacy = true;
  EXPECT_TRUE(password::matches(stored, "PAROLA", &legacy));
  EXPECT_FALSE(legacy);
  EXPECT_FALSE(password::matches(stored, "parola"));
  // Old fields are compared as plain text, and a hash must not fall into that comparison: whoever
  // read the file could otherwise log in with its contents.
  EXPECT_FALSE(password::matches(stored, stored));  // knowing the stored text is not knowing the password
  EXPECT_FALSE(password::matches("", ""));          // an empty field logs nobody in
  EXPECT_TRUE(password::matches("VECHE", "VECHE", &legacy));  // a field of an older version
  EXPECT_TRUE(legacy);
  EXPECT_FALSE(password::matches("VECHE", "ALTA"));
}

class LoginTest : public ::testing::Test {
 protected:
  QString file() const { return QDir(dir.path()).filePath(user_file::kFileName); }
  QTemporaryDir dir;
  test::ScriptedMessages messages;
  // Declared after `dir` and `messages` because members are built in order of declaration and this
  // one uses both.
  Login login{file(), messages};
};

TEST_F(LoginTest, AFirstStartCreatesTheAdministratorWithThePasswordTyped) {
  EXPECT_TRUE(login.firstStart());
  // With no user file, the typed name is ignored: "ION" becomes ADMIN, and the password he typed
  // is stored as a hash.
  LoggedInUser user = login.logIn("ION", "ALEASA");
  EXPECT_EQ(user.name, "ADMIN");
  EXPECT_EQ(user.rank, rank::Administrator);
  EXPECT_EQ(messages.titles(), QStringList{"PRIMA PORNIRE"});
  // The login itself wrote the file, so the first start is over.
  EXPECT_FALSE(login.firstStart());
  std::vector<UserRecord> users = user_file::read(file());
  ASSERT_EQ(users.size(), 1u);
  EXPECT_NE(users[0].password, "ALEASA");
  EXPECT_TRUE(login.logIn("ADMIN", "ALEASA").loggedIn());
  EXPECT_FALSE(login.logIn("ADMIN", "ALTA").loggedIn());  // silently: no message
  // The one message is that of the first start.
  EXPECT_EQ(messages.shown.size(), 1u);
}

// Copied from Windows the file may be spelled otherwise; taken for missing, it would let anyone in
// as ADMIN with the password he types.
TEST_F(LoginTest, TheUserFileIsFoundWhateverTheLetterCaseOfItsName) {
  QString spelled = QDir(dir.path()).filePath("S.MPG");
  user_file::write(spelled, {{"ADMIN", password::hash("A"), 0, ""}});
  EXPECT_FALSE(login.firstStart());
  EXPECT_FALSE(login.logIn("ADMIN", "ORICARE").loggedIn());
  EXPECT_TRUE(login.logIn("ADMIN", "A").loggedIn());
  EXPECT_TRUE(messages.shown.empty());
  // Still a single file: neither the lookup nor the logins created a second one under the usual
  // spelling.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"S.MPG"});
}

TEST_F(LoginTest, ANameTypedWithCedillaOrCommaBelowIsTheSameUser) {
  user_file::write(file(), {{u"ȘTEFĂNESCU Ț"_qs, password::hash("A"), 2, ""}});
  // The two spellings look alike but use different code points: the first has the comma below, as
  // stored, the second the cedilla. Only this pair is treated as equal; leaving the marks out
  // altogether names someone else, as the check after the loop shows.
  for (const QString& typed : {u"ȘTEFĂNESCU Ț"_qs, u"ŞTEFĂNESCU Ţ"_qs})
    EXPECT_TRUE(login.logIn(typed, "A").loggedIn()) << typed.toStdString();
  EXPECT_FALSE(login.logIn(u"STEFANESCU T"_qs, "A").loggedIn());
}

TEST_F(LoginTest, RanksEmptyFieldsAndOldPasswords) {
  // Apart from GOL, each record is tried with its correct password, so a refusal here is due to
  // the rank. VECHI still has a plain password, and its place, index 3, is used below to find it
  // again.
  user_file::write(file(), {{"ADMIN", password::hash("A"), 0, ""},
                            {"GOL", "", 1, ""},
                            {"STRAIN", password::hash("S"), 3, ""},
                            {"VECHI", "PAROLA", 2, "CI 1"},
                            {"DUBLU", password::hash("D"), 1, "primul"},
                            {"DUBLU", password::hash("D"), 2, "al doilea"},
                            {"RANG4", password::hash("R"), 4, ""},
                            {"RANG255", password::hash("R"), 255, ""}});
  EXPECT_FALSE(login.logIn("GOL", "").loggedIn());
  EXPECT_FALSE(login.logIn("STRAIN", "S").loggedIn());
  EXPECT_FALSE(login.logIn("RANG4", "R").loggedIn());  // a byte that is no rank
  EXPECT_FALSE(login.logIn("RANG255", "R").loggedIn());
  // Both records match the name and the password; the rank and the identity must come from the
  // same one, the second.
  LoggedInUser twice = login.logIn("DUBLU", "D");
  EXPECT_EQ(twice.rank, rank::Cashier);  // the last matching record wins
  EXPECT_EQ(twice.identity, "al doilea");

  LoggedInUser old = login.logIn("VECHI", "PAROLA");
  EXPECT_EQ(old.rank, rank::Cashier);
  EXPECT_EQ(old.identity, "CI 1");
  // The successful login replaced the plain text with a hash in the same record, without moving
  // it.
  QString upgraded = user_file::read(file())[3].password;
  EXPECT_NE(upgraded, "PAROLA");
  // The returned user carries the new hash too. A later change of his account compares it with the
  // file, and the old text would be refused there.
  EXPECT_EQ(upgraded, old.password);
  EXPECT_TRUE(login.logIn("VECHI", "PAROLA").loggedIn());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LoginTest, ANewUserLogsInWithHisInitialPasswordAndChangesIt) {
  // There is no user file yet, so this login creates it with ADMIN and the password "A".
  LoggedInUser admin = login.logIn("ADMIN", "A");
  store::Database db(dir.path());
  SettingsFile settings(dir.path());
  settings.write("CASIER1", "SERIA", "XY");
  std::vector<admin::ListedUser> listed = admin::buildUserList(db, settings, file(), admin);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM u").integer("N"),
            0);  // the administrator does not list himself

  admin::UserEntry cashier{"CASIER1", "CASIER", "CI AB 123", "XY", "41"};
  using Field = admin::UserField;
  struct Case {
    admin::UserEntry entry;
    QString password, repeated;
    std::optional<Field> field;  // none: not refused
    const char* text;
  };
  // The name is checked before the password, and one text covers both an empty password and two
  // that differ.
  const Case cases[] = {
      {{"", "CASIER", "", "", "0"}, "P", "P", Field::Name, "Lipseste numele!"},
      {cashier, "", "", Field::Password, "Parola nesetata sau nu este identica in cele doua casute!"},
      {cashier, "P", "Q", Field::Password, "Parola nesetata sau nu este identica in cele doua casute!"},
      {{"ADMIN", "CASIER", "", "", "0"},
       "P",
       "P",
       std::nullopt,
       ""},  // the logged-in user is not in the list
  };
  for (const Case& c : cases) {
    admin::UserProblem p = admin::userProblem(db, c.entry, true, c.password, c.repeated);
    EXPECT_EQ(p ? std::optional(p.where) : std::nullopt, c.field) << c.text;
    EXPECT_EQ(p.text, c.text);
  }
  admin::addUser(db, cashier, "INITIALA");
  // The same entry passed the name check before it was added: duplicates are looked for in table
  // `u`, not in the user file.
  EXPECT_EQ(admin::userProblem(db, cashier, true, "P", "P").text, "Acest nume mai exista!");
  // ROL1 is added, changed and deleted before the save, so it must leave no trace in the user
  // file.
  admin::addUser(db, {"ROL1", "OPERATOR DE ROL", "", "", "1"}, "R");
  admin::updateUser(db, {"ROL1", "CASIER", "CI 9", "ZZ", "7"});
  admin::deleteUser(db, "ROL1");
  admin::writeUserFile(db, settings, file(), admin, listed);

  std::vector<UserRecord> users = user_file::read(file());
  // ADMIN is kept although table `u` never listed him; the save takes him from the file and puts
  // him first.
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].name, "ADMIN");
  EXPECT_EQ(users[1].name, "CASIER1");
  EXPECT_EQ(users[1].rank, rank::Cashier);
  // The series and the next receipt number go to the settings, in a section named after the user,
  // not to the user file. Section names are found whatever their case.
  EXPECT_EQ(settings.read("CASIER1", "CHIT"), "41");
  EXPECT_EQ(settings.read("casier1", "SERIA"), "XY");

  LoggedInUser me = login.logIn("CASIER1", "INITIALA");
  ASSERT_EQ(me.rank, rank::Cashier);
  EXPECT_EQ(me.identity, "CI AB 123");
  EXPECT_TRUE(admin::changeOwnAccount(file(), me, "NOUA", "CI AB 999"));
  // The new password works from the next login on, and the old one stops at once.
  EXPECT_FALSE(login.logIn("CASIER1", "INITIALA").loggedIn());
  EXPECT_EQ(login.logIn("CASIER1", "NOUA").identity, "CI AB 999");

  // The administrator changes his own password, then saves his window: the new one stays.
  EXPECT_TRUE(admin::changeOwnAccount(file(), admin, "A2", ""));
  listed = admin::buildUserList(db, settings, file(), admin);
  // The rebuilt list takes the receipt number back from the settings; the cashier is now its one
  // row.
  EXPECT_EQ(db.query("SELECT NR FROM u").text("NR"), "41");
  admin::writeUserFile(db, settings, file(), admin, listed);
  EXPECT_TRUE(login.logIn("ADMIN", "A2").loggedIn());
  EXPECT_TRUE(login.logIn("CASIER1", "NOUA").loggedIn());

  LoggedInUser stale = me;
  // The change is accepted only if the password text the user carries is still the one in the
  // file, so a session that has fallen behind cannot overwrite a newer record.
  stale.password = "altceva";
  EXPECT_FALSE(admin::changeOwnAccount(file(), stale, "X", ""));
}

// While the administrator window is open the cashiers go on: a save that wrote back what it read
// would hand out again the receipt numbers issued meanwhile and undo a changed password.
TEST_F(LoginTest, SavingTheUsersWritesWhatTheAdministratorChangedAndKeepsTheRestAsItIsNow) {
  LoggedInUser admin = login.logIn("ADMIN", "A");
  // Writes the whole file anew, so the administrator's hash from his login is put back for his
  // record to stay valid.
  user_file::write(file(), {{"ADMIN", admin.password, 0, ""},
                            {"CASIER1", password::hash("C1"), 2, "CI 1"},
                            {"CASIER2", password::hash("C2"), 2, "CI 2"}});
  SettingsFile settings(dir.path());
  for (const char* name : {"CASIER1", "CASIER2"}) {
    settings.write(name, "SERIA", "AB");
    settings.write(name, "CHIT", "41");
  }
  store::Database db(dir.path());
  // From here on `listed` is the state the administrator saw: both cashiers with series AB and
  // number 41.
  std::vector<admin::ListedUser> listed = admin::buildUserList(db, settings, file(), admin);

  // Meanwhile: each cashier issues receipts, the first changes his password, a user is added.
  for (const char* name : {"CASIER1", "CASIER2"})
    for (int i = 0; i < 3; ++i) settings.nextNumber(name, "CHIT");
  LoggedInUser cashier = login.logIn("CASIER1", "C1");
  ASSERT_TRUE(admin::changeOwnAccount(file(), cashier, "NOUA", "CI 9"));
  std::vector<UserRecord> now = user_file::read(file());
  // ROL2 is in the file but not in `listed`. The save must take him as added by someone else, not
  // as deleted by the administrator.
  now.push_back({"ROL2", password::hash("R"), 1, ""});
  user_file::write(file(), now);

  // The administrator changes the second cashier's series and rank, and adds a user.
  admin::updateUser(db, {"CASIER2", "OPERATOR DE ROL", "CI 2", "XY", "41"});
  admin::addUser(db, {"CASIER3", "CASIER", "", "ZZ", "7"}, "C3");
  admin::writeUserFile(db, settings, file(), admin, listed);

  EXPECT_EQ(settings.read("CASIER1", "CHIT"), "44");
  EXPECT_EQ(settings.read("CASIER2", "CHIT"), "44");
  EXPECT_EQ(settings.read("CASIER2", "SERIA"), "XY");
  EXPECT_EQ(settings.read("CASIER3", "CHIT"), "7");
  EXPECT_EQ(settings.read("CASIER3", "SERIA"), "ZZ");
  LoggedInUser first = login.logIn("CASIER1", "NOUA");
  EXPECT_EQ(first.rank, rank::Cashier);
  EXPECT_EQ(first.identity, "CI 9");
  // The new rank is saved while the password stays: the entry holds no password, so the save keeps
  // the one in the file.
  EXPECT_EQ(login.logIn("CASIER2", "C2").rank, rank::RollClerk);
  EXPECT_TRUE(login.logIn("CASIER3", "C3").loggedIn());
  EXPECT_TRUE(login.logIn("ROL2", "R").loggedIn());
}

}  // namespace
}  // namespace ardeva
