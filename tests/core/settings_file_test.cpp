/*
 * Checks the settings store on real files in a temporary directory: reading and rewriting sections
 * and values, handing out numbers from stored counters, and removing temporary files that stopped
 * writes left behind. Tests prepare the file byte by byte, call the store, then compare the bytes,
 * values or error text that result. A counter's stored value is the next number to give, so taking
 * n numbers returns the stored value and adds n to it. Changes are made under a lock file beside
 * the settings, and the later tests hold that lock or run worker processes to show that writers do
 * not disturb each other.
 */
#include "core/settings_file.h"
#include "base/error.h"
#include "platform/file.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <functional>

namespace ardeva {
namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  QString file() const { return QDir(dir.path()).filePath("Ardeva.ini"); }
  // Must stay declared above settings: members are built in this order, and settings takes its
  // path from this directory.
  QTemporaryDir dir;
  SettingsFile settings{dir.path()};
};

TEST_F(SettingsFileTest, ReadsAndWritesAsTheWindowsProfileFunctions) {
  test::writeFile(
      file(),
      "; scris de alt program\r\n[Server]\r\nPreviewL = DA \r\n\r\n[VARIABILE]\r\nANINCHIS=\"2008\"\r\n");
  EXPECT_EQ(settings.read("SERVER", "previewl"), "DA");
  EXPECT_EQ(settings.read("variabile", "ANINCHIS"), "2008");
  // A missing key and a missing section both read as empty text, not as an error.
  EXPECT_EQ(settings.read("SERVER", "BONIF50"), "");
  EXPECT_EQ(settings.read("LIPSA", "X"), "");

  // A replaced line takes the caller's spelling of the key, while the heading [Server] keeps its
  // own. A new key goes after the section's last line, before the blank one, and a new section
  // goes at the end of the file.
  settings.write("server", "PREVIEWL", "NU");
  settings.write("SERVER", "BONIF50", "DA");
  settings.write(QString::fromUtf8("ȘTEFAN"), "SERIA", "AB");
  // Latin-1 turns each byte into one character, so this is still a comparison of bytes; Ș is
  // stored as the single byte AA.
  EXPECT_EQ(QString::fromLatin1(test::readFile(file())),
            QString::fromLatin1(
                "; scris de alt program\r\n[Server]\r\nPREVIEWL=NU\r\nBONIF50=DA\r\n\r\n[VARIABILE]\r\n"
                "ANINCHIS=\"2008\"\r\n[\xAA"
                "TEFAN]\r\nSERIA=AB\r\n"));
  EXPECT_EQ(settings.read(QString::fromUtf8("Ștefan"), "seria"), "AB");
}

TEST_F(SettingsFileTest, AFileEditedByHandIsReadAndRewrittenInTheWindowsForm) {
  // The same settings in four encodings and line endings. With the UTF-8 mark the letter may be
  // the comma or the cedilla form; without it, byte AA stands for that letter. All must read as
  // the comma form.
  const QByteArray edited[] = {
      "\xEF\xBB\xBF[SERVER]\r\nIDGOS=7\r\n[VARIABILE]\r\nSAT=\xC8\x98tiuca\r\n",  // UTF-8, with its mark
      "\xEF\xBB\xBF[SERVER]\nIDGOS=7\n[VARIABILE]\nSAT=\xC5\x9Etiuca",  // cedilla letter, no last line end
      "[SERVER]\rIDGOS=7\r[VARIABILE]\rSAT=\xAAtiuca\r",                // old Mac line ends
      "[SERVER]\nIDGOS=7\r[VARIABILE]\r\nSAT=\xAAtiuca\n",              // mixed
  };
  for (const QByteArray& bytes : edited) {
    SCOPED_TRACE(bytes.toStdString());
    test::writeFile(file(), bytes);
    EXPECT_EQ(settings.read("SERVER", "IDGOS"), "7");
    EXPECT_EQ(settings.read("VARIABILE", "SAT"), QString::fromUtf8("Știuca"));
    // Taking a number forces a rewrite: 7 is returned and 8 stored. The whole file then comes out
    // with CRLF line ends, without the mark, and with a last line end.
    EXPECT_EQ(settings.nextNumber("SERVER", "IDGOS"), "7");
    EXPECT_EQ(test::readFile(file()), "[SERVER]\r\nIDGOS=8\r\n[VARIABILE]\r\nSAT=\xAAtiuca\r\n");
  }
}

