// The places a chosen output (a backup archive, a PDF) may be written to.

#include "core/output_path.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace ardeva {
namespace {

// Tables and store files are refused by name, in any letter case, even when they do not exist, as
// none of them does here. The other refusals depend on what is found at the path.
TEST(OutputPathTest, NeverATableAFileOfTheStoreOrWhatIsNoPlainFile) {
  QTemporaryDir dir;
  auto in = [&](const QString& f) { return QDir(dir.path()).filePath(f); };
  test::writeFile(in("copie.pdf"), "o copie de ieri");
  QDir(dir.path()).mkdir("dosar.pdf");
  // The link leads to a file that may be replaced, yet it is refused: the path itself is examined,
  // not its target.
  ASSERT_TRUE(QFile::link(in("copie.pdf"), in("legatura.pdf")));
  // Opening a pipe for writing would wait for a reader, so it has to be recognised before it is
  // opened.
  ASSERT_EQ(QProcess::execute("mkfifo", {in("teava.pdf")}), 0);
  const struct {
    QString path;
    const char* fault;
  } cases[] = {
      {in("copie.pdf"), ""},  // replaced once the new one is whole
      {in("nou.pdf"), ""},
      {in("Chitante.dbf"), "este o tabela a bazei de date"},
      {in("DefZone.DBF"), "este o tabela a bazei de date"},
      {in("Ardeva.lck"), "este un fisier al bazei de date"},
      {in("ardeva.JRN"), "este un fisier al bazei de date"},
      {in("Ardeva.ini"), "este un fisier al bazei de date"},
      {in("Ardeva.ini.lock"), "este un fisier al bazei de date"},
      {in("S.MPG"), "este un fisier al bazei de date"},
      {in("legatura.pdf"), "este o legatura simbolica"},
      {in("dosar.pdf"), "este un director"},
      {in("teava.pdf"), "nu este un fisier obisnuit, ci un dispozitiv sau alt fel de fisier"},
      {"/dev/full", "nu este un fisier obisnuit, ci un dispozitiv sau alt fel de fisier"},
  };
  for (const auto& c : cases) EXPECT_EQ(output_path::fault(c.path), c.fault) << c.path.toStdString();
  // `fault` returns the bare reason, empty if there is none; `check` throws it as a full sentence
  // with the path.
  EXPECT_EQ(test::errorOf([&] { output_path::check("/dev/full"); }),
            "Fisierul /dev/full nu poate fi scris: nu este un fisier obisnuit, ci un dispozitiv sau alt fel "
            "de fisier.");
}

}  // namespace
}  // namespace ardeva
