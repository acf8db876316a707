// Backups of the data directory and their restore, on real files.

#include "admin/backup.h"
#include "admin/archive.h"
#include "core/messages.h"
#include "platform/file.h"
#include "store/database.h"
#include "store/directory_lock.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <zlib.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <random>

namespace ardeva::admin {
namespace {

// Gives the four bytes of a number, the lowest first: 3 becomes 03 00 00 00. The cast to quint32
// keeps a negative number's sign out of the shifts.
QByteArray le32(qint32 v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = char((quint32(v) >> (8 * i)) & 0xFF);
  return b;
}

// An archive written by hand: entries of (name, declared size, bytes compressed).
QByteArray handmade(const std::vector<std::tuple<QByteArray, qint32, QByteArray>>& entries) {
  // The count comes first, then for each entry the length of its name, the name, the declared size
  // and a zlib stream. The compressed length is not stored: a reader finds the next entry where
  // the stream ends.
  QByteArray a = le32(qint32(entries.size()));
  for (const auto& [name, size, bytes] : entries) {
    // compressBound gives the largest size the result can have. length goes into compress2 as the
    // room available and comes out as the bytes used, which is where the buffer is cut below.
    QByteArray compressed(int(compressBound(uLong(bytes.size()))), '\0');
    uLongf length = uLongf(compressed.size());
    compress2(reinterpret_cast<Bytef*>(compressed.data()), &length,
              reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()), 9);
    // The declared size is written as given and not taken from the bytes, so that a test can make
    // an entry lie about it.
    a += le32(qint32(name.size())) + name + le32(size) + compressed.left(int(length));
  }
  return a;
}

// Gives each test its own temporary folders: data is what gets backed up, archives holds the
// copies, and restores go into other or into the Data folder under root. The helpers list what a
// folder holds afterwards, leaving out the store's lock file, so that a test can compare the whole
// content and notice anything left behind.
class BackupTest : public ::testing::Test {
 protected:
  BackupTest() { QDir(root.path()).mkdir("Data"); }
  QString in(const QTemporaryDir& d, const QString& f) const { return QDir(d.path()).filePath(f); }
  // The data of a folder: the table store's lock file, in every directory a backup or a restore
  // has held, is none.
  static QStringList withoutLockFile(QStringList names) {
    names.removeAll(store::DirectoryLock::kFileName);
    return names;
  }
  QStringList listing(const QString& dir) const {
    return withoutLockFile(QDir(dir).entryList(QDir::Files, QDir::Name));
  }
  QStringList listing(const QTemporaryDir& d) const { return listing(d.path()); }
  // Everything a folder holds, links that lead nowhere too.
  QStringList everything(const QString& dir) const {
    // Hidden brings in names that start with a dot and System the broken links, both of which a
    // plain file listing would miss. A temporary file or folder left by a restore therefore shows
    // up here.
    return withoutLockFile(QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name));
  }

  // A data directory alone in its parent folder, where a restore works: what it leaves there shows.
  QString target() const { return QDir(root.path()).filePath("Data"); }
  QString inTarget(const QString& f) const { return QDir(target()).filePath(f); }
  // The message of the error a restore into the target ends in; a failure when it restores instead,
  // or leaves the directory incomplete.
  // The restore may remove any table the archive lacks: what is refused here is refused for another
  // reason.
  QString refusal(const QString& archive, const std::function<void()>& beforeEmptying = {}) {
    // The restore is expected to throw. ADD_FAILURE records a failure without leaving the
    // function, so a restore that returns fails the test and goes on to the empty text at the end.
    try {
      if (restore(archive, target(), progress, beforeEmptying, anyTable) == RestoreResult::Declined)
        ADD_FAILURE() << "declined";
      else
        ADD_FAILURE() << "restored";
    } catch (const RestoreIncomplete& e) {
      // This handler stands before the one for Error, so that a directory left incomplete counts
      // as a failure and not as a refusal.
      ADD_FAILURE() << "left incomplete: " << e.message().toStdString();
    } catch (const Error& e) {
      return e.message();
    }
    return {};
  }

  QTemporaryDir data, other, archives, root;
  SilentProgress progress;
  // Lets a restore remove every table it names, which are kept for the test to see.
  QStringList told;
  // Agrees to every removal and notes the names in told, which keeps growing over all the restores
  // of one test. An empty told means the question was not put through this consent.
  RemovalConsent anyTable = [this](const QStringList& tables) {
    told << tables;
    return true;
  };
};

TEST_F(BackupTest, ABackupRestoredElsewhereGivesIdenticalFiles) {
  QByteArray big;
  // The counter is 64 bits wide because the product outgrows an int: 299999 * 7919 is 2375692081.
  // The remainders run from 0 to 10006, which gives about 1.5 MB of text that varies yet
  // compresses.
  for (qint64 i = 0; i < 300000; ++i)
    big += QByteArray::number(i * 7919 % 10007) + ',';  // several buffers long
  const std::pair<QString, QByteArray> files[] = {{"Gospodar.dbf", big},
                                                  {"Ardeva.ini", "[SERVER]\r\nIDGOS=12\r\n"},
                                                  {QString::fromUtf8("Notă pădure.txt"), "ăâî"},
                                                  {"gol.dbf", ""}};
  for (const auto& [name, bytes] : files) test::writeFile(in(data, name), bytes);
  QDir(data.path()).mkdir("subdir");
  test::writeFile(in(other, "vechi.dbf"), "de sters");
  QString archive = in(archives, "copie.a09");

  EXPECT_EQ(backUp(data.path(), archive, progress).result, BackupResult::Saved);
  QByteArray bytes = test::readFile(archive);
  // The offsets follow the layout: the count in bytes 0 to 3, the name's length in 4 to 7, its 15
  // bytes in 8 to 22, the declared size in 23 to 26, and the stream from 27 on. Ardeva.ini comes
  // first because the entries are in the order of their names.
  EXPECT_EQ(bytes.left(4), le32(3));  // the empty file and the folder are not saved
  EXPECT_EQ(bytes.mid(4, 4), le32(15));
  EXPECT_EQ(bytes.mid(8, 15), QByteArray("Data\\Ardeva.ini"));
  EXPECT_EQ(quint8(bytes[27]), 0x78);  // a zlib stream at best compression
  EXPECT_EQ(quint8(bytes[28]), 0xDA);

  // vechi.dbf is a table the archive lacks, so the restore needs the consent passed here; without
  // one it would be declined.
  restore(archive, other.path(), progress, {}, anyTable);
  EXPECT_EQ(told, QStringList{"vechi.dbf"});
  EXPECT_EQ(listing(other),
            QStringList({"Ardeva.ini", "Gospodar.dbf", QString::fromUtf8("Notă pădure.txt")}));
  for (const auto& [name, content] : files) {
    // gol.dbf is empty and was not saved, so there is nothing to compare it with.
    if (!content.isEmpty()) {
      EXPECT_EQ(test::readFile(in(other, name)), content) << name.toStdString();
    }
  }
}