// A file that is there but cannot be read is no empty file: read as one, every counter would start
// again at 1 and the rewrite would lose every other section.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsAnErrorAndIsNotRewritten) {
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a read error",
       [&] { ASSERT_TRUE(QFile::link("/proc/self/mem", file())); }},  // EIO from its first byte
      {"a folder in its place", [&] { ASSERT_TRUE(QDir().mkdir(file())); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    // Each operation needs the file's present content, the writing ones too, so each must fail
    // with an error that names the file.
    const std::function<void()> uses[] = {
        [&] { settings.read("SERVER", "IDGOS"); },
        [&] { settings.write("Server", "PREVIEWL", "DA"); },
        [&] { settings.nextNumber("SERVER", "IDGOS"); },
        [&] { settings.currentNumber("SERVER", "IDGOS"); },
        [&] { settings.raiseNumber("SERVER", "IDGOS", 5); },
    };
    for (const auto& use : uses) {
      QString error = test::errorOf(use);
      EXPECT_TRUE(error.contains(file())) << error.toStdString();
    }
    // Replacing the file would have put a regular file where the link was.
    QFileInfo left(file());
    EXPECT_TRUE(left.isSymLink() || left.isDir());  // as it was
    // Both cases use the same path, so it is freed for the next one. Removing a link leaves its
    // target alone.
    if (left.isSymLink())
      QFile::remove(file());
    else
      QDir().rmdir(file());
  }
}

// A data directory copied from Windows may spell it otherwise; the tables are found that way too.
// A link planted in a shared data directory, where the file is replaced or locked, never leads a
// write to the file it points to.
TEST_F(SettingsFileTest, APlantedLinkIsNeverWrittenThrough) {
  QTemporaryDir outside;
  QString victim = QDir(outside.path()).filePath("victim");
  test::writeFile(victim, "keep");
  ASSERT_TRUE(QFile::link(victim, file() + ".tmp"));
  settings.write("SERVER", "IDGOS", "7");
  QString created = QDir(outside.path()).filePath("created");
  // The first write left a real lock file, which must go before a link can take its name.
  ASSERT_TRUE(QFile::remove(settings.path() + ".lock"));
  // The link's target does not exist, so opening the lock through it with creation would make that
  // file; its absence below shows that this did not happen.
  ASSERT_TRUE(QFile::link(created, settings.path() + ".lock"));
  EXPECT_THROW(settings.write("SERVER", "IDGOS", "8"), Error);  // the lock is not taken through a link
  EXPECT_EQ(settings.read("SERVER", "IDGOS"), "7");
  EXPECT_FALSE(QFile::exists(created));
  EXPECT_EQ(test::readFile(victim), "keep");
}

TEST_F(SettingsFileTest, IsFoundWhateverTheLetterCaseOfItsName) {
  QString spelled = QDir(dir.path()).filePath("ARDEVA.INI");
  test::writeFile(spelled, "[SERVER]\r\nIDGOS=7\r\n");
  EXPECT_EQ(settings.read("SERVER", "IDGOS"), "7");
  EXPECT_EQ(settings.nextNumber("SERVER", "IDGOS"), "7");
  settings.write("Server", "PREVIEWL", "DA");
  // Both the counter and the new key land in the file as it was spelled.
  EXPECT_EQ(test::readFile(spelled), "[SERVER]\r\nIDGOS=8\r\nPREVIEWL=DA\r\n");
  EXPECT_FALSE(QFile::exists(file()));  // no second settings file
}

TEST_F(SettingsFileTest, CountersStartAtOne) {
  // Looking at a counter does not move it: an absent one shows 1 and is still 1 for the next call,
  // which then stores 2.
  EXPECT_EQ(settings.currentNumber("SERVER", "IDGOS"), "1");
  EXPECT_EQ(settings.nextNumber("SERVER", "IDGOS"), "1");
  EXPECT_EQ(settings.read("SERVER", "IDGOS"), "2");
  EXPECT_EQ(settings.nextNumber("server", "idgos"), "2");
  EXPECT_EQ(settings.currentNumber("SERVER", "IDGOS"), "3");

  // An empty value counts as no value, so the counter starts at 1 and is not refused.
  settings.write("SERVER", "IDDAT", "");
  EXPECT_EQ(settings.nextNumber("SERVER", "IDDAT"), "1");
}

