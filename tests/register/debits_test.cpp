// Debits of the year: the day increases run from, the dialog's checks, the row each kind of asset
// writes and reads back, and the collected part kept through a change on any workstation.

#include "register/debits.h"

#include "admin/administrator_settings.h"
#include "core/tax_groups.h"
#include "register/households.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/helpers.h"

#include <gtest/gtest.h>

namespace ardeva::debits {
namespace {

using Pairs = std::vector<std::pair<QString, QString>>;

// Most tests here file debits under household 9 without a row for it in Gospodar; only the payment
// window test, which needs the household itself, inserts one.
class DebitsTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  // The debit's SUMAINI and SUMAC as stored.
  std::pair<qint64, qint64> amounts(qint64 id) {
    // SUMAINI is the whole debit and SUMAC the part still to be collected, so their difference is
    // what was collected. Both carry the sign of the category.
    store::ResultSet r = db.query("SELECT SUMAINI, SUMAC FROM Debit WHERE IDDEB = ?", {id});
    return {r.integer("SUMAINI"), r.integer("SUMAC")};
  }
  // A complete entry for the land outside page; tests vary the amount and turn it into a sale by
  // changing the category. Its date is a fifteenth, so its increases run from 15 April, a month
  // later.
  Entry purchase(qint64 amount) {
    Entry e{QDate(2009, 3, 15), tax_group::kLandOutside, kPurchase, "", 0, amount};
    e.details.landCategory = 1;
    e.details.zone = "A";
    e.details.area = Fixed::fromLei(2);
    return e;
  }
};

// The fifteenth must come strictly after the date: 14 March gives the next day, while 15 March
// gives 15 April. From 15 December on the result falls in January of the next year.
TEST(IncreasesFrom, IsTheFirstFifteenthAfterTheDate) {
  const std::pair<QDate, QDate> cases[] = {
      {QDate(2009, 3, 15), QDate(2009, 4, 15)}, {QDate(2009, 3, 14), QDate(2009, 3, 15)},
      {QDate(2009, 3, 1), QDate(2009, 3, 15)},  {QDate(2009, 3, 16), QDate(2009, 4, 15)},
      {QDate(2009, 1, 31), QDate(2009, 2, 15)}, {QDate(2009, 12, 15), QDate(2010, 1, 15)},
      {QDate(2009, 12, 31), QDate(2010, 1, 15)}};
  for (auto [date, from] : cases) EXPECT_EQ(increasesFrom(date), from) << date.toString().toStdString();
}

TEST(DebitEntry, TheKindOfDocumentAndTheSignFollowTheCategory) {
  const std::tuple<QString, QString, qint64> cases[] = {
      {kPurchase, "BD", 300}, {kIncrease, "BD", 300}, {kSale, "BS", -300}, {kReduction, "BS", -300}};
  for (const auto& [category, kind, amount] : cases) {
    EXPECT_EQ(documentKind(category), kind) << category.toStdString();
    // The entry holds 300 without a sign in all four cases; the minus comes from the category
    // alone.
    EXPECT_EQ(signedAmount({{}, {}, category, {}, 0, 300}), amount) << category.toStdString();
  }
}

// The second argument is true for a legal person, and for buildings it chooses between the two
// building pages.
TEST(DebitEntry, TheDetailsPageFollowsTheTaxAndThePersonType) {
  using namespace tax_group;
  EXPECT_EQ(page(kBuildings, false), Page::NaturalBuilding);
  EXPECT_EQ(page(kBuildings, true), Page::LegalBuilding);
  EXPECT_EQ(page(kLandInside, true), Page::LandInside);
  EXPECT_EQ(page(kLandOutside, false), Page::LandOutside);
  EXPECT_EQ(page(kTransport, false), Page::Transport);
}

TEST(DebitEntry, TheChecksOfEachDetailsPage) {
  struct Case {
    const char* what;
    Page page;
    QString category;
    Details details;
    qint64 amount;
    // Empty when the entry must be accepted; text is then empty too, and the field that problem()
    // names is not compared.
    std::optional<Field> refused;
    QString text;
  };
  auto building = [](Fixed surface, int year) {
    Details d;
    d.surface = surface;
    d.year = year;
    return d;
  };
  auto vehicle = [](const char* name, qint64 capacity, qint64 count) {
    Details d;
    d.transport = name;
    d.capacity = capacity;
    d.count = count;
    return d;
  };
  Details land;
  land.area = Fixed::fromUnits(1);  // 0.0001 ha is an area
  Details legal;
  legal.value = Fixed::fromLei(1000);
  const Fixed mp = Fixed::fromLei(80);
  // Several cases stand on both sides of a limit: year 999 is refused and 1000 accepted, 2009
  // accepted and 2010 refused. An amount of 0 passes for a purchase but not for an increase or a
  // reduction, which consist of the amount alone. Vehicles differ in what they need: a ship its
  // capacity, a boat its count.
  const Case cases[] = {
      {"building bought", Page::NaturalBuilding, kPurchase, building(mp, 2009), 100, {}, {}},
      {"no surface", Page::NaturalBuilding, kPurchase, building({}, 2009), 100, Field::Surface,
       "Lipseste Suprafata construita!"},
      {"year 999", Page::NaturalBuilding, kPurchase, building(mp, 999), 100, Field::Year,
       "Anul construirii este incorect!"},
      {"year 1000", Page::NaturalBuilding, kSale, building(mp, 1000), 100, {}, {}},
      {"after the working year", Page::NaturalBuilding, kPurchase, building(mp, 2010), 100, Field::Year,
       "Anul construirii este incorect!"},
      {"reduction without surface", Page::NaturalBuilding, kReduction, building({}, 0), 100, {}, {}},
      {"reduction without amount", Page::NaturalBuilding, kReduction, building({}, 0), 0, Field::Amount,
       "Lipseste Valoarea Impozitului (Debitului)!"},
      {"increase without amount",
       Page::Transport,
       kIncrease,
       {},
       0,
       Field::Amount,
       "Lipseste Valoarea Impozitului (Debitului)!"},
      {"purchase of 0 lei", Page::LandInside, kPurchase, land, 0, {}, {}},
      {"negative amount", Page::LandInside, kPurchase, land, -5, Field::Amount,
       "Valoarea Impozitului (Debitului) nu poate fi negativa!"},
      {"no book value", Page::LegalBuilding, kSale, {}, 10, Field::Value, "Lipseste Valoarea de inventar!"},
      {"book value", Page::LegalBuilding, kSale, legal, 10, {}, {}},
      {"no area inside", Page::LandInside, kSale, {}, 10, Field::Area, "Lipseste Suprafata!"},
      {"no area outside", Page::LandOutside, kPurchase, {}, 10, Field::Area, "Lipseste Suprafata!"},
      {"other vehicles without capacity", Page::Transport, kPurchase, vehicle("Alte autovehicule", 0, 3), 10,
       Field::Capacity, "Lipseste Capacitatea!"},
      {"other vehicles need no count",
       Page::Transport,
       kPurchase,
       vehicle("Alte autovehicule", 1500, 0),
       10,
       {},
       {}},
      {"bus without count", Page::Transport, kPurchase, vehicle("Autobuze,autocare,microbuze 1", 3000, 0), 10,
       Field::Count, "Lipseste Cantitatea (buc.)!"},
      {"ship without tdw", Page::Transport, kSale, vehicle("Vapoare", 0, 2), 10, Field::Capacity,
       "Lipseste Capacitatea!"},
      {"boat without count", Page::Transport, kSale, vehicle("Barca cu motor", 5, 0), 10, Field::Count,
       "Lipseste Cantitatea (buc.)!"},
      {"boat", Page::Transport, kSale, vehicle("Barca cu motor", 0, 1), 10, {}, {}},
  };
  for (const Case& c : cases) {
    // Normalized first, as the details of a reduction or an increase are cleared there. The checks
    // then run against 2009 as the working year, the last year of construction they accept.
    Entry e = normalized({QDate(2009, 5, 1), {}, c.category, {}, 0, c.amount, c.details}, c.page);
    Problem p = problem(e, c.page, 2009);
    EXPECT_EQ(p.text, c.text) << c.what;
    if (c.refused) {
      EXPECT_EQ(p.where, *c.refused) << c.what;
    }
  }
}

// A reduction changes the tax but not the asset, so surface and year are cleared while the zone
// stays. A purchase keeps its details whole. The document's text loses its outer blanks, and runs
// of blanks inside it become one.
TEST(DebitEntry, AChangeOfTheTaxAloneKeepsNoAssetDetails) {
  Details d;
  d.surface = Fixed::fromLei(80);
  d.year = 1990;
  d.zone = "B";
  Entry e = normalized({{}, {}, kReduction, "  scutire   an  ", 0, 40, d}, Page::NaturalBuilding);
  EXPECT_EQ(e.document, "scutire an");
  EXPECT_EQ(e.details.surface, Fixed());
  EXPECT_EQ(e.details.year, 0);
  EXPECT_EQ(e.details.zone, "B");
  EXPECT_EQ(normalized({{}, {}, kPurchase, {}, 0, 40, d}, Page::NaturalBuilding).details, d);
}

TEST(TransportCategories, AreTheTransportRowsOfOneVehicleEachInRomanianOrder) {
  const auto& all = transportCategories();
  // Stops the test here on a wrong size, as the loop and front() below need a filled list.
  ASSERT_EQ(all.size(), 114u);
  for (size_t i = 1; i < all.size(); ++i)
    EXPECT_TRUE(households::nameBefore(all[i - 1].name, all[i].name))
        << all[i - 1].name.toStdString() << " / " << all[i].name.toStdString();
  EXPECT_EQ(all.front().name, "Alte autovehicule");
  // Further rows of a numbered vehicle are left out: number 1 of the buses and of the tractors is
  // offered in other tests, but a later number gives a null pointer, as an unknown name would.
  for (const char* absent : {"Autobuze,autocare,microbuze 2", "Tractoare inmatriculate 4"})
    EXPECT_EQ(transportCategory(absent), nullptr) << absent;
  // The two names differ only in the suspension, yet lead to different columns, so the lookup has
  // to compare the whole name.
  const TransportCategory* lorry = transportCategory("Vehicule 2 axe,13-14t,susp.pneum.");
  ASSERT_TRUE(lorry);
  EXPECT_EQ(lorry->field, "G2A");
  const TransportCategory* without = transportCategory("Vehicule 2 axe,13-14t,fara susp.pneum.");
  ASSERT_TRUE(without);
  EXPECT_EQ(without->field, "G2B");
}

// Goes the full way for each kind of asset: add() turns the details into pairs of column name and
// value, the test reads them raw from the row, and list() must rebuild the same entry from them.
TEST_F(DebitsTest, EachKindOfAssetWritesItsPairsAndReadsThemBack) {
  struct Case {
    Page page;
    bool juridical;
    QString group;
    Details details;
    QString name, table;
    // Compared as a vector, so the order of the pairs in the row matters as well as their content.
    Pairs pairs;
  };
  using namespace tax_group;
  std::vector<Case> cases;
  // Shared by the cases and changed between them, each case taking a copy. It is reset before
  // another kind of asset, because a detail that the row does not store could not be read back and
  // the final comparison of entries would fail.
  Details d;
  d.surface = Fixed::parse("85.5").value();
  d.year = 1978;
  d.material = 2;
  d.zone = "B";
  d.rank = "IV";
  cases.push_back({Page::NaturalBuilding,
                   false,
                   kBuildings,
                   d,
                   "Cladiri",
                   "PAG2",
                   {{"C1S", "85.5"}, {"C1A", "1978"}, {"C1C", "2"}, {"C1Z", "B"}, {"C1R", "IV"}}});
  // The same details filed as an annex go to other columns of the same table: the surface to CAS
  // instead of C1S.
  d.annex = true;
  cases.push_back({Page::NaturalBuilding,
                   false,
                   kBuildings,
                   d,
                   "Cladiri-Anexe",
                   "PAG2",
                   {{"CAS", "85.5"}, {"CAA", "1978"}, {"CAC", "2"}, {"CAZ", "B"}, {"CAR", "IV"}}});
  d = {};
  d.value = Fixed::parse("12500.25").value();
  d.amortized = true;
  cases.push_back({Page::LegalBuilding,
                   true,
                   kBuildings,
                   d,
                   "Cladiri",
                   "PAG2",
                   {{"V1", "12500.25"}, {"AM1", "DA"}, {"INV1", "NU"}}});
  d.annex = true;
  d.amortized = false;
  d.unevaluated = true;
  cases.push_back({Page::LegalBuilding,
                   true,
                   kBuildings,
                   d,
                   "Cladiri-Anexe",
                   "PAG2",
                   {{"VA1", "12500.25"}, {"AMA1", "NU"}, {"INVA1", "DA"}}});
  d = {};
  d.zone = "A";
  d.area = Fixed::fromLei(450);
  cases.push_back({Page::LandInside, false, kLandInside, d, "Curti-constructii", "PAG4", {{"CCA", "450"}}});
  // The column name is built from category and zone: category 3 in zone E gives AL3E here, and
  // category 11 in zone D gives L11D for land outside. The case before, with no category set,
  // gives CCA.
  d.landCategory = 3;
  d.zone = "E";
  d.area = Fixed::parse("0.35").value();
  cases.push_back({Page::LandInside, false, kLandInside, d, "Faneata", "PAG4", {{"AL3E", "0.35"}}});
  d.landCategory = 11;
  d.zone = "D";
  cases.push_back(
      {Page::LandOutside, true, kLandOutside, d, "Teren cu amenajari piscicole", "PAG1", {{"L11D", "0.35"}}});
  d.landCategory = 1;
  d.zone = "A";
  cases.push_back({Page::LandOutside, true, kLandOutside, d, "Teren arabil", "PAG1", {{"L1A", "0.35"}}});
  auto vehicle = [](const char* name, qint64 capacity, qint64 count) {
    Details v;
    v.transport = name;
    v.capacity = capacity;
    v.count = count;
    return v;
  };
  // A capacity or count that the category does not store is given as 0, since it would be lost on
  // reading back. The buses and the tractors store both, each in a column of its own.
  const std::tuple<const char*, qint64, qint64, Pairs> vehicles[] = {
      {"Alte autovehicule", 1800, 0, {{"ALTE", "1800"}}},
      {"Autobuze,autocare,microbuze 1", 3200, 2, {{"ATB1", "3200"}, {"ATBNR1", "2"}}},
      {"Tractoare inmatriculate 1", 4500, 1, {{"TRAC1", "4500"}, {"TBUC1", "1"}}},
      {"Vapoare", 2500, 0, {{"APA10", "2500"}}},
      {"Barca cu motor", 0, 3, {{"APA3", "3"}}},
      {"Vehicule 2 axe,13-14t,susp.pneum.", 0, 1, {{"G2A", "1"}}},
      {"Vehicule 2 axe,13-14t,fara susp.pneum.", 0, 2, {{"G2B", "2"}}},
  };
  for (const auto& [name, capacity, count, pairs] : vehicles)
    cases.push_back(
        {Page::Transport, false, kTransport, vehicle(name, capacity, count), name, "PAG5", pairs});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString() + " " + c.pairs.front().first.toStdString());
    // Leaves the new debit as the only one, so that list() must return exactly one entry.
    db.exec("DELETE FROM Debit");
    Entry e{QDate(2009, 3, 14), c.group, kPurchase, "contract 5", 17, 120, c.details};
    qint64 id = add(db, settings, 9, e, c.page);
    store::ResultSet r = db.query("SELECT * FROM Debit WHERE IDDEB = ?", {id});
    EXPECT_EQ(r.text("DENUM"), c.name);
    EXPECT_EQ(r.text("FISIER"), c.table);
    // The day increases run from is stored with the debit: 14 March gives 15 March.
    EXPECT_EQ(r.date("PENDATA"), QDate(2009, 3, 15));
    Pairs stored;
    // A row has room for eight pairs in CAMP1 to CAMP8 and VAL1 to VAL8. Unused places have a
    // blank name and are skipped, and blanks around names and values do not count.
    for (int i = 1; i <= 8; ++i)
      if (QString f = r.text(QStringLiteral("CAMP%1").arg(i)).trimmed(); !f.isEmpty())
        stored.push_back({f, r.text(QStringLiteral("VAL%1").arg(i)).trimmed()});
    EXPECT_EQ(stored, c.pairs);
    // The person type must match the case, since a building of a natural and one of a legal person
    // are read back from different columns.
    std::vector<Debit> listed = list(db, 9, c.juridical);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].entry, e);
  }
}