TEST_F(BackupTest, ABackupDoesNotFollowLinksAndNamesThem) {
  test::writeFile(in(other, "Pag1.dbf"), "din afara");
  QDir(other.path()).mkdir("folder");
  test::writeFile(in(other, "folder/Pag2.dbf"), "din afara");
  // One link to a file, one to a folder and one that leads nowhere. The folder holds nothing else,
  // so a backup that followed the first two would find tables to save instead of reporting
  // NothingToSave.
  ASSERT_TRUE(QFile::link(in(other, "Pag1.dbf"), in(data, "Pag1.dbf")));
  ASSERT_TRUE(QFile::link(in(other, "folder"), in(data, "folder")));
  ASSERT_TRUE(QFile::link(in(other, "nu-exista"), in(data, "rupta.dbf")));
  QString archive = in(archives, "copie.a09");
  BackupOutcome outcome = backUp(data.path(), archive, progress);
  EXPECT_EQ(outcome.result, BackupResult::NothingToSave);
  EXPECT_EQ(outcome.linksLeftOut, QStringList({"Pag1.dbf", "folder", "rupta.dbf"}));
  EXPECT_EQ(linksLeftOutWarning(outcome.linksLeftOut),
            "Legaturile simbolice din directorul de date nu au fost salvate, ele duc in afara lui: Pag1.dbf, "
            "folder, "
            "rupta.dbf.");

  // With one real file beside them the backup goes through, and the outcome still names the three
  // links.
  test::writeFile(in(data, "Gospodar.dbf"), "gospodarii");
  outcome = backUp(data.path(), archive, progress);
  EXPECT_EQ(outcome.result, BackupResult::Saved);
  EXPECT_EQ(outcome.linksLeftOut.size(), 3);
  // No consent is passed: the target is empty, so no table would be removed and no question
  // arises.
  restore(archive, target(), progress);
  EXPECT_EQ(everything(target()), QStringList{"Gospodar.dbf"});
  EXPECT_TRUE(linksLeftOutWarning({}).isEmpty());
}

TEST_F(BackupTest, ABackupThatCouldNotBeRestoredIsNotMade) {
  // Each case has at least one ordinary name, which shows that a single bad one stops the whole
  // backup. The third needs a file system that tells letter case apart, or its two files would be
  // one.
  const struct {
    QStringList files;
    const char* message;
  } cases[] = {
      {{"Gospodar.dbf", "a?b.dbf"},
       "Fisierul \"a?b.dbf\" din directorul de date nu poate fi salvat: numele are"},
      {{"Gospodar.dbf", "nul.txt"}, "dispozitiv Windows"},
      {{"GOSPODAR.DBF", "Gospodar.dbf"},
       "Fisierele \"GOSPODAR.DBF\" si \"Gospodar.dbf\" din directorul de date"},
      // No byte for it in the archive's code page.
      {{"Gospodar.dbf", QString::fromUtf8("Ж.txt")},
       "Fisierul \"Ж.txt\" din directorul de date nu poate fi salvat: numele are caracterul \"Ж\", care nu "
       "poate fi "
       "scris in arhiva. Redenumiti-l sau stergeti-l."},
  };
  QString archive = in(archives, "copie.a09");
  // Known bytes stand where the archive would go, so that a touched or replaced copy can be told
  // from the old one.
  test::writeFile(archive, "copia de ieri");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // A new folder for each case, so the odd names of an earlier one cannot cause the error
    // expected here.
    QTemporaryDir odd;
    for (const QString& f : c.files) test::writeFile(in(odd, f), "x");
    QString error = test::errorOf([&] { backUp(odd.path(), archive, progress); });
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    EXPECT_EQ(test::readFile(archive), "copia de ieri");  // the earlier copy stays as it was
    EXPECT_EQ(listing(archives), QStringList{"copie.a09"});
  }
}

