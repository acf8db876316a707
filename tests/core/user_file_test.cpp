/*
 * Writes lists of users to a file and reads them back, checking the exact bytes, since the layout
 * is fixed. A missing file reads as no users, while one that is there but unreadable must throw an
 * error naming its path. A refused write leaves the earlier file as it was.
 */
#include "core/user_file.h"
#include "base/error.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace ardeva {
namespace {

TEST(UserFile, RecordsOfAHundredBytesWithLengthPrefixedTexts) {
  QTemporaryDir dir;
  QString path = QDir(dir.path()).filePath(user_file::kFileName);
  std::vector<UserRecord> users = {
      {"ADMIN", "hash+salt/in32characters_______A", 0, ""},
      {QString::fromUtf8("ȘTEFAN"), "x", 2, QString::fromUtf8("CI RX 123456, Pitești")}};
  user_file::write(path, users);
  QByteArray bytes = test::readFile(path);
  ASSERT_EQ(bytes.size(), 200);
  EXPECT_EQ(bytes.left(6), QByteArray("\x05"
                                      "ADMIN"));
  // The name takes 33 bytes, its length and 32 characters, so the hash's length stands at 33 and
  // the rank at 66. The second record repeats this from 100, with its rank at 166.
  EXPECT_EQ(quint8(bytes[33]), 32);
  EXPECT_EQ(quint8(bytes[66]), 0);
  // The letter Ș is one byte in the file, AA of Windows-1250, so the length is 6; reading gives
  // the same letter back.
  EXPECT_EQ(bytes.mid(100, 7), QByteArray("\x06\xAATEFAN"));
  EXPECT_EQ(quint8(bytes[166]), 2);
  EXPECT_EQ(user_file::read(path), users);

  test::writeFile(path, bytes + QByteArray(50, 'x'));  // a torn last record is not a user
  EXPECT_EQ(user_file::read(path).size(), 2u);
  EXPECT_TRUE(user_file::read(path + "-lipsa").empty());
  // A name of 33 characters does not fit the 32 of its field and is refused, not cut.
  EXPECT_THROW(user_file::write(path, {{QString(33, u'A'), "", 1, ""}}), Error);
  EXPECT_EQ(user_file::read(path).size(), 2u);
}

// Read as no users, the file would be taken for a first start and written anew with one.
TEST(UserFile, OneThatIsThereButCannotBeReadIsAnError) {
  const struct {
    const char* what;
    std::function<bool(const QString&)> make;
  } cases[] = {
      {"a read error", [](const QString& path) { return QFile::link("/proc/self/mem", path); }},
      {"a folder in its place", [](const QString& path) { return QDir().mkdir(path); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    QString path = QDir(dir.path()).filePath(user_file::kFileName);
    ASSERT_TRUE(c.make(path));
    QString error = test::errorOf([&] { user_file::read(path); });
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
  }
}

}  // namespace
}  // namespace ardeva
