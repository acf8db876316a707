#include "admin/users.h"
#include "core/login.h"
#include "core/password.h"
#include "core/settings_file.h"
#include "core/store/database.h"
#include "core/user_file.h"
#include "support/scripted.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ardeva {
namespace {

TEST(Password, IsKeptAsASaltedHashThatOnlyThePasswordMatches) {
  QString stored = password::hash("PAROLA");
  EXPECT_EQ(stored.size(), 32);
  EXPECT_NE(stored, password::hash("PAROLA"));  // salted
  bool legacy = true;
  EXPECT_TRUE(password::matches(stored, "PAROLA", &legacy));
  EXPECT_FALSE(legacy);
  EXPECT_FALSE(password::matches(stored, "parola"));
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
  Login login{file(), messages};
};

TEST_F(LoginTest, AFirstStartCreatesTheAdministratorWithThePasswordTyped) {
  EXPECT_TRUE(login.firstStart());
  LoggedInUser user = login.logIn("ION", "ALEASA");
  EXPECT_EQ(user.name, "ADMIN");
  EXPECT_EQ(user.rank, rank::Administrator);
  EXPECT_EQ(messages.titles(), QStringList{"PRIMA PORNIRE"});
  EXPECT_FALSE(login.firstStart());
  std::vector<UserRecord> users = user_file::read(file());
  ASSERT_EQ(users.size(), 1u);
  EXPECT_NE(users[0].password, "ALEASA");
  EXPECT_TRUE(login.logIn("ADMIN", "ALEASA").loggedIn());
  EXPECT_FALSE(login.logIn("ADMIN", "ALTA").loggedIn());  // silently: no message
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
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"S.MPG"});
}

TEST_F(LoginTest, RanksEmptyFieldsAndOldPasswords) {
  user_file::write(file(), {{"ADMIN", password::hash("A"), 0, ""},
                            {"GOL", "", 1, ""},
                            {"STRAIN", password::hash("S"), 3, ""},
                            {"VECHI", "PAROLA", 2, "CI 1"},
                            {"DUBLU", password::hash("D"), 1, "primul"},
                            {"DUBLU", password::hash("D"), 2, "al doilea"}});
  EXPECT_FALSE(login.logIn("GOL", "").loggedIn());
  EXPECT_FALSE(login.logIn("STRAIN", "S").loggedIn());
  LoggedInUser twice = login.logIn("DUBLU", "D");
  EXPECT_EQ(twice.rank, rank::Cashier);  // the last matching record wins
  EXPECT_EQ(twice.identity, "al doilea");

  LoggedInUser old = login.logIn("VECHI", "PAROLA");
  EXPECT_EQ(old.rank, rank::Cashier);
  EXPECT_EQ(old.identity, "CI 1");
  QString upgraded = user_file::read(file())[3].password;
  EXPECT_NE(upgraded, "PAROLA");
  EXPECT_EQ(upgraded, old.password);
  EXPECT_TRUE(login.logIn("VECHI", "PAROLA").loggedIn());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LoginTest, ANewUserLogsInWithHisInitialPasswordAndChangesIt) {
  LoggedInUser admin = login.logIn("ADMIN", "A");
  store::Database db(dir.path());
  SettingsFile settings(dir.path());
  settings.write("CASIER1", "SERIA", "XY");
  admin::buildUserList(db, settings, file(), admin);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM u").integer("N"), 0);  // the administrator does not list himself

  admin::UserEntry cashier{"CASIER1", "CASIER", "CI AB 123", "XY", "41"};
  using Field = admin::UserProblem::Field;
  struct Case {
    admin::UserEntry entry;
    QString password, repeated;
    Field field;
    const char* text;
  };
  const Case cases[] = {
      {{"", "CASIER", "", "", "0"}, "P", "P", Field::Name, "Lipseste numele!"},
      {cashier, "", "", Field::Password, "Parola nesetata sau nu este identica in cele doua casute!"},
      {cashier, "P", "Q", Field::Password, "Parola nesetata sau nu este identica in cele doua casute!"},
      {{"ADMIN", "CASIER", "", "", "0"}, "P", "P", Field::None, ""},  // the logged-in user is not in the list
  };
  for (const Case& c : cases) {
    admin::UserProblem p = admin::userProblem(db, c.entry, true, c.password, c.repeated);
    EXPECT_EQ(p.field, c.field) << c.text;
    EXPECT_EQ(p.text, c.text);
  }
  admin::addUser(db, cashier, "INITIALA");
  EXPECT_EQ(admin::userProblem(db, cashier, true, "P", "P").text, "Acest nume mai exista!");
  admin::addUser(db, {"ROL1", "OPERATOR DE ROL", "", "", "1"}, "R");
  admin::updateUser(db, {"ROL1", "CASIER", "CI 9", "ZZ", "7"});
  admin::deleteUser(db, "ROL1");
  admin::writeUserFile(db, settings, file(), admin);

  std::vector<UserRecord> users = user_file::read(file());
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].name, "ADMIN");
  EXPECT_EQ(users[1].name, "CASIER1");
  EXPECT_EQ(users[1].rank, rank::Cashier);
  EXPECT_EQ(settings.read("CASIER1", "CHIT"), "41");
  EXPECT_EQ(settings.read("casier1", "SERIA"), "XY");

  LoggedInUser me = login.logIn("CASIER1", "INITIALA");
  ASSERT_EQ(me.rank, rank::Cashier);
  EXPECT_EQ(me.identity, "CI AB 123");
  EXPECT_TRUE(admin::changeOwnAccount(file(), me, "NOUA", "CI AB 999"));
  EXPECT_FALSE(login.logIn("CASIER1", "INITIALA").loggedIn());
  EXPECT_EQ(login.logIn("CASIER1", "NOUA").identity, "CI AB 999");

  // The administrator changes his own password, then saves his window: the new one stays.
  EXPECT_TRUE(admin::changeOwnAccount(file(), admin, "A2", ""));
  admin::buildUserList(db, settings, file(), admin);
  EXPECT_EQ(db.query("SELECT NR FROM u").text("NR"), "41");
  admin::writeUserFile(db, settings, file(), admin);
  EXPECT_TRUE(login.logIn("ADMIN", "A2").loggedIn());
  EXPECT_TRUE(login.logIn("CASIER1", "NOUA").loggedIn());

  LoggedInUser stale = me;
  stale.password = "altceva";
  EXPECT_FALSE(admin::changeOwnAccount(file(), stale, "X", ""));
}

}  // namespace
}  // namespace ardeva