// The archive's path is checked before anything is written: a table, a file of the store, or
// what is not a plain file stays as it was (see output_path for every case).
TEST_F(BackupTest, ABackupIsNeverWrittenOverATableOrAFileOfTheStore) {
  test::writeFile(in(data, "Gospodar.dbf"), "gospodarii");
  test::writeFile(in(data, "Ardeva.ini"), "[SERVER]");
  test::writeFile(in(data, "s.mpg"), "utilizatori");
  // Writing through this link would overwrite the table it leads to, although the path itself lies
  // outside the data directory.
  ASSERT_TRUE(QFile::link(in(data, "Gospodar.dbf"), in(archives, "legatura.a09")));
  QDir(archives.path()).mkdir("dosar.a09");
  // The names in other letter case, and Ardeva.lck which this test does not create, show that the
  // refusal goes by the name and does not wait for such a file to exist.
  const struct {
    QString path;
    const char* why;
  } cases[] = {
      {in(data, "Gospodar.dbf"), "este o tabela a bazei de date"},
      {in(data, "GOSPODAR.DBF"), "este o tabela a bazei de date"},
      {in(data, "Ardeva.ini"), "este un fisier al bazei de date"},
      {in(data, "S.MPG"), "este un fisier al bazei de date"},
      {in(data, "Ardeva.lck"), "este un fisier al bazei de date"},
      {in(archives, "legatura.a09"), "este o legatura simbolica"},
      {in(archives, "dosar.a09"), "este un director"},
  };
  // The snapshot holds the tables alone, which is why Ardeva.ini and s.mpg are compared on their
  // own after the loop.
  const QMap<QString, QByteArray> before = test::tableFiles(data.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QString error = test::errorOf([&] { backUp(data.path(), c.path, progress); });
    EXPECT_EQ(error, QStringLiteral("Fisierul %1 nu poate fi scris: %2.").arg(c.path, c.why));
  }
  EXPECT_EQ(test::tableFiles(data.path()), before);
  EXPECT_EQ(test::readFile(in(data, "Ardeva.ini")), "[SERVER]");
  EXPECT_EQ(test::readFile(in(data, "s.mpg")), "utilizatori");
  // Had the backup replaced the link by a file of its own, the table would be intact but the link
  // gone.
  EXPECT_TRUE(QFileInfo(in(archives, "legatura.a09")).isSymLink());
}

// A backup is written beside the copy it replaces and takes its place once whole.
TEST_F(BackupTest, ABackupThatFailsMidwayLeavesTheEarlierCopyAsItWas) {
  test::writeFile(in(data, "Gospodar.dbf"), "gospodarii");
  QString archive = in(archives, "copie.a09");
  test::writeFile(archive, "copia de ieri");
  // The hook refuses writes to paths containing .a09.tmp, the file built beside the final name,
  // and lets the others through. The backup therefore fails after it has begun and before the old
  // copy is replaced.
  platform::setWriteHook([](const QString& path) { return !path.contains(".a09.tmp"); });  // the disk is full
  QString error = test::errorOf([&] { backUp(data.path(), archive, progress); });
  EXPECT_TRUE(error.contains("nu poate fi scrisa")) << error.toStdString();
  // The hook outlives the call it was set for, so it has to be taken away before the second
  // backup, which must succeed on the same path.
  platform::setWriteHook(nullptr);
  EXPECT_EQ(test::readFile(archive), "copia de ieri");
  EXPECT_EQ(listing(archives), QStringList{"copie.a09"});  // nothing half written left beside it

  backUp(data.path(), archive, progress);
  EXPECT_EQ(listing(archives), QStringList{"copie.a09"});
  restore(archive, other.path(), progress);
  EXPECT_EQ(test::readFile(in(other, "Gospodar.dbf")), "gospodarii");
}

TEST_F(BackupTest, NothingToSaveWritesNoArchiveAndAnArchiveWithoutTablesIsRefused) {
  // An empty file is not saved, so a folder with nothing else in it counts as having nothing to
  // save, even though the file is named as a table.
  test::writeFile(in(data, "gol.dbf"), "");
  QString archive = in(archives, "nimic.a09");
  EXPECT_EQ(backUp(data.path(), archive, progress).result, BackupResult::NothingToSave);
  EXPECT_FALSE(QFile::exists(archive));

  test::writeFile(inTarget("Gospodar.dbf"), "x");
  test::writeFile(inTarget("Ardeva.ini"), "[SERVER]");
  // Three ways to have no table: no entries at all, entries whose names do not end as a table's,
  // and entries a restore skips. Accepting one of them would empty the directory of its tables and
  // bring none back.
  for (const QByteArray& tableless :
       {le32(0), handmade({{"Data\\Ardeva.ini", 3, "ini"}, {"Data\\Gospodar.dbf.bak", 1, "x"}}),
        handmade(
            {{"Data\\Ardeva.jrn", 1, "x"}, {"Data\\copie.A09", 1, "x"}})}) {  // entries a restore leaves out
    test::writeFile(archive, tableless);
    EXPECT_TRUE(refusal(archive).contains("nu contine nicio tabela")) << tableless.toHex().toStdString();
    EXPECT_EQ(everything(target()), QStringList({"Ardeva.ini", "Gospodar.dbf"}));
    EXPECT_EQ(everything(root.path()), QStringList{"Data"});
  }
  // The refusal comes before the question, so nobody is asked to agree to a restore that cannot go
  // ahead.
  EXPECT_TRUE(told.isEmpty());
}

