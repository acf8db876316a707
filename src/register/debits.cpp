/*
 * Turns a clerk's entry about a changed asset into a row of Debit and back, after clearing and
 * checking it. An entry is meant to pass through normalized() and then problem() before add() or
 * change() writes it. Both build the row with rowValues(), which stores what asset() says as
 * numbered name and value pairs; list() reads those pairs back through details(). SUMAINI holds
 * the signed tax and SUMAC what remains of it, and their difference is the part collected, which
 * decides whether change() and remove() may go ahead.
 */
#include "register/debits.h"

#include "core/row_insert.h"
#include "core/settings_file.h"
#include "core/tax_groups.h"
#include "core/tax_lists.h"
#include "core/text_rules.h"
#include "register/households.h"
#include "store/database.h"

#include <algorithm>

namespace ardeva::debits {

namespace {

// These names are stored in DENUM, and details() recognises an annex by comparing with kAnnex.
// With a changed text, annexes already stored would read back as main buildings.
const QString kBuilding = QStringLiteral("Cladiri");
const QString kAnnex = QStringLiteral("Cladiri-Anexe");
const QString kOtherVehicles = QStringLiteral("Alte autovehicule");
// The number of CAMP/VAL column pairs in a row. rowValues() writes no pair beyond it; the longest
// list asset() makes, for a natural person's building, has five.
constexpr int kPairs = 8;

QString yesNo(bool b) {
  return b ? QStringLiteral("DA") : QStringLiteral("NU");
}

// The land field name: its prefix, category number and zone ("AL3B", "L11A").
QString landField(const QString& prefix, int category, const QString& zone) {
  // Category 0 adds no digit, so "CC" with zone "A" gives "CCA".
  return prefix + (category > 0 ? QString::number(category) : QString()) + zone;
}

// The category and zone a land field name was made of.
std::pair<int, QString> fromLandField(const QString& field, const QString& prefix) {
  // The zone is taken as the last character and the number as what lies between: "L11A" without
  // "L" is "11A", giving 11 and "A". "CCA" leaves no digits, and the empty text converts to 0, the
  // category of yards.
  QString rest = field.mid(prefix.size());
  return {rest.chopped(1).toInt(), rest.right(1)};
}

NamedValues rowValues(const Entry& entry, Page page) {
  Asset a = asset(entry, page);
  // Static because the row is given constData() pointers into these byte arrays, which must still
  // be valid after this function returns.
  static const QList<QByteArray> names = [] {
    QList<QByteArray> n;
    for (int i = 1; i <= kPairs; ++i) n << "CAMP" + QByteArray::number(i) << "VAL" + QByteArray::number(i);
    return n;
  }();
  NamedValues row = {{"GRUPA", entry.group},  {"DOCJUS", entry.document},
                     {"NR", entry.number},    {"CATEG", entry.category},
                     {"DINDATA", entry.date}, {"PENDATA", increasesFrom(entry.date)},
                     {"DENUM", a.name},       {"FISIER", a.table}};
  // Unused pairs are written as empty texts, not left out. When change() turns a building with
  // five pairs into land with one, this clears the other four from the row.
  for (int i = 0; i < kPairs; ++i) {
    bool used = i < int(a.pairs.size());
    row.push_back({names[2 * i].constData(), used ? a.pairs[size_t(i)].first : QString()});
    row.push_back({names[2 * i + 1].constData(), used ? a.pairs[size_t(i)].second : QString()});
  }
  return row;
}

// The asset details read back from the row's pairs.
Details details(Page page, const QString& name, const store::ResultSet& row) {
  // Pairs are read by position, so this must mirror the order in which asset() writes them.
  // Numbers that cannot be read become 0.
  auto field = [&](int i) { return row.text(QStringLiteral("CAMP%1").arg(i)).trimmed(); };
  auto value = [&](int i) { return row.text(QStringLiteral("VAL%1").arg(i)).trimmed(); };
  auto fixed = [&](int i) { return Fixed::parse(value(i).toStdString()).value_or(Fixed()); };
  Details d;
  d.annex = name == kAnnex;
  switch (page) {
    case Page::NaturalBuilding:
      d.surface = fixed(1);
      d.year = value(2).toInt();
      // An empty or unreadable material becomes 1, the lowest valid number.
      d.material = std::max(1, value(3).toInt());
      d.zone = value(4);
      d.rank = value(5);
      break;
    case Page::LegalBuilding:
      d.value = fixed(1);
      d.amortized = value(2) == u"DA";
      d.unevaluated = value(3) == u"DA";
      break;
    case Page::LandInside: {
      // The prefix tells yards ("CC") from the numbered categories ("AL") and has to be known
      // before the name can be split.
      bool yards = field(1).startsWith(u"CC");
      std::tie(d.landCategory, d.zone) = fromLandField(field(1), yards ? "CC" : "AL");
      d.area = fixed(1);
      break;
    }
    case Page::LandOutside:
      std::tie(d.landCategory, d.zone) = fromLandField(field(1), "L");
      d.area = fixed(1);
      break;
    case Page::Transport: {
      // The name is kept even if it is no longer in the list of categories; capacity and count
      // then stay 0, because the list tells what the pairs mean.
      d.transport = name;
      const TransportCategory* c = transportCategory(name);
      if (!c) break;
      bool capacity = !c->capacityUnit.isEmpty();
      if (capacity) d.capacity = value(1).toLongLong();
      // The count is the second value when a capacity comes first, and the first value otherwise.
      // A category with a capacity but no count field leaves the count at 0.
      if (c->counted()) d.count = value(capacity ? 2 : 1).toLongLong();
      break;
    }
  }
  return d;
}

}  // namespace

const QStringList& categories() {
  static const QStringList all = {kPurchase, kSale, kReduction, kIncrease};
  return all;
}

const QStringList& groups() {
  return tax_group::kYearlyTaxes;
}

QString documentKind(const QString& category) {
  // A category that is neither a purchase nor an increase gets "BS", including an unknown one.
  return category == kPurchase || category == kIncrease ? QStringLiteral("BD") : QStringLiteral("BS");
}

bool changesTaxOnly(const QString& category) {
  return category == kReduction || category == kIncrease;
}

QDate increasesFrom(const QDate& date) {
  // Starting from the next day makes the result fall strictly after `date`. 14 March gives 15
  // March, 15 March gives 15 April, and 31 December gives 15 January of the next year.
  QDate next = date.addDays(1);
  return next.day() <= 15 ? QDate(next.year(), next.month(), 15)
                          : QDate(next.year(), next.month(), 15).addMonths(1);
}

Page page(const QString& group, bool juridical) {
  if (group == tax_group::kLandInside) return Page::LandInside;
  if (group == tax_group::kLandOutside) return Page::LandOutside;
  if (group == tax_group::kTransport) return Page::Transport;
  // Any group other than the three tested above is treated as buildings.
  return juridical ? Page::LegalBuilding : Page::NaturalBuilding;
}

const std::vector<TransportCategory>& transportCategories() {
  // Built and sorted once. The sort is stable, so entries whose names compare equal keep the order
  // in which they are added here.
  static const std::vector<TransportCategory> all = [] {
    std::vector<TransportCategory> c;
    for (const tax_lists::CarBand& car : tax_lists::cars()) c.push_back({obligationName(car), car.field});
    for (const tax_lists::TrailerBand& t : tax_lists::trailers()) c.push_back({obligationName(t), t.field});
    c.push_back({kOtherVehicles, "ALTE", {}, "cmc"});
    c.push_back({"Autobuze,autocare,microbuze 1", "ATB1", "ATBNR1", "cmc"});
    c.push_back({"Tractoare inmatriculate 1", "TRAC1", "TBUC1", "cmc"});
    // Boat n uses field APAn. Only the tenth is entered by capacity, and it has no count field, so
    // its number of vessels is not asked for; the others are counted.
    for (int n = 1; n <= int(tax_lists::boats().size()); ++n)
      c.push_back(
          {tax_lists::boats()[n - 1], QStringLiteral("APA%1").arg(n), {}, n == 10 ? "total tdw" : ""});
    // A band gives two categories, without and with pneumatic suspension, because the two are
    // counted in different fields.
    for (const tax_lists::HeavyVehicles* heavy : {&tax_lists::lorries(), &tax_lists::combinations()})
      for (const tax_lists::HeavyBand& band : tax_lists::bands(*heavy))
        for (bool pneumatic : {false, true})
          c.push_back({obligationName(band, pneumatic), tax_lists::field(*heavy, band.number, pneumatic)});
    std::stable_sort(c.begin(), c.end(), [](const TransportCategory& a, const TransportCategory& b) {
      return households::nameBefore(a.name, b.name);
    });
    return c;
  }();
  return all;
}

const TransportCategory* transportCategory(const QString& name) {
  const auto& all = transportCategories();
  // The name must match exactly. The pointer refers to the static list, so it stays valid and must
  // not be freed.
  auto it = std::find_if(all.begin(), all.end(), [&](const TransportCategory& c) { return c.name == name; });
  return it == all.end() ? nullptr : &*it;
}

const QStringList& insideLandCategories() {
  // Putting the yards first makes an item's index equal to its land category: 0 for yards, and
  // from 1 on the number written into the "AL" field name.
  static const QStringList all = QStringList{"Curti-constructii"} + tax_lists::insideLand();
  return all;
}

QString areaUnit(int insideCategory) {
  return insideCategory == 0 ? QStringLiteral("mp") : QStringLiteral("ha");
}

Entry normalized(Entry entry, Page page) {
  entry.document = squeezeSpaces(entry.document);
  // Only the quantities are cleared below. Zone, rank, material, land category and transport name
  // remain, so asset() can still name the asset and field that the tax change concerns.
  if (!changesTaxOnly(entry.category)) return entry;
  Details& d = entry.details;
  switch (page) {
    case Page::NaturalBuilding:
      d.surface = Fixed();
      d.year = 0;
      break;
    case Page::LegalBuilding:
      d.value = Fixed();
      break;
    case Page::LandInside:
    case Page::LandOutside:
      d.area = Fixed();
      break;
    case Page::Transport:
      d.capacity = 0;
      d.count = 0;
      break;
  }
  return entry;
}

// Returns the first refusal found, asset details before the amount. Details are checked only for a
// purchase or a sale, because normalized() has set the quantities of the other two categories to
// 0.
Problem problem(const Entry& entry, Page page, int workingYear) {
  const Details& d = entry.details;
  if (!changesTaxOnly(entry.category)) {
    switch (page) {
      case Page::NaturalBuilding:
        if (d.surface <= Fixed()) return {Field::Surface, QStringLiteral("Lipseste Suprafata construita!")};
        // Both limits are allowed: in working year 2024, 1000 and 2024 pass, while 999 and 2025
        // are refused.
        if (d.year < 1000 || d.year > workingYear)
          return {Field::Year, QStringLiteral("Anul construirii este incorect!")};
        break;
      case Page::LegalBuilding:
        if (d.value <= Fixed()) return {Field::Value, QStringLiteral("Lipseste Valoarea de inventar!")};
        break;
      case Page::LandInside:
      case Page::LandOutside:
        if (d.area <= Fixed()) return {Field::Area, QStringLiteral("Lipseste Suprafata!")};
        break;
      case Page::Transport: {
        // A transport name that is not in the list skips both checks, since nothing tells which
        // quantity it needs.
        const TransportCategory* c = transportCategory(d.transport);
        if (c && !c->capacityUnit.isEmpty() && d.capacity <= 0)
          return {Field::Capacity, QStringLiteral("Lipseste Capacitatea!")};
        if (c && c->counted() && d.count <= 0)
          return {Field::Count, QStringLiteral("Lipseste Cantitatea (buc.)!")};
        break;
      }
    }
  }
  if (entry.amount < 0)
    return {Field::Amount, QStringLiteral("Valoarea Impozitului (Debitului) nu poate fi negativa!")};
  // A purchase or a sale may have a tax of 0, but a reduction or an increase consists of nothing
  // but its amount.
  if (entry.amount == 0 && changesTaxOnly(entry.category))
    return {Field::Amount, QStringLiteral("Lipseste Valoarea Impozitului (Debitului)!")};
  return {};
}

qint64 signedAmount(const Entry& entry) {
  // A sale of 120 becomes -120 and a purchase of 120 stays 120. The entry must come without a
  // sign, which problem() enforces by refusing negative amounts.
  return entry.category == kSale || entry.category == kReduction ? -entry.amount : entry.amount;
}

// The order of the pairs is the storage format: details() finds them by position, so a pair added
// or moved here needs the same change there.
Asset asset(const Entry& entry, Page page) {
  const Details& d = entry.details;
  const QString building = d.annex ? kAnnex : kBuilding;
  switch (page) {
    case Page::NaturalBuilding: {
      // The prefix selects the column group of Pag2: "C1" gives C1S, C1A, C1C, C1Z and C1R for a
      // building, and "CA" gives CAS to CAR for an annex.
      const QString p = d.annex ? QStringLiteral("CA") : QStringLiteral("C1");
      return {building,
              "PAG2",
              {{p + "S", d.surface.toShortString()},
               {p + "A", QString::number(d.year)},
               {p + "C", QString::number(d.material)},
               {p + "Z", d.zone},
               {p + "R", d.rank}}};
    }
    case Page::LegalBuilding:
      return {building,
              "PAG2",
              {{d.annex ? "VA1" : "V1", d.value.toShortString()},
               {d.annex ? "AMA1" : "AM1", yesNo(d.amortized)},
               {d.annex ? "INVA1" : "INV1", yesNo(d.unevaluated)}}};
    case Page::LandInside:
      return {
          insideLandCategories().value(d.landCategory),
          "PAG4",
          {{landField(d.landCategory == 0 ? "CC" : "AL", d.landCategory, d.zone), d.area.toShortString()}}};
    case Page::LandOutside: {
      const auto& land = tax_lists::outsideLand();
      // Categories count from 1 while the list starts at 0, so category 3 is land[2]. A number
      // outside the list gets an empty name.
      QString name = d.landCategory >= 1 && d.landCategory <= int(land.size())
                         ? land[size_t(d.landCategory - 1)].name
                         : QString();
      return {name, "PAG1", {{landField("L", d.landCategory, d.zone), d.area.toShortString()}}};
    }
    case Page::Transport: {
      Asset a{d.transport, "PAG5", {}};
      const TransportCategory* c = transportCategory(d.transport);
      if (!c) return a;
      bool capacity = !c->capacityUnit.isEmpty();
      // The first pair holds the capacity where there is one and the count otherwise. Buses with
      // 12000 cmc and 2 vehicles give ATB1 = 12000 and ATBNR1 = 2; a counted boat gives a single
      // pair.
      a.pairs.push_back({c->field, QString::number(capacity ? d.capacity : d.count)});
      if (!c->countField.isEmpty()) a.pairs.push_back({c->countField, QString::number(d.count)});
      return a;
    }
  }
  return {};
}

std::vector<Debit> list(store::Database& db, qint64 household, bool juridical) {
  std::vector<Debit> all;
  for (store::ResultSet rows =
           db.query("SELECT * FROM Debit WHERE IDGOS = ? ORDER BY GRUPA COLLATE ROMANIAN, DINDATA, IDDEB",
                    {household});
       !rows.eof(); rows.next()) {
    // The entry gets the amount without its sign, as the clerk typed it; the category carries the
    // direction, and signedAmount() restores the sign on writing. `initial` and `remaining` keep
    // the stored signs.
    Debit d{rows.integer("IDDEB"),
            {rows.date("DINDATA"), rows.text("GRUPA"), rows.text("CATEG"), rows.text("DOCJUS"),
             rows.integer("NR"), std::abs(rows.integer("SUMAINI"))},
            rows.integer("SUMAINI"),
            rows.integer("SUMAC")};
    // The details depend on the page, which follows from the row's group and, for buildings, from
    // `juridical`. A wrong `juridical` would read a building's pairs as the other building page.
    d.entry.details = details(page(d.entry.group, juridical), rows.text("DENUM"), rows);
    all.push_back(d);
  }
  return all;
}

qint64 add(store::Database& db, SettingsFile& settings, qint64 household, const Entry& entry, Page page) {
  qint64 id = settings.nextNumber(SettingsFile::kCounters, "IDDEB").toLongLong();
  qint64 amount = signedAmount(entry);
  NamedValues row = {{"IDDEB", id}, {"IDGOS", household}};
  for (auto& value : rowValues(entry, page)) row.push_back(value);
  row.push_back({"SUMAINI", amount});
  // Nothing is collected yet, so the remaining amount starts equal to the initial one; a
  // difference between the two is what marks a debit as collected from.
  row.push_back({"SUMAC", amount});
  insertRow(db, "Debit", row);
  return id;
}

Outcome change(store::Database& db, qint64 id, const Entry& entry, Page page, bool collectedConfirmed) {
  // The transaction covers both the reading and the writing, so the decision and the update
  // concern the same state of the row. The early returns come before anything is written.
  store::Transaction transaction(db);
  store::ResultSet before = db.query("SELECT SUMAINI, SUMAC FROM Debit WHERE IDDEB = ?", {id});
  if (before.eof()) return Outcome::Gone;
  const qint64 amount = signedAmount(entry);
  // With SUMAINI 100 and SUMAC 60, 40 is collected; a new amount of 150 is then stored with SUMAC
  // 110, so the difference stays 40. Negative amounts work the same way: -100 and -60 give -40.
  const qint64 collected = before.integer("SUMAINI") - before.integer("SUMAC");
  if (collected != 0 && !collectedConfirmed) return Outcome::Collected;
  // The row carries neither IDDEB nor IDGOS, so the debit keeps its number and its household.
  NamedValues row = rowValues(entry, page);
  row.push_back({"SUMAINI", amount});
  row.push_back({"SUMAC", amount - collected});
  QStringList assignments;
  QVariantList values;
  for (const auto& [name, value] : row) {
    assignments << QLatin1String(name) + QStringLiteral(" = ?");
    values << value;
  }
  // The id is appended last because its placeholder, in the WHERE clause, follows those of the
  // assignments.
  db.exec(QStringLiteral("UPDATE Debit SET %1 WHERE IDDEB = ?").arg(assignments.join(u", ")), values << id);
  transaction.commit();
  return Outcome::Done;
}

Outcome remove(store::Database& db, qint64 id) {
  store::Transaction transaction(db);
  store::ResultSet row = db.query("SELECT SUMAINI, SUMAC FROM Debit WHERE IDDEB = ?", {id});
  if (row.eof()) return Outcome::Gone;
  // Unlike change(), no confirmation gets past this: while the two amounts differ, the row stays.
  if (row.integer("SUMAINI") != row.integer("SUMAC")) return Outcome::Collected;
  db.exec("DELETE FROM Debit WHERE IDDEB = ?", {id});
  transaction.commit();
  return Outcome::Done;
}

}  // namespace ardeva::debits