// Identifiers are DECIMAL(10,0) columns: a counter hands out only numbers that fit them.
TEST_F(SettingsFileTest, ACounterRefusesAValueFromWhichItsNumbersWouldNotFitAnIdentifier) {
  struct Case {
    const char* stored;
    qint64 count;
  };
  // A block is judged by its last number, stored + count - 1: 9999999990 with 11 ends at
  // 10000000000, which has eleven digits.
  const Case refused[] = {
      {"12a", 1},
      {"-5", 1},
      {"0", 1},
      {"10000000000", 1},
      {"99999999999999999999", 1},  // twenty digits
      {"9223372036854775807", 1},   // the next one would overflow
      {"9999999990", 11},           // the last of the block would have eleven digits
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.stored);
    test::writeFile(file(), QByteArray("[SERVER]\r\nIDRES=") + c.stored + "\r\n");
    QByteArray before = test::readFile(file());
    std::vector<std::function<void()>> uses = {[&] { settings.takeNumbers("SERVER", "IDRES", c.count); }};
    // These two calls concern a single number, so they are refused only where a count of 1 is;
    // 9999999990 alone would be valid.
    if (c.count == 1) {
      uses.push_back([&] { settings.nextNumber("SERVER", "IDRES"); });
      uses.push_back([&] { settings.currentNumber("SERVER", "IDRES"); });
    }
    for (const auto& use : uses) {
      QString error = test::errorOf(use);
      // The message must let the user find the bad entry: the counter, the file and the value
      // stored there.
      for (const QString& named : {QString("IDRES"), settings.path(), QString::fromLatin1(c.stored)})
        EXPECT_TRUE(error.contains(named)) << error.toStdString();
    }
    EXPECT_EQ(test::readFile(file()), before);
  }

  settings.write("SERVER", "IDRES", "9999999990");
  // Nine numbers end at 9999999998 and leave 9999999999, the last valid one. Handing that out
  // stores 10000000000, which marks the counter as used up: later calls are refused.
  EXPECT_EQ(settings.takeNumbers("SERVER", "IDRES", 9), 9999999990);
  EXPECT_EQ(settings.nextNumber("SERVER", "IDRES"), "9999999999");
  EXPECT_THROW(settings.currentNumber("SERVER", "IDRES"), Error);
  EXPECT_EQ(settings.read("SERVER", "IDRES"), "10000000000");
}

TEST_F(SettingsFileTest, SeveralCountersAreTakenInOneStepOrNotAtAll) {
  test::writeFile(file(), "[SERVER]\r\nIDDAT=100\r\nIDRES=7\r\n");
  // The result holds the first number of each block in the order asked. IDGOS, with a count of 0,
  // only reports 1 and gets no line in the file.
  EXPECT_EQ(settings.takeNumbers("SERVER", {{"IDDAT", 32}, {"IDRES", 3}, {"IDGOS", 0}}),
            (std::vector<qint64>{100, 7, 1}));
  EXPECT_EQ(test::readFile(file()), "[SERVER]\r\nIDDAT=132\r\nIDRES=10\r\n");

  // Nothing to take: the next numbers, and the file is not replaced.
  platform::FileIdentity before = platform::fileIdentity(file());
  EXPECT_EQ(settings.takeNumbers("SERVER", {{"IDDAT", 0}, {"IDRES", 0}}), (std::vector<qint64>{132, 10}));
  EXPECT_EQ(platform::fileIdentity(file()), before);

  // One counter that cannot hand out its numbers: none of them is taken.
  test::writeFile(file(), "[SERVER]\r\nIDDAT=100\r\nIDRES=9999999999\r\n");
  // IDDAT comes first and would fit, so every counter has to be checked before anything is
  // written.
  EXPECT_THROW(settings.takeNumbers("SERVER", {{"IDDAT", 32}, {"IDRES", 2}}), Error);
  EXPECT_EQ(test::readFile(file()), "[SERVER]\r\nIDDAT=100\r\nIDRES=9999999999\r\n");
}