// The tables of the directory that the archive does not bring back are named, and go only when
// the answer says so.
TEST_F(BackupTest, ARestoreAsksBeforeRemovingTheTablesTheArchiveLacks) {
  // PAG2.DBF differs from the archive's Pag2.dbf in letter case alone and counts as brought back.
  // Of these files just Pag1.dbf is a table the archive lacks; the ini and the text file are not
  // named in the question.
  for (const char* f : {"Gospodar.dbf", "Pag1.dbf", "PAG2.DBF", "Ardeva.ini", "nota.txt"})
    test::writeFile(inTarget(f), "azi");
  QDir(target()).mkdir("Pag3.dbf");  // a folder stays
  QString archive = in(archives, "copie.a09");
  test::writeFile(archive, handmade({{"Data\\GOSPODAR.DBF", 4, "ieri"}, {"Data\\Pag2.dbf", 4, "ieri"}}));
  // The refusal runs first: it has to leave every file in place, or the second pass would not ask
  // about Pag1.dbf again.
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    QStringList asked;
    int released = 0;
    RestoreResult result = restore(
        archive, target(), progress, [&] { ++released; },
        [&](const QStringList& tables) {
          asked = tables;
          return yes;
        });
    EXPECT_EQ(asked, QStringList{"Pag1.dbf"});
    EXPECT_EQ(result, yes ? RestoreResult::Restored : RestoreResult::Declined);
    // beforeEmptying runs after the question and after a yes, so a declined restore does not make
    // the caller let go of its tables.
    EXPECT_EQ(released, yes ? 1 : 0);
    EXPECT_EQ(everything(root.path()), QStringList{"Data"});
  }
  // The restored files bear the archive's spelling, so Gospodar.dbf has become GOSPODAR.DBF.
  // Ardeva.ini and nota.txt, which the archive lacks, are gone, while the folder Pag3.dbf is kept
  // despite its name.
  EXPECT_EQ(everything(target()), QStringList({"GOSPODAR.DBF", "Pag2.dbf", "Pag3.dbf"}));
  EXPECT_EQ(tablesRemovedWarning({"Pag1.dbf", "Pag4.dbf"}),
            "Arhiva nu contine tabelele Pag1.dbf, Pag4.dbf din directorul de date: restaurarea le sterge.");

  // Without anyone to ask, nothing is removed.
  test::writeFile(inTarget("Pag1.dbf"), "azi");
  // With no consent passed the answer counts as no, so a caller that forgets it gets Declined and
  // not a loss of tables.
  EXPECT_EQ(restore(archive, target(), progress), RestoreResult::Declined);
  EXPECT_EQ(test::readFile(inTarget("Pag1.dbf")), "azi");
}

TEST_F(BackupTest, ATableThatAppearsAfterTheQuestionStopsTheRestore) {
  test::writeFile(inTarget("Gospodar.dbf"), "azi");
  test::writeFile(inTarget("Pag1.dbf"), "azi");
  QString archive = in(archives, "copie.a09");
  test::writeFile(archive, handmade({{"Data\\Gospodar.dbf", 4, "ieri"}}));
  QString error = test::errorOf([&] {
    // The yes covers the tables named, here Pag1.dbf. Pag9.dbf is made while the question is open,
    // so the restore has to look at the directory again after the answer to notice it.
    restore(archive, target(), progress, {}, [&](const QStringList&) {
      test::writeFile(inTarget("Pag9.dbf"), "facuta acum");  // as another workstation would, meanwhile
      return true;
    });
  });
  EXPECT_TRUE(error.contains("Tabela Pag9.dbf a aparut")) << error.toStdString();
  EXPECT_EQ(everything(target()), QStringList({"Gospodar.dbf", "Pag1.dbf", "Pag9.dbf"}));
  EXPECT_EQ(test::readFile(inTarget("Gospodar.dbf")), "azi");
  EXPECT_EQ(everything(root.path()), QStringList{"Data"});
}

TEST_F(BackupTest, ADamagedOrHostileArchiveIsRefusedBeforeAnythingChanges) {
  // The sound archive that the damaged cases are cut or altered from; its second entry ends the
  // file, so changes at the end strike B.dbf.
  QByteArray good = handmade({{"Data\\A.dbf", 5, "12345"}, {"Data\\B.dbf", 3, "abc"}});
  struct Case {
    const char* what;
    QByteArray archive;
    const char* message;
  };
  // The size is tried both ways: 5 bytes come out where 9 are declared, and more come out than the
  // 2 declared. The NUL case passes its length, 11, because a plain literal would end at the NUL.
  // The limit of 255 bytes holds for the name as UTF-8 too: 128 times the byte E3 becomes 128
  // letters of two bytes each, 256 in all.
  const Case cases[] = {
      {"truncated", good.left(good.size() - 6), "deteriorata sau incompleta"},
      {"declared size too large", handmade({{"Data\\A.dbf", 9, "12345"}}), "are 5 octeti, nu 9"},
      {"declared size too small", handmade({{"Data\\A.dbf", 2, "12345"}}), "nu 2 cat declara"},
      {"corrupt stream",
       [&] {
         // From the start of the name, 5 bytes of name and 4 of size lead to the stream; 15 lands
         // on its seventh byte, past the two-byte zlib header and inside the compressed data.
         QByteArray b = good;
         b[good.indexOf("A.dbf") + 15] ^= 0x55;
         return b;
       }(),
       "Arhiva"},
      // All of the last file has come out when its check sum shows the damage.
      {"last check sum",
       [&] {
         // A zlib stream ends with a check sum of four bytes, so changing the very last byte
         // leaves the data of B.dbf readable and the sum wrong.
         QByteArray b = good;
         b[good.size() - 1] ^= 0x01;
         return b;
       }(),
       "intrarea Data\\B.dbf este deteriorata"},
      {"parent folder", handmade({{"Data\\..\\A.dbf", 1, "x"}}), "nu este un fisier al bazei de date"},
      {"subfolder", handmade({{"Data\\sub\\A.dbf", 1, "x"}}), "nu este un fisier al bazei de date"},
      {"absolute", handmade({{"/etc/A.dbf", 1, "x"}}), "nu este un fisier al bazei de date"},
      {"drive", handmade({{"C:\\A.dbf", 1, "x"}}), "nu este un fisier al bazei de date"},
      {"bare dots", handmade({{"Data\\..", 1, "x"}}), "nu este un fisier al bazei de date"},
      {"empty name", handmade({{"Data\\", 1, "x"}}), "nu este un fisier al bazei de date"},
      {"NUL byte", handmade({{"Data\\A.dbf", 1, "x"}, {QByteArray("Data\\B\0.dbf", 11), 1, "x"}}),
       "\"Data\\B<00>.dbf\", al carei nume nu poate fi dat unui fisier: numele are un caracter de control."},
      {"control character", handmade({{"Data\\B\x1F.dbf", 1, "x"}}), "caracter de control"},
      {"character Windows refuses", handmade({{"Data\\A?.dbf", 1, "x"}}), "caracterul \"?\""},
      {"final dot", handmade({{"Data\\A.dbf.", 1, "x"}}), "se termina cu punct sau spatiu"},
      {"final space", handmade({{"Data\\A.dbf ", 1, "x"}}), "se termina cu punct sau spatiu"},
      {"device name", handmade({{"Data\\nul.dbf", 1, "x"}}), "dispozitiv Windows"},
      {"numbered device", handmade({{"Data\\COM1", 1, "x"}}), "dispozitiv Windows"},
      {"256 bytes", handmade({{"Data\\" + QByteArray(256, 'a'), 1, "x"}}), "mai mult de 255 de octeti"},
      {"256 bytes in UTF-8", handmade({{"Data\\" + QByteArray(128, '\xE3'), 1, "x"}}),
       "mai mult de 255 de octeti"},
      {"twice", handmade({{"Data\\A.dbf", 1, "x"}, {"Data\\A.dbf", 1, "y"}}), "acelasi fisier"},
      {"letter case", handmade({{"Data\\A.dbf", 1, "x"}, {"data\\a.DBF", 1, "y"}}),
       "intrarile \"Data\\A.dbf\" si \"data\\a.DBF\", care pe Windows ar fi acelasi fisier"},
      {"no count", QByteArray("\x01\x00", 2), "se termina inainte de vreme"},
  };
  test::writeFile(inTarget("Gospodar.dbf"), "datele de azi");
  // Counts over all the cases: one call of beforeEmptying for any of them would show at the end.
  int released = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString archive = in(archives, "rea.a09");
    test::writeFile(archive, c.archive);
    QString message = refusal(archive, [&] { ++released; });
    EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
    EXPECT_EQ(everything(target()), QStringList{"Gospodar.dbf"});
    EXPECT_EQ(everything(root.path()), QStringList{"Data"});  // nothing half unpacked left beside it
  }
  EXPECT_EQ(released, 0);  // the program kept its tables
  EXPECT_EQ(test::readFile(inTarget("Gospodar.dbf")), "datele de azi");
}

