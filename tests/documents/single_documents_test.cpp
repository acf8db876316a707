// The fiscal certificate: the town hall and the chosen household, once, in the template's places.

#include "documents/single_documents.h"

#include "admin/administrator_settings.h"
#include "documents/models.h"
#include "register/households.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace ardeva::documents {
namespace {

// The model is a tiny RTF with each placeholder in use, and the output is compared whole, so a
// lost byte, a changed line end or a placeholder left behind fails the test.
TEST(SingleDocumentsTest, NamesTheTownHallAndTheHouseholdOnce) {
  admin::AdministratorSettings townHall;
  for (auto [name, value] : {std::pair{"JudetulLab", "Salaj"},
                             {"PrimariaLab", "Primaria Deleni"},
                             {"PrimarLab", "Ion Mare"},
                             {"CUILab", "4494590"}})
    townHall.setText(QString::fromLatin1(name), QString::fromLatin1(value));
  households::Household h;
  h.roll = QStringLiteral("12");
  // Braces group text in RTF, so a name that holds them must come out as \{Ana\}, or it would
  // break the document's structure.
  h.name = QStringLiteral("Pop {Ana}");
  h.code = QStringLiteral("2700101123456");
  h.address = QStringLiteral("Str. Mare 3");
  QTemporaryDir dir;
  const QString model = QDir(dir.path()).filePath(factsOf(Model::Certificate).templateName);
  test::writeFile(model,
                  "{\\rtf1\\ansi\\ansicpg1250\r\n"
                  "\\pard [JUDET]/[PRIMARIA]/[PRIMAR]/[CUI]\\par\r\n"
                  "\\pard [Dl] [NumeP], rol [ROL], [Adresa], CNP [CNP]\\par\r\n}\r\n");
  const QString out = QDir(dir.path()).filePath(QStringLiteral("Cert0.rtf"));
  writeSingle(townHall, h, model, out);
  // The town hall's values were given in mixed case and come out in capitals (Salaj as SALAJ),
  // while the household's name and address keep their case. The code starting with 2 turns [Dl]
  // into doamna.
  EXPECT_EQ(test::readFile(out),
            "{\\rtf1\\ansi\\ansicpg1250\r\n"
            "\\pard SALAJ/PRIMARIA DELENI/ION MARE/4494590\\par\r\n"
            "\\pard doamna Pop \\{Ana\\}, rol 12, Str. Mare 3, CNP 2700101123456\\par\r\n}\r\n");
}

// 2 and 6 give doamna, 1 and 5 give domnul, and a household without a code falls back to domnul.
TEST(SingleDocumentsTest, AddressesAWomanByTheFirstDigitOfHerCode) {
  for (auto [code, address] : {std::pair{"2700101", "doamna"},
                               {"6010101", "doamna"},
                               {"1700101", "domnul"},
                               {"5010101", "domnul"},
                               {"", "domnul"}})
    EXPECT_EQ(formOfAddress(QString::fromLatin1(code)), QString::fromLatin1(address)) << code;
}

}  // namespace
}  // namespace ardeva::documents
