// The table layouts hold the values that the program writes into them.

#include "core/schema.h"
#include "admin/administrator_settings.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "register/assessment_run.h"
#include "register/asset_pages.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/scripted.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace ardeva {
namespace {

// Test bed of one data directory: addHousehold() registers a household, set() writes straight into
// its pages, assess() runs the assessment over the households added so far, and quantity() reads
// back what was stored in the obligation rows. The pages must be filled before assess().
class SchemaTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override { rates.load(db, settings); }
  qint64 addHousehold(const QString& type) {
    households::Household h{0, "Deleni", QString::number(++roll), "Pop Ion"};
    h.type = type;
    h.id = households::add(db, settings, h, "A", "IV");
    // The copy is taken once the new identifier is in it, because assess() hands these copies to
    // the assessment.
    assessed.push_back(h);
    return h.id;
  }
  void set(const QString& table, const QString& column, const QString& value, qint64 household) {
    // Names of tables and columns cannot be bound as parameters, so they are put into the text.
    // The value goes through Fixed, which keeps 35000.5 exact, and must be a readable number.
    db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE IDGOS = ?").arg(table, column),
            {QVariant::fromValue(*Fixed::parse(value.toStdString())), household});
  }
  void assess() {
    assessment::Context context{db, settings, rates, messages, progress};
    for (const households::Household& h : assessed) ASSERT_TRUE(assessment::assessHousehold(context, h));
  }
  QString quantity(qint64 household, const QString& name) {
    store::ResultSet row =
        db.query("SELECT CANT FROM Datorii WHERE IDGOS = ? AND DENUM = ?", {household, name});
    // A missing row gives "none", so it cannot pass for a quantity of 0.
    return row.isEmpty() ? QStringLiteral("none") : row.fixed("CANT").toShortString();
  }

  admin::AdministratorSettings rates;
  test::ScriptedMessages messages;
  SilentProgress progress;
  std::vector<households::Household> assessed;
  int roll = 0;
};

// The assets of a firm of the commune, with the legal rates: each line's quantity is stored whole.
TEST_F(SchemaTest, AFirmWithLargeAssetsIsAssessed) {
  qint64 firm = addHousehold("JURIDICA");
  struct Case {
    const char* table;
    const char* column;
    const char* value;
    const char* line;
    const char* quantity;
  };
  // Lines fed by two columns appear twice with the same total: 60000 x 3 = 180000 and 35000.5 +
  // 15000 = 50000.5.
  const Case cases[] = {
      {"Pag2", "V1", "150000", "Cladiri", "150000"},
      {"Pag5", "TRAC1", "60000", "Tractoare inmatriculate 1", "180000"},
      {"Pag5", "TBUC1", "3", "Tractoare inmatriculate 1", "180000"},
      {"Pag5", "APA10", "150000", "Vapoare", "150000"},
      {"Pag4", "CCA", "35000.5", "Curti-constructii", "50000.5"},  // 5 ha of yards
      {"Pag4", "CCB", "15000", "Curti-constructii", "50000.5"},
  };
  for (const Case& c : cases) set(c.table, c.column, c.value, firm);
  assess();
  for (const Case& c : cases) EXPECT_EQ(quantity(firm, c.line), c.quantity) << c.column;
}

// With every rate 0 (so that no amount stands in the way) and every number of the pages at the
// most its column holds, each obligation row takes its quantity.
TEST_F(SchemaTest, TheLargestPagesFitTheirObligationRows) {
  for (const SettingDefinition& d : settingDefinitions())
    if (d.kind == SettingDefinition::Kind::Number) rates.setText(d.name, "0");
  qint64 person = addHousehold("FIZICA"), firm = addHousehold("JURIDICA");
  for (const QString& table : asset_pages::tables())
    for (const store::Column& c : schema::table(table).columns) {
      // IDGOS is left alone because set() finds the row by it.
      if (c.name == u"IDGOS" || c.type != store::Column::Type::Decimal ||
          asset_pages::kind(c.name) != asset_pages::Kind::Number)
        continue;
      // The size counts the decimals too: size 12 with scale 4 gives 99999999.9999, and scale 0
      // gives nines with no point.
      QString largest =
          QString(c.size - c.scale, u'9') + (c.scale ? u'.' + QString(c.scale, u'9') : QString());
      for (qint64 household : {person, firm}) set(table, c.name, largest, household);
    }
  assess();
  // 4 x 99999999.
  EXPECT_EQ(quantity(firm, "Cladiri"), "399999996");
  EXPECT_EQ(quantity(firm, "Cladiri-Anexe"), "199999998");
  EXPECT_EQ(quantity(person, "Cladiri"), "3999999.96");
  // 5 x 99999999.9999, so the decimals are carried through the sum.
  EXPECT_EQ(quantity(person, "Curti-constructii"), "499999999.9995");
  // 999999 x 999999, a product of twelve whole digits.
  EXPECT_EQ(quantity(person, "Tractoare inmatriculate 4"), "999998000001");
  EXPECT_EQ(quantity(person, "Vapoare"), "999999");
}

}  // namespace
}  // namespace ardeva