// Archives mutated from a sound one, from a fixed seed: bytes changed, cut short, entries dropped,
// renamed, repeated or counted wrong. Whatever a restore takes, it never removes a table of the
// directory it did not name first nor leaves it without any table; what it refuses or is told no
// leaves every table as it was.
TEST_F(BackupTest, NoMutatedArchiveRemovesATableUnasked) {
  using Entries = std::vector<std::tuple<QByteArray, qint32, QByteArray>>;
  // Three tables that the directory has as well, and two files that are not tables. Dropping or
  // renaming an entry can thus leave a table of the directory without its counterpart.
  const Entries sound = {{"Data\\Gospodar.dbf", 10, "gospodarii"},
                         {"Data\\Pag1.dbf", 6, "pagina"},
                         {"Data\\Datorii.dbf", 7, "datorii"},
                         {"Data\\Ardeva.ini", 8, "[SERVER]"},
                         {"Data\\s.mpg", 5, "useri"}};
  const QByteArray soundArchive = handmade(sound);
  const QMap<QString, QByteArray> tables = {
      {"Datorii.dbf", "azi 1"}, {"Gospodar.dbf", "azi 2"}, {"Pag1.dbf", "azi 3"}};
  // The standard fixes the sequence mt19937 gives for a seed, so a failing number in the trace can
  // be run again. Adding or removing a draw anywhere changes every archive after it.
  std::mt19937 random(2009);
  // Gives a number from 0 to n - 1; n must be above 0, as the remainder by zero is undefined.
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  static constexpr char kNameBytes[] = "abDBF.\\/:\x00\x1f\xe3 ";
  // The list has a NUL in the middle, so its length comes from sizeof, less the closing NUL, and
  // not from a search for the first one.
  const QByteArray nameBytes(kNameBytes, sizeof kNameBytes - 1);
  auto mutated = [&] {
    Entries entries = sound;
    // These are references into the local copy, picked whether the case uses them or not. The push
    // in case 5 may move the entries, so they must not be used after it.
    auto& [name, size, bytes] = entries[size_t(pick(int(entries.size())))];
    QByteArray archive = soundArchive;
    switch (pick(7)) {
      case 0:  // bytes changed anywhere
        for (int n = 1 + pick(4); n > 0; --n) archive[pick(int(archive.size()))] = char(pick(256));
        return archive;
      case 1:
        // The length drawn is at most one less than the whole, so something is always cut off; it
        // may be 0, an empty file.
        return archive.left(pick(int(archive.size())));
      case 2: {  // entries dropped
        Entries kept;
        for (const auto& e : entries)
          if (pick(2)) kept.push_back(e);
        return handmade(kept);
      }
      case 3:
        // Index 5 is the first byte after Data\, so the folder part stays whole and one byte of
        // the file name changes, possibly into a separator or a control character.
        name[5 + pick(int(name.size()) - 5)] = nameBytes[pick(int(nameBytes.size()))];
        break;
      case 4:
        name = name.toUpper();
        break;
      case 5:
        // The copy has the same name as an entry already there, which a restore has to refuse.
        entries.push_back(entries[size_t(pick(int(entries.size())))]);
        break;
      case 6:
        // Writes a count from 0 to 6 before the five real entries, so it may promise more than
        // there are, leave some unread or happen to be right.
        return le32(pick(int(entries.size()) + 2)) + archive.mid(4);  // the count
    }
    return handmade(entries);
  };
  const int tried = 400;
  int restored = 0, declined = 0, refused = 0, removedAsked = 0;
  for (int i = 0; i < tried; ++i) {
    SCOPED_TRACE(i);
    QTemporaryDir folder;
    const QString directory = QDir(folder.path()).filePath("Data"),
                  archive = QDir(folder.path()).filePath("m.a09");
    QDir().mkpath(directory);
    for (auto t = tables.cbegin(); t != tables.cend(); ++t)
      test::writeFile(QDir(directory).filePath(t.key()), t.value());
    test::writeFile(archive, mutated());
    // Drawn before the restore and whether or not the question comes, so the sequence of draws
    // does not depend on what the restore does.
    const bool yes = pick(2);
    QStringList asked;
    RestoreResult result = RestoreResult::Declined;
    try {
      result = restore(archive, directory, progress, {}, [&](const QStringList& removed) {
        asked = removed;
        return yes;
      });
    } catch (const RestoreIncomplete& e) {
      ADD_FAILURE() << e.message().toStdString();
    } catch (const Error&) {
      ++refused;
      // Names and bytes are compared together, so a table rewritten with other content is caught
      // as well as a missing one.
      EXPECT_EQ(test::tableFiles(directory), tables);
      continue;
    }
    if (result == RestoreResult::Declined) {
      ++declined;
      // Declined has to come from a no: with yes the consent agrees to whatever it is shown.
      EXPECT_FALSE(yes);
      EXPECT_EQ(test::tableFiles(directory), tables);
      continue;
    }
    ++restored;
    // QDir matches name filters without regard to letter case unless told otherwise, so tables
    // restored under upper-case names are counted too.
    const QStringList left = QDir(directory).entryList({"*.dbf"}, QDir::Files);
    EXPECT_FALSE(left.isEmpty());
    for (const QString& table : tables.keys()) {
      // A table counts as kept when the archive brought it back in any letter case; one that is
      // really gone must have been among the names asked about.
      if (!left.contains(table, Qt::CaseInsensitive)) {
        EXPECT_TRUE(asked.contains(table)) << table.toStdString();
      }
    }
    // Counts the restores that followed a question, not the tables they removed.
    removedAsked += asked.isEmpty() ? 0 : 1;
  }
  std::printf(
      "[ fuzzer   ] %d mutated archives: %d restored (%d after naming the tables removed), %d declined, %d "
      "refused\n",
      tried, restored, removedAsked, declined, refused);
  // Without this the test could pass on archives that are all refused or complete, with the rule
  // on removal not tried once.
  EXPECT_GT(removedAsked, 0);  // the mutations reached the question
}

