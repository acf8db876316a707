#include "register/asset_pages.h"

#include "core/fixed_point.h"
#include "core/schema.h"
#include "core/store/database.h"
#include "register/households.h"

#include <QRegularExpression>
#include <stdexcept>

namespace ardeva::asset_pages {

namespace {

// The fields of a table from `first` to `last`, in the table's order.
QStringList slice(const QString& table, const QString& first, const QString& last) {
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

bool isZone(const QString& field) {
  static const QRegularExpression zone(QStringLiteral("^(C[1-4]Z|CAZ2?)$"));
  return zone.match(field).hasMatch();
}
bool isRank(const QString& field) {
  static const QRegularExpression rank(QStringLiteral("^(C[1-4]R|CAR2?)$"));
  return rank.match(field).hasMatch();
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

Values load(store::Database& db, int number, qint64 household, const QString& defaultZone, const QString& defaultRank) {
  const Page& p = page(number);
  store::ResultSet row = households::assetRow(db, p.table, household, defaultZone, defaultRank, p.fields.join(u','));
  static const QStringList kZones = {"A", "B", "C", "D"};
  static const QStringList kRanks = {"0", "I", "II", "III", "IV", "V"};
  Values values;
  for (const QString& field : p.fields) {
    QVariant v = row.isEmpty() ? QVariant() : row.value(field);
    if (isZone(field) && !kZones.contains(v.toString())) v = defaultZone;
    if (isRank(field) && !kRanks.contains(v.toString())) v = defaultRank;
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
    parameters << values.value(field);
  }
  parameters << household;
  db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE IDGOS = ?").arg(p.table, sets.join(u',')), parameters);
}

int creditWithArrears(const Values& values) {
  auto number = [&](const QString& field) {
    QVariant v = values.value(field);
    return v.metaType() == QMetaType::fromType<Fixed>() ? v.value<Fixed>()
                                                         : Fixed::parse(v.toString().toStdString()).value_or(Fixed());
  };
  for (int k = 1; k <= 4; ++k) {
    bool credit = number(QStringLiteral("SOLD%1").arg(k)) > Fixed();
    bool owed = number(QStringLiteral("LIN%1").arg(k)) + number(QStringLiteral("PEN%1").arg(k)) > Fixed();
    if (credit && owed) return k;
  }
  return 0;
}

}  // namespace ardeva::asset_pages