// The sign exists in the table only: -300 is stored, and the list shows 300 again beside the
// category.
TEST_F(DebitsTest, ASaleIsStoredNegativeAndShownAsItsAmount) {
  Entry sale = purchase(300);
  sale.category = kSale;
  qint64 id = add(db, settings, 9, sale, Page::LandOutside);
  EXPECT_EQ(amounts(id), std::make_pair(qint64(-300), qint64(-300)));
  EXPECT_EQ(list(db, 9, false).at(0).entry.amount, 300);
  EXPECT_EQ(add(db, settings, 9, sale, Page::LandOutside), id + 1);
  // The counter holds the next number to give out, so after id and id + 1 it stands at id + 2.
  EXPECT_EQ(settings.currentNumber("SERVER", "IDDEB").toLongLong(), id + 2);
}

TEST_F(DebitsTest, AChangeKeepsWhatWasCollectedOnceConfirmed) {
  qint64 id = add(db, settings, 9, purchase(500), Page::LandOutside);
  // Nothing is collected yet, so no confirmation is needed and the open part follows the amount to
  // 600.
  EXPECT_EQ(change(db, id, purchase(600), Page::LandOutside, false), Outcome::Done);
  EXPECT_EQ(amounts(id), std::make_pair(qint64(600), qint64(600)));

  store::Database cashDesk(dir.path());  // another workstation collects 300 of it
  cashDesk.exec("UPDATE Debit SET SUMAC = 300 WHERE IDDEB = ?", {id});
  // With 300 collected, an unconfirmed change is turned down and the row stays as it was. The
  // caller can ask the user and call again with true.
  EXPECT_EQ(change(db, id, purchase(700), Page::LandOutside, false), Outcome::Collected);
  EXPECT_EQ(amounts(id), std::make_pair(qint64(600), qint64(300)));
  EXPECT_EQ(change(db, id, purchase(700), Page::LandOutside, true), Outcome::Done);
  // The collected 300 are taken off the new amount: 700 - 300 = 400.
  EXPECT_EQ(amounts(id), std::make_pair(qint64(700), qint64(400)));
  Entry sale = purchase(100);
  sale.category = kSale;
  EXPECT_EQ(change(db, id, sale, Page::LandOutside, true), Outcome::Done);
  // The collected part outlives a change of sign too: -100 - 300 = -400.
  EXPECT_EQ(amounts(id), std::make_pair(qint64(-100), qint64(-400)));
  // Takes no confirmation: a debit of which something was collected is not deleted at all.
  EXPECT_EQ(remove(db, id), Outcome::Collected);
  EXPECT_EQ(amounts(id), std::make_pair(qint64(-100), qint64(-400)));
}

