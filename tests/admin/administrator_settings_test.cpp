/*
 * Checks how the administrator's settings pass between an AdministratorSettings object, the Ini
 * table and the settings file, and how the localities are kept in DefZone. The tests share the
 * fixture's db and settings, made anew for each of them, so each starts from an empty Ini. A load
 * comes first in the settings tests, since it fills the object with defaults or stored values; a
 * save then has to come before a second object can see a change.
 */
#include "admin/administrator_settings.h"
#include "admin/localities.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <stdexcept>

namespace ardeva::admin {
namespace {

// The tables made, Ini empty, as at a first start.
class AdministratorSettingsTest : public ::testing::Test, protected test::DataDirectory {};

// No save is called here: load alone writes the defaults into the empty table, one row for each
// setting definition. The rows are read by rowid, so the order in which they were inserted is part
// of what is checked.
TEST_F(AdministratorSettingsTest, AFirstStartStoresTheDefaultsInTheOrderOfTheControls) {
  AdministratorSettings values;
  values.load(db, settings);
  struct Expected {
    const char* name;
    const char* value;
  };
  const Expected defaults[] = {
      {"EC1ZA", "40"},       {"EC1ZD", "30"},       {"EC2ZB", "20"},  {"EC7ZD", "6"},
      {"EC8ZD", "16"},       {"EC4ZA", "0"},        {"EC11ZD", "0"},  {"ERED", "7"},
      {"ICRED", "7"},        {"IARED", "7"},        {"IIRED", "7"},   {"NumericEdit3", "7"},
      {"NumericEdit1", "1"}, {"NumericEdit2", "1"}, {"CoefPJ3", "5"}, {"ComboBox2", "A"},
      {"ComboBox3", "IV"},   {"ICZDR5", "0"},       {"GC24B", "0"},   {"PrimariaLab", ""}};
  for (const Expected& e : defaults) EXPECT_EQ(values.text(e.name), e.value) << e.name;

  store::ResultSet rows = db.query("SELECT FORMA, NUME, VALOARE FROM Ini ORDER BY rowid");
  EXPECT_EQ(rows.recordCount(), int(settingDefinitions().size()));
  EXPECT_EQ(rows.text("NUME"), "PrimariaLab");
  EXPECT_EQ(rows.text("FORMA"), "FORM4");
  // G1A is the first FR12 row after the FORM4 ones; stepping back one row from it shows where the
  // two groups meet.
  ASSERT_TRUE(rows.locate("NUME", "G1A"));
  EXPECT_EQ(rows.text("FORMA"), "FR12");
  rows.prior();
  EXPECT_EQ(rows.text("NUME"), "APA13");  // the window's own controls come before the frames'
  rows.last();
  EXPECT_EQ(rows.text("FORMA"), "FRCOMB");
  EXPECT_EQ(rows.text("NUME"), "GC24B");
  // This option is read from the settings file, not from Ini.
  EXPECT_EQ(settings.read("Server", "FARAMAJORARI"), "NU");
}

TEST_F(AdministratorSettingsTest, SavedValuesAndOptionsSurviveARestart) {
  AdministratorSettings values;
  values.load(db, settings);
  // Values that need normalizing: the lower-case letter comes back as C and the spaces around 2.5
  // do not spoil the number.
  values.setText("ComboBox2", "c");
  values.setText("ICCB", " 2.5 ");
  values.setText("PrimariaLab", QString::fromUtf8("Primăria Ardeva"));
  values.reductionUnder50 = true;
  values.save(db, settings);
  // Two rows added behind the object's back, after the save: a name that is no setting, which the
  // next load has to pass over, and an ERED under another FORMA, whose 99 must not replace the 7.
  db.exec("INSERT INTO Ini (FORMA, NUME, VALOARE) VALUES ('FORM4', 'Disparut', 'x'), ('FR12', 'ERED', '99')");

  // A second store on the same folder stands for the restarted program, so the values below come
  // from the tables and not from the first object.
  store::Database restarted(dir.path());
  AdministratorSettings again;
  again.load(restarted, settings);
  EXPECT_EQ(again.text("ComboBox2"), "C");
  EXPECT_EQ(again.number("ICCB").toString(2), "2.50");
  EXPECT_EQ(again.text("PrimariaLab"), QString::fromUtf8("Primăria Ardeva"));
  EXPECT_TRUE(again.reductionUnder50);
  EXPECT_FALSE(again.previewReceipt);
  EXPECT_EQ(settings.read("Server", "BONIF50"), "DA");
  EXPECT_EQ(again.text("ERED"), "7");  // a row of another owner is not the window's ERED

  // A text the combo box does not offer leaves it without a choice, so it reads back empty and
  // raises no error.
  again.setText("ComboBox3", "nu exista");
  EXPECT_EQ(again.text("ComboBox3"), "");
  // A name the program misspells never reads as an empty value.
  EXPECT_THROW(again.text("PrimariaLb"), std::logic_error);
  EXPECT_THROW(again.number("ICBB"), std::logic_error);
}

TEST_F(AdministratorSettingsTest, TheLegacyFileFillsAnEmptySettingsTable) {
  // The file has no names, so a line's position alone says which setting it fills: four texts, the
  // two combo boxes, then the numbers. The seventh line, 41, replaces the default 40 of EC1ZA.
  QStringList lines = {"Primaria Ardeva", "Bacau", "Ion Primar", "Ana Contabil", "B", "III", "41"};
  test::writeFile(QDir(dir.path()).filePath("Ardeva.bin"), lines.join("\r\n").toLatin1());
  AdministratorSettings values;
  values.load(db, settings);
  EXPECT_EQ(values.text("PrimariaLab"), "Primaria Ardeva");
  EXPECT_EQ(values.text("JudetulLab"), "Bacau");
  EXPECT_EQ(values.text("ContabilLab"), "Ana Contabil");
  EXPECT_EQ(values.text("ComboBox2"), "B");
  EXPECT_EQ(values.text("ComboBox3"), "III");
  EXPECT_EQ(values.text("EC1ZA"), "41");  // the first number of the window
  EXPECT_EQ(values.text("EC1ZB"), "37");  // the file ended: the rest keep their values
  // The values taken from the file are in Ini after the load, without a save.
  EXPECT_EQ(db.query("SELECT VALOARE FROM Ini WHERE NUME = 'JudetulLab'").text("VALOARE"), "Bacau");
}

TEST_F(AdministratorSettingsTest, LocalityNamesAreUniqueAfterSqueezingSpaces) {
  // The id passed in is 0; the call gives the locality the next number and returns it, here 1,
  // then 2 and 3.
  qint64 first = addLocality(db, settings, {0, "Valea Mare", "B", "IV"});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(addLocality(db, settings, {0, "Deleni", "A", "V"}), 2);
  EXPECT_EQ(localityProblem(db, ""), "Nu ati specificat localitatea!");
  EXPECT_EQ(localityProblem(db, "Valea Mare"), "Localitatea specificat exista deja!");
  EXPECT_EQ(localityProblem(db, "Valea Mare   "), "Localitatea specificat exista deja!");
  // The third argument is the id of the locality being changed, whose own name does not count as
  // taken; with id 2 the same name clashes with locality 1.
  EXPECT_EQ(localityProblem(db, "Valea Mare", first), "");  // itself, while being changed
  EXPECT_EQ(localityProblem(db, "Valea Mare", 2), "Localitatea specificat exista deja!");
  EXPECT_EQ(addLocality(db, settings, {0, "Bogdana", "C", "0"}), 3);
  std::vector<Locality> listed = localities(db);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].name + listed[1].name + listed[2].name, "BogdanaDeleniValea Mare");  // by name
  EXPECT_EQ(listed[1].id, 2);
  EXPECT_EQ(listed[1].zone + listed[1].rank, "AV");
  // Rows 3 and 2 are deleted around the change of row 1, so the one row left shows that each call
  // acted on its own id.
  deleteLocality(db, 3);
  updateLocality(db, {first, "Valea", "C", "III"});
  deleteLocality(db, 2);
  store::ResultSet rows = db.query("SELECT ID, LOCALIT, ZONA, RANG FROM DefZone");
  ASSERT_EQ(rows.recordCount(), 1);
  EXPECT_EQ(rows.text("LOCALIT") + rows.text("ZONA") + rows.text("RANG"), "ValeaCIII");
}

}  // namespace
}  // namespace ardeva::admin