TEST_F(BackupTest, ARestoreIntoAFolderThatDoesNotExistMakesItOrNothingWhenItFails) {
  QString archive = in(archives, "copie.a09");
  QString missing = QDir(root.path()).filePath("Lipsa");
  // The name would end at byte 25, after the count, its length and 17 bytes of name, so a cut at
  // 20 falls inside it.
  test::writeFile(archive, handmade({{"Data\\Gospodar.dbf", 3, "nou"}}).left(20));  // cut short
  EXPECT_NE(test::errorOf([&] { restore(archive, missing, progress); }), "");
  // The folder to restore into must not remain either, not even empty, when the archive turns out
  // to be bad.
  EXPECT_EQ(everything(root.path()), QStringList{"Data"});
  test::writeFile(archive, handmade({{"Data\\Gospodar.dbf", 3, "nou"}}));
  restore(archive, missing, progress);
  EXPECT_EQ(everything(missing), QStringList{"Gospodar.dbf"});
  EXPECT_EQ(test::readFile(QDir(missing).filePath("Gospodar.dbf")), "nou");
}

TEST_F(BackupTest, ASwapThatFailsPutsTheOldFilesBack) {
  test::writeFile(inTarget("Gospodar.dbf"), "vechi");
  test::writeFile(inTarget("Pag1.dbf"), "vechi 1");
  // A folder cannot be replaced by a file as another file would be, so the archive passes its
  // checks and the failure comes while the files are being exchanged.
  QDir(target()).mkdir("B.dbf");  // a folder where the archive has a file: the swap stops there
  QString archive = in(archives, "copie.a09");
  test::writeFile(
      archive,
      handmade({{"Data\\Gospodar.dbf", 3, "nou"}, {"Data\\A.dbf", 1, "a"}, {"Data\\B.dbf", 1, "b"}}));
  int released = 0;
  QString message = refusal(archive, [&] { ++released; });
  EXPECT_TRUE(message.endsWith("Restaurarea a fost anulata; datele sunt cele de dinainte."))
      << message.toStdString();
  // The caller had already been told to let go when the exchange failed, so the restore was past
  // its checks and had to undo work.
  EXPECT_EQ(released, 1);
  // Pag1.dbf, whose removal was agreed to, is back, and the archive's new A.dbf has not stayed
  // behind.
  EXPECT_EQ(everything(target()), QStringList({"B.dbf", "Gospodar.dbf", "Pag1.dbf"}));
  EXPECT_EQ(test::readFile(inTarget("Gospodar.dbf")), "vechi");
  EXPECT_EQ(test::readFile(inTarget("Pag1.dbf")), "vechi 1");
  EXPECT_EQ(everything(root.path()), QStringList{"Data"});
}

TEST_F(BackupTest, ARestoreRemovesTheLinksOfTheDirectoryAndLeavesWhatTheyLeadTo) {
  QString outside = in(other, "Pag1.dbf");
  test::writeFile(outside, "de neatins");
  QDir(other.path()).mkdir("folder");
  test::writeFile(in(other, "folder/Pag2.dbf"), "de neatins");
  // The archive brings this name back, so it is not asked about; the link must give way to a plain
  // file, since writing through it would change the file outside.
  ASSERT_TRUE(QFile::link(outside, inTarget("Pag1.dbf")));  // named as a file of the archive
  ASSERT_TRUE(QFile::link(outside, inTarget("Pag8.dbf")));
  ASSERT_TRUE(QFile::link(in(other, "folder"), inTarget("folder")));
  ASSERT_TRUE(QFile::link(in(other, "nu-exista"), inTarget("rupta.dbf")));
  QString archive = in(archives, "copie.a09");
  test::writeFile(archive, handmade({{"Data\\Pag1.dbf", 10, "din arhiva"}}));

  restore(archive, target(), progress, {}, anyTable);
  // The link to the folder is not named as a table and goes without a question; the broken link
  // counts as one by its name alone.
  EXPECT_EQ(told, QStringList({"Pag8.dbf", "rupta.dbf"}));  // the links named as tables
  EXPECT_EQ(everything(target()), QStringList{"Pag1.dbf"});
  EXPECT_FALSE(QFileInfo(inTarget("Pag1.dbf")).isSymLink());
  EXPECT_EQ(test::readFile(inTarget("Pag1.dbf")), "din arhiva");
  EXPECT_EQ(test::readFile(outside), "de neatins");
  // Removing a link to a folder must not empty the folder it leads to.
  EXPECT_EQ(test::readFile(in(other, "folder/Pag2.dbf")), "de neatins");
  EXPECT_EQ(everything(root.path()), QStringList{"Data"});
}