TEST_F(SettingsFileTest, ACounterHandsOutEachValueOnceAcrossProcesses) {
  std::vector<std::unique_ptr<QProcess>> workers;
  // All workers are started before any is waited for, so that their turns at the counter can
  // overlap.
  for (int i = 0; i < 4; ++i) {
    workers.push_back(std::make_unique<QProcess>());
    workers.back()->start(WORKER, {"counter", dir.path(), "SERVER", "IDCHIT", "100"});
  }
  QSet<int> seen;
  for (auto& w : workers) {
    ASSERT_TRUE(w->waitForFinished(60000));
    ASSERT_EQ(w->exitCode(), 0) << w->readAllStandardError().toStdString();
    for (const QByteArray& line : w->readAllStandardOutput().split('\n')) {
      // The line end after the last number leaves an empty piece when split.
      if (line.isEmpty()) continue;
      EXPECT_FALSE(seen.contains(line.toInt())) << "handed out twice: " << line.toStdString();
      seen.insert(line.toInt());
    }
  }
  // With no duplicates, 400 values that include each of 1 to 400 leave neither a gap nor a stray
  // number.
  EXPECT_EQ(seen.size(), 400);
  for (int value = 1; value <= 400; ++value) EXPECT_TRUE(seen.contains(value)) << value;
  EXPECT_EQ(settings.read("SERVER", "IDCHIT"), "401");
}

// A write makes its temporary file under the lock and holds the lock until that file is gone.
TEST_F(SettingsFileTest, TheTemporaryFilesOfKilledWritesGoWhileNoWriteIsUnderWay) {
  // Also creates the lock file that is opened below.
  settings.write("SERVER", "IDCHIT", "7");
  auto in = [&](const QString& f) { return QDir(dir.path()).filePath(f); };
  // A leftover is the settings file's name in any letter case, then .tmp and eight lowercase
  // hexadecimal digits. The other list misses this by uppercase digits, too few digits, another
  // ending or another file's name.
  const QStringList left = {"ARDEVA.INI.tmp0123abcd", "Ardeva.ini.tmpdeadbeef"};
  const QStringList others = {"Ardeva.ini.tmp0123ABCD", "Ardeva.ini.tmp123", "Ardeva.ini.bak",
                              "Gospodar.dbf.tmp0123abcd"};
  for (const QString& f : left + others) test::writeFile(in(f), "[SERVER]\r\nIDCHIT=");
  {
    platform::File writing;  // another workstation's write, under way
    ASSERT_TRUE(writing.open(in(SettingsFile::kLockFileName), platform::File::Mode::OwnExisting));
    ASSERT_TRUE(writing.tryLock(0, 1, platform::File::Lock::Exclusive));
    // While the lock is held elsewhere, cleaning removes nothing and reports an empty list. The
    // lock ends with this block, and the same call then succeeds.
    EXPECT_TRUE(settings.removeLeftTemporaryFiles().isEmpty());
    for (const QString& f : left) EXPECT_TRUE(QFileInfo::exists(in(f))) << f.toStdString();
  }
  EXPECT_EQ(settings.removeLeftTemporaryFiles(), left);
  QStringList all = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(all, QStringList({"Ardeva.ini", "Ardeva.ini.bak", "Ardeva.ini.lock", "Ardeva.ini.tmp0123ABCD",
                              "Ardeva.ini.tmp123", "Gospodar.dbf.tmp0123abcd"}));
  // The counter still comes from the real file, not from the half-written leftovers.
  EXPECT_EQ(settings.nextNumber("SERVER", "IDCHIT"), "7");
}

TEST_F(SettingsFileTest, CleaningNeverTakesTheFileOfAWriteFromAnotherProcess) {
  QProcess worker;
  worker.start(WORKER, {"counter", dir.path(), "SERVER", "IDCHIT", "300"});
  // Cleaning then runs over and over while the worker takes its 300 numbers. Had it removed a
  // temporary file in use, the worker's exit code, output or final counter should show it.
  ASSERT_TRUE(worker.waitForStarted());
  while (!worker.waitForFinished(0)) settings.removeLeftTemporaryFiles();
  ASSERT_EQ(worker.exitCode(), 0) << worker.readAllStandardError().toStdString();
  // 300 lines and the empty piece after the last line end; the 301 below is instead the next
  // number to give.
  EXPECT_EQ(worker.readAllStandardOutput().split('\n').size(), 301);
  EXPECT_EQ(settings.read("SERVER", "IDCHIT"), "301");
}

}  // namespace
}  // namespace ardeva
