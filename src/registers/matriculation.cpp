/*
 * Writes the matriculation register of a selection as one of three sections, land, dwellings or
 * vehicles, or as all three side by side. Each section runs its own query, ordered so that a
 * taxpayer's lines come together, and takes the tax amounts from SoldCalc through taxes(). The
 * Rows object is the state the sections share. A section alone takes a new row from it per
 * taxpayer, while in the cumulated register dwellings must run first to place everybody, and land
 * and vehicles then look the rows up. The general totals are gathered there by row and written
 * last.
 */
#include "registers/matriculation.h"

#include "base/error.h"
#include "core/messages.h"
#include "core/setting_values.h"
#include "core/tax_groups.h"
#include "sheets/report_sheet.h"
#include "sheets/sheet_writer.h"
#include "store/database.h"

#include <map>

namespace ardeva::registers {

namespace {

using sheets::Alignment;
namespace border = sheets::border;

// Entries are looked up by kind or by name, so their order carries no meaning. Dwellings and the
// cumulated register share the file base "MatricT".
const MatriculationKind kKinds[] = {
    {Matriculation::Land, "teren", "Terenuri", "MatT", "Listare Matricola"},
    {Matriculation::Dwellings, "cladiri", "Locuinte - Anexe", "MatricT", "Listare Matricole"},
    {Matriculation::Vehicles, "transport", "Mijloace de transport", "MijT", "Listare Matricole"},
    {Matriculation::Cumulated, "cumulat", "Cumulat", "MatricT", "Listare Matricole"},
};

constexpr int kPlain = 0, kBold = 1, kTitle = 2;
constexpr int kFirstRow = 8;
// Moves the land columns 5 to 17 to 13 to 25, right after the dwellings' last column, 12. The
// vehicle tax and the general total then follow at 26 and 27.
constexpr int kLandOffsetCumulated = 8;
constexpr int kVehicleTaxColumn = 26, kGeneralColumn = 27;

// Where each taxpayer stands and what the sections wrote on his row: in the cumulated register the
// dwellings section places every taxpayer of the selection, and the others write on his row.
struct Rows {
  // Decides whether rowOf hands out new rows or only finds those already placed.
  bool cumulated = false;
  std::map<qint64, int> ofHousehold;
  // Keyed by sheet row and not by household: each section adds its tax here, and the sum becomes
  // the general total.
  std::map<int, qint64> taxes;
  // The last row in use. It starts one above the first so that the increment before use lands on
  // row 8.
  int last = kFirstRow - 1;