TEST_F(BackupTest, TheLockFileAndTheJournalOfTheStoreAreNeitherSavedNorRestored) {
  test::writeFile(in(data, "Gospodar.dbf"), "gospodarii");
  test::writeFile(in(data, "Ardeva.jrn"), "jurnal");
  test::writeFile(in(data, "Ardeva.lck"), "x");
  EXPECT_EQ(backupFiles(data.path()), QStringList{"Gospodar.dbf"});

  test::writeFile(inTarget("Ardeva.lck"), "");
  // This journal belongs to the tables about to be replaced, so it must not outlive them: the
  // listing after the restore no longer has it.
  test::writeFile(inTarget("Ardeva.jrn"), "jurnalul altor tabele");
  QFile held(inTarget("Ardeva.lck"));  // as a process holds it while it uses the directory
  ASSERT_TRUE(held.open(QIODevice::WriteOnly));
  QString archive = in(archives, "copie.a09");
  // The skipped entries are recognized in any letter case, as ardeva.JRN shows; a journal from
  // elsewhere would not fit the restored tables.
  test::writeFile(archive, handmade({{"Data\\ardeva.JRN", 6, "jurnal"},
                                     {"Data\\Ardeva.lck", 1, "x"},
                                     {"Data\\Gospodar.dbf", 3, "nou"}}));
  restore(archive, target(), progress);
  EXPECT_EQ(everything(target()), QStringList{"Gospodar.dbf"});
  // Written through the handle opened before the restore. Had the file been deleted and made
  // again, these bytes would have gone to the old one and the path would not show them.
  held.write("tot acolo");
  held.close();
  EXPECT_EQ(test::readFile(inTarget("Ardeva.lck")), "tot acolo");  // the very file stayed
}

TEST_F(BackupTest, ABackupIntoTheDataDirectoryLeavesOutItselfAndTheEarlierArchives) {
  test::writeFile(in(data, "Gospodar.dbf"), "gospodarii");
  test::writeFile(in(data, "31.03.2009_0.a09"), "o salvare automata");
  test::writeFile(in(data, "VECHE.A09"), "o salvare veche");
  // The ending alone reveals the first as an archive. For copie.bak the second backup has to
  // recognize its own output by the path.
  for (const char* name : {"copie.a09", "copie.bak"}) {  // the second, an archive named otherwise
    SCOPED_TRACE(name);
    QString archive = in(data, name);
    backUp(data.path(), archive, progress);
    backUp(data.path(), archive, progress);  // finds the first in the directory
    // A new folder each time, so its listing shows exactly what the archive held, without the
    // automatic backup or VECHE.A09.
    QTemporaryDir copy;
    restore(archive, copy.path(), progress);
    EXPECT_EQ(listing(copy), QStringList{"Gospodar.dbf"});
  }
}

TEST_F(BackupTest, ARestoreKeepsTheArchiveItComesFromAndTheOtherArchivesOfTheDirectory) {
  test::writeFile(inTarget("31.03.2009_0.a09"), "o salvare automata");
  for (QString name : {"copie.a09", "copie.bak"}) {  // the second, an archive named otherwise
    SCOPED_TRACE(name.toStdString());
    test::writeFile(inTarget("Gospodar.dbf"), "azi");
    // The archive lies in the very directory that is emptied, so a restore that cleared it blindly
    // would delete its own source.
    QString archive = inTarget(name);
    // As an earlier version wrote it in the data directory, holding archives too.
    test::writeFile(archive, handmade({{"Data\\Gospodar.dbf", 4, "ieri"},
                                       {"Data\\31.03.2009_0.a09", 4, "alta"},
                                       {"Data\\" + name.toUpper().toLatin1(), 4, "alta"}}));
    QByteArray bytes = test::readFile(archive);
    restore(archive, target(), progress);
    EXPECT_EQ(everything(target()), QStringList({"31.03.2009_0.a09", "Gospodar.dbf", name}));
    EXPECT_EQ(test::readFile(archive), bytes);
    EXPECT_EQ(test::readFile(inTarget("31.03.2009_0.a09")), "o salvare automata");
    EXPECT_EQ(test::readFile(inTarget("Gospodar.dbf")), "ieri");
    EXPECT_EQ(everything(root.path()), QStringList{"Data"});
    // Removed so that the next round's listing has one archive of this kind and not two.
    QFile::remove(archive);
  }
}