TEST_F(DebitsTest, ADebitDeletedOnAnotherWorkstationIsNeitherChangedNorWrittenAgain) {
  qint64 id = add(db, settings, 9, purchase(500), Page::LandOutside);
  store::Database other(dir.path());
  EXPECT_EQ(remove(other, id), Outcome::Done);
  // Even a confirmed change must not bring the row back; the count at the end shows that nothing
  // was inserted.
  EXPECT_EQ(change(db, id, purchase(700), Page::LandOutside, true), Outcome::Gone);
  EXPECT_EQ(remove(db, id), Outcome::Gone);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Debit").integer("N"), 0);
}

TEST_F(DebitsTest, ThePaymentWindowCollectsThemWithIncreasesFromTheFifteenth) {
  // The dues are computed by a separate process that sees only the data directory, so the settings
  // and the household have to be stored before it starts.
  admin::AdministratorSettings().save(db, settings);
  db.exec(
      "INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX) VALUES (9, 'Deleni', '12', 'Pop', "
      "'FIZICA', 'NU')");
  Entry bought = purchase(1000);
  // One day earlier than the fixture's date, so that increases run from 15 March and not from 15
  // April.
  bought.date = QDate(2009, 3, 14);
  qint64 first = add(db, settings, 9, bought, Page::LandOutside);
  Entry sold = purchase(200);
  sold.category = kSale;
  add(db, settings, 9, sold, Page::LandOutside);
  // Ten days after 15 March a purchase owes 0.1% a day; a sale owes nothing.
  const std::pair<const char*, const char*> days[] = {{"2009-03-15", "0,1000"}, {"2009-03-25", "10,1010"}};
  // On 15 March itself no day has passed and 1000 are due. Ten days later the increase is 1000 x
  // 0.1 % x 10 = 10, which makes 1010.
  for (auto [date, due] : days) {
    test::ProcessResult r = test::run(ARDEVA_CLI, {"dues", dir.path(), "--idgos", "9", "--date", date});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList lines = QString::fromUtf8(r.out).remove(u'\r').split(u'\n');
    // The first debit stands two lines below the heading. If the heading is missing, indexOf gives
    // -1 and the sum is 1, which the next check catches.
    qsizetype at = lines.indexOf("Debite") + 2;
    ASSERT_GE(at, 2) << r.out.toStdString();
    EXPECT_EQ(lines.value(at), QStringLiteral("%1,Impozit pe teren extravilan,,0,Cumparare,Teren "
                                              "arabil,2009-03-14,2009-03-15,1000,1000,%2,0")
                                   .arg(first)
                                   .arg(due))
        << date;
    // The sale follows the purchase with its amount negative. It is dated 15 March, so its own
    // day, 15 April, lies after both days tried.
    EXPECT_TRUE(lines.value(at + 1).contains(",Vanzare,Teren arabil,2009-03-15,2009-04-15,-200,-200,0,"))
        << lines.value(at + 1).toStdString();
  }
}

}  // namespace
}  // namespace ardeva::debits
