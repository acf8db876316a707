/*
 * Describes the eleven asset pages as slices of the schema's column order and moves their values
 * between the database and a map keyed by field name. The page list is built once from the schema,
 * and load() and save() take their SQL columns from it. The kind that a field's name matches
 * decides its choices and its starting value. Reading can write: load() goes through row(), which
 * inserts an empty row when it finds none, while save() only updates, so the row has to exist
 * before it.
 */
#include "register/asset_pages.h"

#include "base/fixed_point.h"
#include "core/schema.h"
#include "core/tax_lists.h"
#include "store/database.h"

#include <QRegularExpression>
#include <stdexcept>

namespace ardeva::asset_pages {

namespace {

// The fields of a table from `first` to `last`, in the table's order.
QStringList slice(const QString& table, const QString& first, const QString& last) {
  // Both ends are included. The result follows the schema's layout, so a column added between
  // `first` and `last` joins the page by itself. An unknown `first` gives an empty list; an
  // unknown `last` lets the slice run to the end of the table.
  QStringList fields;
  bool inside = false;
  for (const store::Column& c : schema::table(table).columns) {
    inside = inside || c.name == first;
    if (inside) fields << c.name;
    if (c.name == last) break;
  }
  return fields;
}

QStringList allFields(const QString& table) {
  const auto& columns = schema::table(table).columns;
  return slice(table, columns.at(1).name, columns.back().name);  // all but IDGOS
}

// An entry's position must stay its number minus one, because page() indexes the list by number
// and does not search it. Pages that share a table can be saved independently only while their
// slices do not overlap.
std::vector<Page> build() {
  return {
      {1, "Pag1", "Teren Extravilan", allFields("Pag1")},
      {2, "Pag2", "Impozit pe cladiri", slice("Pag2", "C1S", "NR4")},
      {3, "Pag2", "Impozit pe cladiri anexe", slice("Pag2", "CAS", "INVA2")},
      {4, "Pag4", "Teren intravilan", allFields("Pag4")},
      {5, "Pag5", "Mijloace de transport", slice("Pag5", "AUTO1", "REM4")},
      {6, "Pag6", "Taxa de pasune", allFields("Pag6")},
      {7, "Pag7", "Alte taxe", allFields("Pag7")},
      {8, "Pag5", "Autovechicule transport marfa peste 12 tone / bucati", slice("Pag5", "G1A", "G15B")},
      {9, "Pag5", "Combinatii autovehicule peste 12 tone / bucati", slice("Pag5", "GC1A", "GC24B")},
      {10, "Pag5", "Mijloace de transport pe apa", slice("Pag5", "APA1", "APA13")},
      {11, "Pag8", "Restante din evidentele anterioare", allFields("Pag8")},
  };
}

}  // namespace

const std::vector<Page>& pages() {
  static const std::vector<Page> all = build();
  return all;
}

const Page& page(int number) {
  if (number < 1 || number > int(pages().size())) throw std::logic_error("no such asset page");
  return pages()[size_t(number - 1)];
}

const QStringList& tables() {
  static const QStringList all = {"Pag1", "Pag2", "Pag4", "Pag5", "Pag6", "Pag7", "Pag8"};
  return all;
}

// The patterns are anchored and exclude each other, so the order of the tests does not matter:
// "C2Z" and "CAZ2" are zones, while "C2S" matches nothing and is a number. A new choice column has
// to be added to its pattern here, or it is handled as a number.
Kind kind(const QString& field) {
  static const QRegularExpression material(QStringLiteral("^(C[1-4]C|CAC2?)$"));
  static const QRegularExpression dwelling(QStringLiteral("^NR[1-4]$"));
  static const QRegularExpression zone(QStringLiteral("^(C[1-4]Z|CAZ2?)$"));
  static const QRegularExpression rank(QStringLiteral("^(C[1-4]R|CAR2?)$"));
  static const QRegularExpression yesNo(QStringLiteral("^(AM[1-4]|INV[1-4]|AMA[12]|INVA[12])$"));
  if (material.match(field).hasMatch()) return Kind::Material;
  if (dwelling.match(field).hasMatch()) return Kind::Dwelling;
  if (zone.match(field).hasMatch()) return Kind::Zone;
  if (rank.match(field).hasMatch()) return Kind::Rank;
  if (yesNo.match(field).hasMatch()) return Kind::YesNo;
  return Kind::Number;
}

// Searches the page's whole table, not only the page's own fields: a field of page 8 is also found
// through page 5, since both lie in Pag5.
const store::Column& column(int number, const QString& field) {
  for (const store::Column& c : schema::table(page(number).table).columns)
    if (c.name == field) return c;
  throw std::logic_error("no such page field");
}

const QStringList& choices(Kind kind) {
  // Materials and dwellings are stored by index, so reordering or inserting items would change the
  // meaning of rows already stored. For dwellings, index 0 is "MOSTENITA" and index k shows the
  // text k.
  static const QStringList materials = {"1 SAU 2", "3,4 SAU 5"};
  static const QStringList dwellings = {"MOSTENITA", "1", "2", "3", "4"};
  static const QStringList none;
  switch (kind) {
    case Kind::Material:
      return materials;
    case Kind::Dwelling:
      return dwellings;
    case Kind::Zone:
      return tax_lists::zones();
    case Kind::Rank:
      return tax_lists::ranks();
    case Kind::YesNo:
    case Kind::Number:
      break;
  }
  return none;
}

QVariant emptyValue(const QString& field, const QString& defaultZone, const QString& defaultRank) {
  switch (kind(field)) {
    case Kind::Material:
      return 1;
    case Kind::Dwelling:
      // The building's number is the last character of the name: "NR3" gives 3, which is also the
      // index of "3" in the dwelling choices.
      return field.right(1).toInt();
    case Kind::Zone:
      return defaultZone;
    case Kind::Rank:
      return defaultRank;
    case Kind::YesNo:
      return QStringLiteral("NU");
    case Kind::Number:
      break;
  }
  return 0;
}

void createEmptyRow(store::Database& db, const QString& table, qint64 household, const QString& defaultZone,
                    const QString& defaultRank) {
  QStringList names;
  QVariantList values;
  for (const store::Column& c : schema::table(table).columns) {
    names << c.name;
    values << (c.name == u"IDGOS" ? QVariant(household) : emptyValue(c.name, defaultZone, defaultRank));
  }
  // Table and column names cannot be bound, so they go into the SQL text; the values are bound in
  // the same order as the names.
  db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(table, names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u',')),
          values);
}