// Workstations go on while a backup is made: it holds what was committed, every commit whole
// (here each commit changes two tables, A and C, alike).
TEST_F(BackupTest, ABackupWhileAnotherProcessCommitsHoldsWholeCommits) {
  {
    // The block ends before the worker starts, so this process no longer has the tables open when
    // the commits begin.
    store::Database db(data.path());
    db.exec("CREATE TABLE A (N DECIMAL(6,0))");
    db.exec("CREATE TABLE C (N DECIMAL(6,0))");
    // A commit has to change 200 rows of A and one of C, which gives a backup many points at which
    // it could catch it halfway.
    for (int i = 0; i < 200; ++i) db.exec("INSERT INTO A (N) VALUES (0)");
    db.exec("INSERT INTO C (N) VALUES (0)");
  }
  QProcess writer;
  writer.start(WORKER, {"pairs", data.path()});
  // Waits for the worker's first output, so that the backups do not run before it has started.
  ASSERT_TRUE(writer.waitForReadyRead(30000));
  for (int round = 0; round < 10; ++round) {
    QString archive = in(archives, QStringLiteral("copie%1.a09").arg(round));
    backUp(data.path(), archive, progress);
    QTemporaryDir copy;
    restore(archive, copy.path(), progress);
    store::Database saved(copy.path());
    qint64 n = saved.query("SELECT N FROM C").integer("N");
    // If C says 7, all 200 rows of A must say 7. Fewer would mean that the copy took one table
    // before a commit and the other after it, or a part of A.
    EXPECT_EQ(saved.query("SELECT COUNT(*) AS K FROM A WHERE N = ?", {n}).integer("K"), 200)
        << "a commit saved in part";
  }
  writer.kill();
  writer.waitForFinished();
}

TEST_F(BackupTest, ARestoreIsRefusedWhileAnotherProcessHasTheDirectoryOpen) {
  test::writeFile(in(data, "Gospodar.dbf"), "nou");
  QString archive = in(archives, "copie.a09");
  backUp(data.path(), archive, progress);
  ASSERT_TRUE(QDir().mkpath(target()));
  // The store is a temporary that is gone at the end of the statement, so the worker and not this
  // process is what keeps the directory in use.
  store::Database(target()).exec("CREATE TABLE T (ID DECIMAL(10,0), TAG CHAR(20), N DECIMAL(6,0))");
  QProcess workstation;
  workstation.start(WORKER, {"hold", target(), "20000"});
  ASSERT_TRUE(workstation.waitForReadyRead(10000));
  bool letGo = false;
  EXPECT_TRUE(refusal(archive, [&] { letGo = true; }).contains("este folosita de alt program"));
  // beforeEmptying has run although the restore was refused: the caller lets go of its own tables
  // first, or its own hold would look like another program's.
  EXPECT_TRUE(letGo);
  EXPECT_EQ(everything(target()), QStringList{"T.dbf"});  // nothing changed
  EXPECT_EQ(everything(root.path()), QStringList{"Data"});
  workstation.kill();
  // The kill is a request; the directory counts as free once the process has ended, so the restore
  // has to wait for that.
  workstation.waitForFinished();
  restore(archive, target(), progress, {}, anyTable);
  EXPECT_EQ(everything(target()), QStringList{"Gospodar.dbf"});
}

TEST_F(BackupTest, NamesAtTheLimitsOfWindowsAreRestored) {
  // The first two names are exactly 255 bytes long, the second as UTF-8: 127 letters of two bytes
  // and one of one. COM10 and Console merely begin like device names, and a dot at the front is
  // allowed, unlike one at the end.
  const QByteArray names[] = {"Data\\" + QByteArray(255, 'a'), "Data\\" + QByteArray(127, '\xE3') + "a",
                              "Data\\COM10.dbf", "Data\\Console.dbf", "Data\\.ascuns"};
  std::vector<std::tuple<QByteArray, qint32, QByteArray>> entries;
  for (const QByteArray& name : names) entries.push_back({name, 1, "x"});
  QString archive = in(archives, "limite.a09");
  test::writeFile(archive, handmade(entries));
  restore(archive, other.path(), progress);
  // Hidden is needed for .ascuns, which the listing would otherwise leave out, giving four.
  EXPECT_EQ(withoutLockFile(QDir(other.path()).entryList(QDir::Files | QDir::Hidden)).size(), 5);
  // The byte E3 of the archive has become the letter with code 0103, which shows that names are
  // decoded from the archive's code page and not copied byte by byte.
  EXPECT_TRUE(QFile::exists(in(other, QString(127, QChar(u'\u0103')) + "a")));
}

TEST_F(BackupTest, AutomaticBackupsOfOneDayAreNumberedAndPathsAreChecked) {
  QDate day(2009, 3, 31);
  EXPECT_EQ(QFileInfo(automaticBackupPath(archives.path(), day)).fileName(), "31.03.2009_0.a09");
  // The path is a proposal and nothing is created until this write; then number 0 of the day is
  // taken and the next call moves on to 1.
  test::writeFile(automaticBackupPath(archives.path(), day), "x");
  EXPECT_EQ(QFileInfo(automaticBackupPath(archives.path(), day)).fileName(), "31.03.2009_1.a09");

  test::writeFile(in(archives, "Test.txt"), "al utilizatorului");  // the names the probe once had
  test::writeFile(in(archives, "test.txt"), "tot al lui");
  // Taken before the check, because canWriteIn has to leave neither a file of its own nor a change
  // to one already there.
  QStringList before = listing(archives);
  EXPECT_TRUE(canWriteIn(archives.path()));
  EXPECT_EQ(listing(archives), before);
  EXPECT_EQ(test::readFile(in(archives, "Test.txt")), "al utilizatorului");
  EXPECT_EQ(test::readFile(in(archives, "test.txt")), "tot al lui");
  EXPECT_FALSE(canWriteIn(in(archives, "nu-exista")));

  // Every required table but Datorii, and all of them empty: the check goes by names and does not
  // open the tables.
  for (const char* f :
       {"Gospodar.dbf", "Pag1.dbf", "Pag2.dbf", "Pag8.dbf", "Pag4.dbf", "Pag5.dbf", "Pag6.dbf", "Pag7.dbf"})
    test::writeFile(in(other, f), "");
  EXPECT_EQ(missingServerTable(other.path()), "Datorii.dbf");
  // The name is found in any letter case, so a directory copied with upper-case names passes.
  test::writeFile(in(other, "DATORII.DBF"), "");
  EXPECT_EQ(missingServerTable(other.path()), "");  // SoldCalc is not required here
}

}  // namespace
}  // namespace ardeva::admin
