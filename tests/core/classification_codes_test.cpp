/*
 * Checks the list of claims and their two budget codes, one for natural and one for legal persons,
 * against a database holding the twelve rows it starts with. Lookup takes the first row of a name,
 * and this rule reappears when codes change: receipt lines follow a row only if lookup would have
 * used it. Validation runs before a row is added or changed and reports the first fault together
 * with the field to return to. Two rows named "Concesionari", 6 and 10, exercise the duplicate
 * cases throughout.
 */
#include "core/classification_codes.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "support/data_directory.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

namespace ardeva {
namespace {

class ClassificationCodesTest : public ::testing::Test, protected test::DataDirectory {
 protected:
};

TEST_F(ClassificationCodesTest, TheCodeOfAGroupComesFromItsFirstRow) {
  EXPECT_EQ(classificationCode(db, "Impozit pe cladiri", true), "");  // the first rows have no codes
  EXPECT_EQ(classificationCode(db, "Amenzi", true), "");
  // Both columns are set to different values so that a lookup reading the wrong one is noticed:
  // `true` asks for the natural person's code, `false` for the legal person's.
  db.exec("UPDATE CODCL SET CODCLF = '21A070200', CODCLJ = '21A070201' WHERE IDCOD = 1");
  EXPECT_EQ(classificationCode(db, "Impozit pe cladiri", true), "21A070200");
  EXPECT_EQ(classificationCode(db, "Impozit pe cladiri", false), "21A070201");
  db.exec("UPDATE CODCL SET CODCLF = 'AL DOILEA' WHERE IDCOD = 10");  // the second "Concesionari"
  // Row 6 comes first and its code is empty. The lookup returns that empty code and does not go on
  // to row 10.
  EXPECT_EQ(classificationCode(db, "Concesionari", true), "");
}

TEST_F(ClassificationCodesTest, TheDialogChecksInItsOrder) {
  using Field = CodeField;
  // A valid account number; the cases ending in 1 differ in the last digit alone, which breaks the
  // check digits.
  const QString iban = "RO49AAAA1B31007593840000";
  // `editing` holds the id of the row being changed and is empty for a new one. The id inside
  // `code` stays 0 in these cases, so the duplicate check has to go by `editing`.
  struct Case {
    ClassificationCode code;
    std::optional<qint64> editing;
    std::optional<Field> field;  // none: not refused
    const char* text;
  };
  // Order matters where several things are wrong: the first case lacks all three texts and is told
  // about the group. Names are compared without regard to case, so "apa POTABILA" collides with
  // row 5. A row that keeps its own name passes even if another row shares it, as 6 and 10 do,
  // while row 5 may not take that name.
  const Case cases[] = {
      {{0, "", "", ""}, {}, Field::Group, "Lipseste denumirea creantei!"},
      {{0, "Amenzi", "", "X"}, {}, Field::Natural, "Lipseste contul!"},
      {{0, "Amenzi", "X", ""}, {}, Field::Legal, "Lipseste contul!"},
      {{0, "Amenzi", "RO49AAAA1B31007593840001", "RO11"}, {}, Field::Natural, "Cont incorect!"},
      {{0, "Amenzi", iban, "RO49AAAA1B31007593840001"}, {}, Field::Legal, "Cont incorect!"},
      {{0, "apa POTABILA", "X", "X"}, {}, Field::Group, "Exista deja creanta in lista!!"},
      {{0, "Apa potabila", "X", "X"}, 5, std::nullopt, ""},  // itself, being changed
      {{0, "Concesionari", "X", "X"},
       6,
       std::nullopt,
       ""},  // its name is another row's too, as it always was
      {{0, "Concesionari", "X", "X"}, 10, std::nullopt, ""},
      {{0, "concesionari", "X", "X"}, {}, Field::Group, "Exista deja creanta in lista!!"},
      {{0, "Concesionari", "X", "X"}, 5, Field::Group, "Exista deja creanta in lista!!"},  // renamed
      {{0, "Amenzi", "21A070200", "21A070201"}, {}, std::nullopt, ""},  // a budget code, not an account
      {{0, "Amenzi", iban, iban}, {}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    CodeProblem p = codeProblem(db, c.code, c.editing);
    // A problem converts to false when nothing is refused; `where` is read only after that test.
    EXPECT_EQ(p ? std::optional(p.where) : std::nullopt, c.field)
        << c.code.group.toStdString() << " " << c.text;
    EXPECT_EQ(p.text, c.text);
  }
}

TEST_F(ClassificationCodesTest, ChangingACodeRewritesTheReceiptLinesOfItsKindOfPayer) {
  // The table starts with 12 rows, so the new one gets 13.
  qint64 id = addCode(db, settings, {0, "Amenzi", "A1", "A2"});
  EXPECT_EQ(id, 13);
  EXPECT_EQ(db.query("SELECT TIP FROM CODCL WHERE IDCOD = 13").text("TIP"), "T");
  // The lines cover a natural person, a legal person, another claim and a missing kind. Id 4 is
  // left free for the line added further down.
  db.exec(
      "INSERT INTO Chitante (IDCHIT, GRUPA, CODCLAS, TIPF) VALUES (1, 'Amenzi', 'A1', 'F'), (2, 'Amenzi', "
      "'A2', 'J'), "
      "(3, 'Paza', 'P', 'F'), (5, 'Amenzi', 'A2', NULL)");
  // Reads the codes afresh at each call, ordered by IDCHIT so that they can be compared by
  // position.
  auto codes = [&] {
    QStringList c;
    for (store::ResultSet r = db.query("SELECT CODCLAS FROM Chitante ORDER BY IDCHIT"); !r.eof(); r.next())
      c << r.text("CODCLAS");
    return c;
  };
  // Each code goes to the lines of its kind of payer alone; a line without a kind is a legal person's.
  changeCode(db, {id, "Amenzi", "A1", "A2"}, {id, "Amenzi", "B1", "A2"});
  EXPECT_EQ(codes(), QStringList({"B1", "A2", "P", "A2"}));
  changeCode(db, {id, "Amenzi", "B1", "A2"}, {id, "Amenzi", "C1", "C2"});
  EXPECT_EQ(codes(), QStringList({"C1", "C2", "P", "C2"}));
  EXPECT_EQ(classificationCode(db, "Amenzi", true), "C1");

  // The second "Concesionari" gives no receipt its codes: changing them leaves the lines alone.
  db.exec("INSERT INTO Chitante (IDCHIT, GRUPA, CODCLAS, TIPF) VALUES (4, 'Concesionari', '', 'F')");
  // Row 10 is changed before row 6, while the line's code is still empty; had K2 been written to
  // it, the next check would show it.
  changeCode(db, {10, "Concesionari", "", ""}, {10, "Concesionari", "K2", "K2"});
  EXPECT_EQ(db.query("SELECT CODCLAS FROM Chitante WHERE IDCHIT = 4").text("CODCLAS"), "");
  changeCode(db, {6, "Concesionari", "", ""}, {6, "Concesionari", "K1", "K1"});
  EXPECT_EQ(db.query("SELECT CODCLAS FROM Chitante WHERE IDCHIT = 4").text("CODCLAS"), "K1");
  EXPECT_EQ(classificationCode(db, "Concesionari", true), "K1");

  // Row 12, one of the initial rows, cannot be deleted; the added row can, which brings the count
  // back to 12.
  EXPECT_FALSE(deleteCode(db, 12));
  EXPECT_TRUE(deleteCode(db, id));
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM CODCL").integer("N"), 12);
}

// The claims a clerk adds are listed among the others in Romanian order, not after "Z".
TEST_F(ClassificationCodesTest, ClaimsAreListedInRomanianOrder) {
  for (const char* group :
       {"Țarc comunal", "Închirieri pășune", "Târg săptămânal", "Ștrand", "Taxă hotelieră"})
    addCode(db, settings, {0, QString::fromUtf8(group), "X", "X"});
  QStringList groups;
  for (const ClassificationCode& c : classificationCodes(db, CodeOrder::Group)) groups << c.group;
  // Letters with marks count as letters of their own, after the plain one. "Taxa pe pasune"
  // therefore precedes "Taxă hotelieră", though h comes before p, and "Târg" follows both, though
  // r comes before x. Case is ignored: "Paza" stands before "PSI".
  const QStringList romanian = {"Impozit pe teren intravilan",
                                "Închirieri pășune",
                                "Paza",
                                "PSI",
                                "Ștrand",
                                "Taxa pe pasune",
                                "Taxă hotelieră",
                                "Târg săptămânal",
                                "Țarc comunal",
                                "Vehicule lente"};
  // Drops the other initial claims but keeps the order of the rest. An expected claim that is
  // missing still fails the comparison, since the list would be shorter.
  groups.erase(
      std::remove_if(groups.begin(), groups.end(), [&](const QString& g) { return !romanian.contains(g); }),
      groups.end());
  EXPECT_EQ(groups, romanian);
}

}  // namespace
}  // namespace ardeva