void createEmptyRows(store::Database& db, qint64 household, const QString& defaultZone,
                     const QString& defaultRank) {
  for (const QString& table : tables()) createEmptyRow(db, table, household, defaultZone, defaultRank);
}

store::ResultSet row(store::Database& db, const QString& table, qint64 household, const QString& defaultZone,
                     const QString& defaultRank, const QString& columns) {
  QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE IDGOS = ?").arg(columns, table);
  store::ResultSet found = db.query(sql, {household});
  if (!found.isEmpty()) return found;
  createEmptyRow(db, table, household, defaultZone, defaultRank);
  // Querying again gives the caller the same columns, in the same form, as for a row that already
  // existed.
  return db.query(sql, {household});
}

Values load(store::Database& db, int number, qint64 household, const QString& defaultZone,
            const QString& defaultRank) {
  const Page& p = page(number);
  store::ResultSet stored = row(db, p.table, household, defaultZone, defaultRank, p.fields.join(u','));
  Values values;
  for (const QString& field : p.fields) {
    QVariant v = stored.isEmpty() ? QVariant() : stored.value(field);
    Kind k = kind(field);
    // The default goes only into the returned map; the stored text stays until the page is saved.
    if ((k == Kind::Zone || k == Kind::Rank) && !choices(k).contains(v.toString()))
      v = k == Kind::Zone ? defaultZone : defaultRank;
    values.insert(field, v);
  }
  return values;
}

void save(store::Database& db, int number, qint64 household, const Values& values) {
  const Page& p = page(number);
  QStringList sets;
  QVariantList parameters;
  for (const QString& field : p.fields) {
    sets << field + QStringLiteral(" = ?");
    // A field missing from `values` is not skipped but bound as an invalid QVariant, so the caller
    // has to pass the whole page, as load() returns it.
    parameters << values.value(field);
  }
  parameters << household;
  db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE IDGOS = ?").arg(p.table, sets.join(u',')), parameters);
}

int creditWithArrears(const Values& values) {
  // A missing or unreadable value counts as 0.
  auto number = [&](const QString& field) {
    return Fixed::fromVariant(values.value(field)).value_or(Fixed());
  };
  // With SOLD2 = 50, LIN2 = 0 and PEN2 = 3, row 2 has a credit and 0 + 3 > 0 owed, so the result
  // is 2 unless row 1 already conflicts.
  for (int k = 1; k <= 4; ++k) {
    bool credit = number(QStringLiteral("SOLD%1").arg(k)) > Fixed();
    bool owed = number(QStringLiteral("LIN%1").arg(k)) + number(QStringLiteral("PEN%1").arg(k)) > Fixed();
    if (credit && owed) return k;
  }
  return 0;
}

}  // namespace ardeva::asset_pages