  // The taxpayer's row, a new one for a section alone; 0 when the cumulated register has none.
  int rowOf(qint64 household) {
    // Every call uses up a row when a section stands alone, so callers ask once per taxpayer, at
    // the change of household.
    if (!cumulated) return ++last;
    auto at = ofHousehold.find(household);
    return at == ofHousehold.end() ? 0 : at->second;
  }
  // Remembers the row for the later sections; the cumulated register calls it once per taxpayer.
  int place(qint64 household) { return ofHousehold[household] = ++last; }
};

// A taxpayer's tax of the group, and of the land groups, from his balance rows.
std::map<qint64, qint64> taxes(store::Database& db, const QString& group, const Selection& s) {
  // The group comes first because its placeholder stands before those of the condition in the
  // query.
  QVariantList parameters{group};
  const QString condition = listCondition(s, parameters, QStringLiteral("g"));
  store::ResultSet rows = db.query(
      QStringLiteral("SELECT c.IDGOS, SUM(COALESCE(c.SUMA, 0)) AS SUMA FROM SoldCalc c JOIN Gospodar g ON "
                     "g.IDGOS = c.IDGOS WHERE c.GRUPA = ? AND %1 GROUP BY c.IDGOS")
          .arg(condition),
      parameters);
  std::map<qint64, qint64> of;
  for (; !rows.eof(); rows.next()) of[rows.integer("IDGOS")] = rows.integer("SUMA");
  return of;
}

// A taxpayer without a balance row in the group counts as owing 0.
qint64 taxOf(const std::map<qint64, qint64>& taxes, qint64 household) {
  auto at = taxes.find(household);
  return at == taxes.end() ? 0 : at->second;
}

// A heading cell of a section's box, rows 5 to 7, with the box's sides of its place: `sides` are
// those of its column.
void headingCell(sheets::SheetWriter& sheet, int row, int column, const QString& text, int sides) {
  // Only the outer rows close the box above and below, so rows 5 to 7 read as one tall cell.
  if (row == 5) sides |= border::Top;
  if (row == 7) sides |= border::Bottom;
  sheet.setBorders(sides);
  // An empty text still needs a blank cell to carry the borders.
  if (text.isEmpty())
    sheet.blank(row, column);
  else
    sheet.text(row, column, text);
}

// A column's heading on rows 5, 6 and 7, boxed; the name's heading runs on over the wide column
// after it, in the same box.
struct Heading {
  int column;
  QString row5, row6, row7;
  bool runsOn = false;
};
// A heading that runs on draws its left side here and its right side one column further, with no
// line between. Borders and alignment are reset at the end so that they do not spill into the rows
// below.
void headings(sheets::SheetWriter& sheet, const std::vector<Heading>& columns) {
  sheet.setFont(kPlain);
  for (const Heading& h : columns) {
    sheet.setAlignment(h.runsOn ? Alignment::Left : Alignment::Center);
    const int sides = h.runsOn ? border::Left : border::Left | border::Right;
    const QString texts[] = {h.row5, h.row6, h.row7};
    for (int row = 5; row <= 7; ++row) {
      headingCell(sheet, row, h.column, texts[row - 5], sides);
      if (h.runsOn) headingCell(sheet, row, h.column + 1, QString(), border::Right);
    }
  }
  sheet.setBorders(0);
  sheet.setAlignment(Alignment::General);
}
// Column 2 is narrow and column 3 wide in every section, so the name is written in 2 and continues
// over 3.
const Heading kNameHeading{2, "", "Numele si Prenumele", "", true};

// Rows 1 and 3 of a sheet: the locality, or the commune for every locality, and the title.
void sheetHeading(sheets::SheetWriter& sheet, const SettingValues& values, const Selection& s,
                  int titleColumn) {
  sheets::startReport(sheet, sheets::kArial9Fonts);
  sheet.setFont(kPlain);
  sheet.text(1, 1, QStringLiteral("Localitatea"));
  sheet.text(1, 3, s.allLocalities() ? values.text(QStringLiteral("LocalitateaLab")) : s.locality);
  sheet.setFont(kTitle);
  sheet.text(3, titleColumn, QStringLiteral("REGISTRUL MATRICOL"));
  sheet.setFont(kPlain);
}

// Leaves the alignment at right, which the callers count on for the numbers they write next.
void writeTaxpayer(sheets::SheetWriter& sheet, int row, const store::Record& r) {
  sheet.setFont(kPlain);
  sheet.setAlignment(Alignment::Right);
  sheet.text(row, 1, r.text("ROL"));
  sheet.setAlignment(Alignment::Left);
  sheet.text(row, 2, r.text("NUMEP"));
  sheet.setAlignment(Alignment::Right);
}

// A surface or area as the sheet's number, every decimal kept.
double valueOf(Fixed quantity) {
  // Goes through the decimal text, so the number in the sheet is the one that text shows.
  return quantity.toShortString().toDouble();
}

// Leaves the cell empty for zero, so that only what a taxpayer really has stands out.
void numberIfAny(sheets::SheetWriter& sheet, int row, int column, double value) {
  if (value != 0) sheet.number(row, column, value);
}

// The land categories and their columns past the offset.
struct Category {
  QString name;
  int column;
};
// Pastures and hayfields share column 10, so their quantities end up in one sum.
const Category kInside[] = {
    {"Curti-constructii", 5}, {"Teren arabil", 6}, {"Vie", 7}, {"Livada", 8}, {"Padure", 9},
    {"Pasune", 10},           {"Faneata", 10}};
const Category kOutside[] = {{"Teren arabil", 12},
                             {"Vie pe rod", 13},
                             {"Livada pe rod", 14},
                             {"Fond forestier sau alt teren", 15},
                             {"Pasuni - fanete", 16}};

// Gives 0 for a name that is not listed, which no real column uses. The match is exact, letter
// case included.
int categoryColumn(bool inside, const QString& name) {
  // The two arrays differ in length and so in type, hence the generic parameter.
  auto find = [&](const auto& categories) {
    for (const Category& c : categories)
      if (c.name == name) return c.column;
    return 0;
  };
  return inside ? find(kInside) : find(kOutside);
}

// The land section: a row per taxpayer with land lines, the quantities per category (those of a
// category added up, the pastures with the hayfields) and the two land taxes.
bool land(store::Database& db, const SettingValues& values, const Selection& s, sheets::SheetWriter& sheet,
          Rows& rows, Progress& progress) {
  progress.setDescription(QStringLiteral("Calculez Matricole Teren..."));
  // Added to every land column below, headings and amounts alike; 0 when the section stands alone.
  const int k = rows.cumulated ? kLandOffsetCumulated : 0;
  QVariantList parameters;
  QString condition = listCondition(s, parameters, QStringLiteral("g"));
  // Lines without a quantity are dropped only in the section alone. In the cumulated register the
  // taxpayers are already chosen, and a line with no quantity does no harm.
  if (!rows.cumulated && !s.withoutAssets) condition += QStringLiteral(" AND d.CANT > 0");
  store::ResultSet lines = db.query(
      QStringLiteral(
          "SELECT d.IDGOS, g.ROL, g.NUMEP, d.GRUPA, d.DENUM, d.CANT FROM Datorii d JOIN Gospodar g ON "
          "g.IDGOS = d.IDGOS WHERE d.GRUPA LIKE 'Impozit pe teren%' AND COALESCE(d.DOCJUS, '') = '' "
          "AND %1 ORDER BY g.SATUL, CAST(g.ROL AS FLOAT), d.IDGOS, d.GRUPA, d.DENUM")
          .arg(condition),
      parameters);
  // The cumulated register goes on without any land lines, because its land headings must still be
  // written.
  if (lines.isEmpty() && !rows.cumulated) return false;
  const std::map<qint64, qint64> inside = taxes(db, tax_group::kLandInside, s);
  const std::map<qint64, qint64> outside = taxes(db, tax_group::kLandOutside, s);
  if (!rows.cumulated) {
    sheetHeading(sheet, values, s, 6);
    for (auto [c, width] : {std::pair{1, 6}, {2, 4}, {3, 26}, {4, 4}}) sheet.setColumnWidth(c, width);
    for (int c = 5; c <= 20; ++c) sheet.setColumnWidth(c, 8);
  } else {
    // The range reaches past the land columns to the vehicle ones; the vehicle section runs later
    // and widens its tax column again.
    for (int c = 13; c <= 28; ++c) sheet.setColumnWidth(c, 8);
  }
  std::vector<Heading> columns = {{k + 5, "", "Curti-c.", "(mp)"},
                                  {k + 6, "", "Arabil", "(ha)"},
                                  {k + 7, "TEREN INTRAVILAN", "Vii", "(ha)"},
                                  {k + 8, "", "Livezi", "(ha)"},
                                  {k + 9, "", "Padure", "(ha)"},
                                  {k + 10, "", "Pasune", "(ha)"},
                                  {k + 11, "", "TOTAL", "impozit"},
                                  {k + 12, "", "Arabil", "(ha)"},
                                  {k + 13, "", "Vii", "(ha)"},
                                  {k + 14, "TEREN EXTRAVILAN", "Livezi", "(ha)"},
                                  {k + 15, "", "Padure", "(ha)"},
                                  {k + 16, "", "Pasune", "(ha)"},
                                  {k + 17, "", "TOTAL", "impozit"}};
  // The roll, the name and a general total belong to the section alone. In the cumulated register
  // the dwellings write the first two, and the total comes after all sections.
  if (!rows.cumulated) {
    columns.insert(columns.begin(), {{1, "", "ROL", ""}, kNameHeading});
    columns.push_back({18, "", "TOTAL", "general"});
  }
  headings(sheet, columns);

  progress.setMaximum(lines.recordCount());
  qint64 household = -1;
  int row = 0;
  // Keyed by sheet column and gathered until the household changes, because several lines can fall
  // in one category: a pasture of 1.50 and a hayfield of 0.25 give 1.75 in column 10.
  std::map<int, Fixed> quantities;
  auto flush = [&] {
    for (const auto& [column, quantity] : quantities) numberIfAny(sheet, row, column, valueOf(quantity));
    quantities.clear();
  };
  for (int n = 1; !lines.eof(); lines.next(), ++n) {
    if (lines.integer("IDGOS") != household) {
      // Must run before the row changes, since the quantities still belong to the previous
      // taxpayer. Row 0 means there was none, or one without a place in the cumulated register.
      if (row) flush();
      household = lines.integer("IDGOS");
      row = rows.rowOf(household);
      // The taxes come from the balance rows and not from the lines, so they are written once per
      // taxpayer, however many lines he has.
      const qint64 i = taxOf(inside, household), e = taxOf(outside, household);
      if (row) {
        if (!rows.cumulated) writeTaxpayer(sheet, row, lines);
        sheet.setFont(kPlain);
        sheet.setAlignment(Alignment::Right);
        sheet.number(row, k + 11, double(i));
        sheet.number(row, k + 17, double(e));
        if (rows.cumulated) {
          // Adds to what the dwellings section already put on the same row.
          rows.taxes[row] += i + e;
        } else {
          sheet.setFont(kBold);
          sheet.number(row, 18, double(i + e));
          sheet.setFont(kPlain);
        }
      }
    }
    // Every land group other than the inside one is looked up among the outside categories.
    const int column = categoryColumn(lines.text("GRUPA") == tax_group::kLandInside, lines.text("DENUM"));
    // Lines of an unknown category, or of a taxpayer without a row, add no quantity.
    if (row && column) quantities[k + column] = quantities[k + column] + lines.fixed("CANT");
    progress.setPosition(n);
  }
  // The last taxpayer has no change of household after him, so his quantities are written here.
  if (row) flush();
  return true;
}

// The dwellings section: a row per taxpayer, the surfaces of concrete or brick and of wood or
// adobe with the latest year of each, for the dwellings and for the annex, and the building tax.
bool dwellings(store::Database& db, const SettingValues& values, const Selection& s,
               sheets::SheetWriter& sheet, Rows& rows, Progress& progress) {
  progress.setDescription(QStringLiteral("Calculez Matricole Cladiri-Anexe..."));
  QVariantList parameters;
  QString condition = listCondition(s, parameters, QStringLiteral("g"));
  // Only the four dwelling surfaces count, so a taxpayer with nothing but an annex is left out of
  // the section alone. The cumulated register skips this filter, because a taxpayer missing here
  // would have no row for his land or vehicles.
  if (!rows.cumulated && !s.withoutAssets)
    condition += QStringLiteral(
        " AND COALESCE(p.C1S, 0) + COALESCE(p.C2S, 0) + COALESCE(p.C3S, 0) + COALESCE(p.C4S, 0) > 0");
  // The left join keeps taxpayers who have no row in Pag2; PAGE is NULL for them.
  store::ResultSet found = db.query(
      QStringLiteral("SELECT g.IDGOS, g.ROL, g.NUMEP, p.IDGOS AS PAGE, p.C1S, p.C1A, p.C1C, p.C2S, p.C2A, "
                     "p.C2C, p.C3S, p.C3A, p.C3C, p.C4S, p.C4A, p.C4C, p.CAS, p.CAA, p.CAC FROM Gospodar g "
                     "LEFT JOIN Pag2 p ON p.IDGOS = g.IDGOS WHERE %1 ORDER BY g.SATUL, CAST(g.ROL AS FLOAT), "
                     "g.IDGOS")
          .arg(condition),
      parameters);
  if (found.isEmpty()) return false;
  const std::map<qint64, qint64> tax = taxes(db, tax_group::kBuildings, s);
  sheetHeading(sheet, values, s, 4);
  for (auto [c, width] : {std::pair{1, 6}, {2, 4}, {3, 28}}) sheet.setColumnWidth(c, width);
  for (int c = 4; c <= 11; ++c) sheet.setColumnWidth(c, 8);
  sheet.setColumnWidth(12, 9);
  headings(sheet, {{1, "", "ROL", ""},
                   kNameHeading,
                   {4, "", "Beton,caramida", "(mp)"},
                   {5, "LOCUINTE", "anul", ""},
                   {6, "", "Lemn,chirpici", "(mp)"},
                   {7, "", "anul", ""},
                   {8, "", "Beton,caramida", "(mp)"},
                   {9, "CLADIRI ANEXE", "anul", ""},
                   {10, "", "Lemn,chirpici", "(mp)"},
                   {11, "", "anul", ""},
                   {12, "", "TOTAL", "impozit"}});
  progress.setMaximum(found.recordCount());
  for (int n = 1; !found.eof(); found.next(), ++n) {
    const qint64 household = found.integer("IDGOS");
    // Both ways give the next free row, but only place() remembers it for the land and vehicle
    // sections.
    const int row = rows.cumulated ? rows.place(household) : rows.rowOf(household);
    writeTaxpayer(sheet, row, found);
    // The building tax stands on the page of buildings: without one the taxpayer has none here.
    const qint64 t = found.isNull("PAGE") ? 0 : taxOf(tax, household);
    sheet.number(row, 12, double(t));
    // Entered even when the tax is 0, so that every placed taxpayer has a general total.
    if (rows.cumulated) rows.taxes[row] += t;
    // Concrete or brick (material 0), then wood or adobe: the surface and the latest year.
    auto building = [&](const QStringList& prefixes, int firstColumn) {
      // Index 0 holds concrete or brick, index 1 everything else. With C1 of material 0, 80 square
      // metres and year 1970, C2 of material 0, 10 and 1990, and C3 of material 2, 20 and 1985,
      // the columns from 4 on show 90, 1990, 20 and 1985.
      Fixed surface[2];
      qint64 year[2] = {0, 0};
      for (const QString& p : prefixes) {
        // The prefix and a letter make the column's name: "C1" gives C1C for the material, C1S for
        // the surface and C1A for the year.
        const int m = found.integer(p + u'C') == 0 ? 0 : 1;
        surface[m] = surface[m] + found.fixed(p + u'S');
        year[m] = std::max(year[m], found.integer(p + u'A'));
      }
      for (int m = 0; m < 2; ++m) {
        if (surface[m] > Fixed()) sheet.number(row, firstColumn + 2 * m, valueOf(surface[m]));
        numberIfAny(sheet, row, firstColumn + 2 * m + 1, double(std::max<qint64>(year[m], 0)));
      }
    };
    // Four columns each: the dwellings fill 4 to 7 and the annex 8 to 11.
    building({"C1", "C2", "C3", "C4"}, 4);
    building({"CA"}, 8);
    progress.setPosition(n);
  }
  return true;
}

// The vehicle section: alone, a row per taxpayer with vehicles, their list and the tax; in the
// cumulated register the tax on the taxpayer's row.
bool vehicles(store::Database& db, const SettingValues& values, const Selection& s,
              sheets::SheetWriter& sheet, Rows& rows, Progress& progress) {
  progress.setDescription(QStringLiteral("Calculez Matricole Auto..."));
  // These two stand before the condition's parameters, in the order of the placeholders in the
  // query. There the OR between them is in brackets, without which lines with a DOCJUS would get
  // in through its second half.
  QVariantList parameters{tax_group::kTransport, QStringLiteral("Alte autovehicule")};
  QString condition = listCondition(s, parameters, QStringLiteral("g"));
  if (!rows.cumulated && !s.withoutAssets) condition += QStringLiteral(" AND d.CANT > 0");
  store::ResultSet lines =
      db.query(QStringLiteral(
                   "SELECT d.IDGOS, g.ROL, g.NUMEP, d.DENUM, d.CANT FROM Datorii d JOIN Gospodar g ON "
                   "g.IDGOS = d.IDGOS WHERE COALESCE(d.DOCJUS, '') = '' AND (d.GRUPA = ? OR d.DENUM = ?) AND "
                   "%1 ORDER BY g.SATUL, CAST(g.ROL AS FLOAT), d.IDGOS, d.rowid")
                   .arg(condition),
               parameters);
  // As with the land, the cumulated register goes on so that the vehicle and general headings are
  // written even if nobody has a vehicle.
  if (lines.isEmpty() && !rows.cumulated) return false;
  // Only the transport group's tax is read, even for taxpayers listed through the "Alte
  // autovehicule" name.
  const std::map<qint64, qint64> tax = taxes(db, tax_group::kTransport, s);
  if (!rows.cumulated) {
    sheetHeading(sheet, values, s, 5);
    for (auto [c, width] : {std::pair{1, 6}, {2, 4}, {3, 24}, {4, 6}, {5, 50}, {6, 9}})
      sheet.setColumnWidth(c, width);
    // The taxpayers follow right under the headings, from row 6.
    rows.last = 5;
    // One row of headings, the name's and the vehicles' each boxed with the wide column after it.
    sheet.setFont(kPlain);
    // The headings fill the single row 5, so each cell carries both its top and bottom border.
    constexpr int kAround = border::Top | border::Bottom;
    for (auto [column, caption] : {std::pair{1, "ROL"}, {6, "Impozit"}}) {
      sheet.setBorders(kAround | border::Left | border::Right);
      sheet.text(5, column, QString::fromLatin1(caption));
    }
    for (auto [column, caption] : {std::pair{2, "Numele si Prenumele"}, {4, "Mijloace de transport"}}) {
      sheet.setBorders(kAround | border::Left);
      sheet.text(5, column, QString::fromLatin1(caption));
      sheet.setBorders(kAround | border::Right);
      sheet.blank(5, column + 1);
    }
    sheet.setBorders(0);
  } else {
    // Set after the land section has given this column its general width, so the wider value
    // stays.
    sheet.setColumnWidth(kVehicleTaxColumn, 9);
    headings(sheet, {{kVehicleTaxColumn, "Mij.transport", "TOTAL", "impozit"},
                     {kGeneralColumn, "", "TOTAL", "general"}});
  }
  progress.setMaximum(lines.recordCount());
  qint64 household = -1;
  int row = 0;
  QString listed;
  auto flush = [&] {
    // The list goes on the previous taxpayer's row. This leaves the alignment at left, and both
    // branches below set it back to right before writing the tax.
    if (row && !listed.isEmpty()) {
      sheet.setAlignment(Alignment::Left);
      sheet.text(row, 4, listed);
    }
    listed.clear();
  };
  for (int n = 1; !lines.eof(); lines.next(), ++n) {
    if (lines.integer("IDGOS") != household) {
      // Comes before the new row is taken, or the list would land on the next taxpayer's row. On
      // the first line there is nothing to write yet.
      flush();
      household = lines.integer("IDGOS");
      row = rows.rowOf(household);
      const qint64 t = taxOf(tax, household);
      if (row && rows.cumulated) {
        sheet.setAlignment(Alignment::Right);
        sheet.number(row, kVehicleTaxColumn, double(t));
        rows.taxes[row] += t;
      } else if (row) {
        writeTaxpayer(sheet, row, lines);
        sheet.number(row, 6, double(t));
      }
    }
    // A line with no count is not listed, though its taxpayer keeps his row and tax. Two vehicles
    // read as "Alte autovehicule 2 buc; " and further lines are appended in the same cell.
    const qint64 count = lines.fixed("CANT").wholeLei();
    if (!rows.cumulated && count > 0)
      listed += lines.text("DENUM") + u' ' + QString::number(count) + QStringLiteral(" buc; ");
    progress.setPosition(n);
  }
  // Writes the list of the last taxpayer, after whom no change of household follows.
  flush();
  return true;
}

}  // namespace

// The reference points into the constant table, so it stays valid for callers to keep. A kind that
// is not in the table throws.
const MatriculationKind& kindOf(Matriculation which) {
  for (const MatriculationKind& k : kKinds)
    if (k.which == which) return k;
  throw Error(QStringLiteral("Registrul Matricol nu are acest fel."));
}

// Gives null for an unknown name where kindOf throws, so the caller has to test the result.
const MatriculationKind* matriculationNamed(const QString& name) {
  for (const MatriculationKind& k : kKinds)
    if (k.name == name) return &k;
  return nullptr;
}

bool writeMatriculation(store::Database& db, const SettingValues& values, const Selection& s,
                        Matriculation which, sheets::SheetWriter& sheet, Progress& progress) {
  // New for each call, so no rows or totals carry over from an earlier sheet.
  Rows rows;
  switch (which) {
    case Matriculation::Land:
      return land(db, values, s, sheet, rows, progress);
    case Matriculation::Dwellings:
      return dwellings(db, values, s, sheet, rows, progress);
    case Matriculation::Vehicles:
      return vehicles(db, values, s, sheet, rows, progress);
    case Matriculation::Cumulated:
      break;
  }
  rows.cumulated = true;
  // Has to come first, since it writes the title and places the taxpayers. False means that the
  // selection holds nobody, as no filter on surfaces applies here.
  if (!dwellings(db, values, s, sheet, rows, progress)) return false;
  // The results of this and the next call are not needed: in the cumulated register both go on to
  // the end even without lines.
  land(db, values, s, sheet, rows, progress);
  vehicles(db, values, s, sheet, rows, progress);
  sheet.setFont(kBold);
  sheet.setAlignment(Alignment::Right);
  // Done last, when all three sections have added their part: 120 for buildings, 45 for land and
  // 30 for vehicles give 195 on the taxpayer's row.
  for (const auto& [row, total] : rows.taxes) sheet.number(row, kGeneralColumn, double(total));
  return true;
}

void deliverMatriculation(store::Database& db, const SettingValues& values, const Selection& selection,
                          Matriculation which, Messages& messages, Progress& progress) {
  // Looked up first, so an unknown kind throws before a sheet is created.
  const MatriculationKind& kind = kindOf(which);
  sheets::SheetWriter sheet(sheets::reportPath(kind.fileBase));
  bool written = false;
  {
    ShownProgress shown(progress);
    written = writeMatriculation(db, values, selection, which, sheet, progress);
  }
  // An empty section ends in a message under its own title, and the sheet is not delivered.
  if (!written) return messages.inform(kind.emptyTitle, kNoRoll, MessageKind::Error);
  sheets::deliverReport(sheet, messages, kMatriculationTitle);
}

}  // namespace ardeva::registers
