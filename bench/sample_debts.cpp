/*
 * Generates rows for Datorii from a seed, household after household, until the requested count is
 * reached. The values are drawn from one generator in sequence, so adding, removing or moving a
 * draw changes the data that follows it. Each row is written by column name and then put into the
 * order of the schema's layout.
 */
#include "sample_debts.h"

#include "base/fixed_point.h"
#include "core/schema.h"

#include <QDate>
#include <QStringList>
#include <QVariantHash>
#include <random>
#include <stdexcept>

using ardeva::Fixed;
using ardeva::store::Column;

namespace bench {

const std::vector<Column>& datoriiColumns() {
  return ardeva::schema::table("Datorii").columns;
}

static QVariantList inLayoutOrder(const QVariantHash& values) {
  // The count catches a column added to or dropped from the layout. The names must agree too,
  // since value() gives an invalid QVariant for a name it lacks.
  if (values.size() != qsizetype(datoriiColumns().size()))
    throw std::logic_error("the rows of the benchmark do not match the layout of Datorii");
  QVariantList row;
  for (const Column& c : datoriiColumns()) row << values.value(c.name);
  return row;
}

Assessment assessment(int count, unsigned seed) {
  static const QStringList groups = {"Impozit pe clădiri persoane fizice",
                                     "Impozit pe teren intravilan",
                                     "Impozit pe teren extravilan",
                                     "Taxă asupra mijloacelor de transport",
                                     "Taxă de salubrizare",
                                     "Taxă de pășunat",
                                     "Taxă pentru apă potabilă",
                                     "Taxă specială de pază",
                                     "Chirie teren agricol",
                                     "Amenzi contravenționale",
                                     "Taxă pentru certificatul fiscal",
                                     "Majorări de întârziere"};
  static const QStringList villages = {"Ardeva", "Valea Ștefănești", "Dealu Mare", "Târgșoru Vechi",
                                       "Izvoru Rece"};
  static const QStringList goods = {
      "Casă de locuit", "Anexă gospodărească", "Teren arabil", "Pășune", "Fâneață", "Livadă", "Vie",
      "Pădure",         "Autoturism",          "Tractor",      "Căruță", "Grajd"};
  static const QStringList units = {"mp", "ha", "buc", "mc"};
  static const QStringList kinds = {"C", "T", "M"};
  std::mt19937 rng(seed);
  auto pick = [&](const QStringList& from) { return from[qsizetype(rng() % from.size())]; };
  // The upper limit is included: lei(20) gives 0 to 20 whole lei.
  auto lei = [&](int most) { return QVariant::fromValue(Fixed::fromLei(rng() % (most + 1))); };

  Assessment a;
  a.rows.reserve(size_t(count));
  while (a.rows.size() < size_t(count)) {
    // Households are numbered from 1 without gaps, so callers can go through 1 to a.households.
    int household = ++a.households;
    QString village = pick(villages);
    QString role = QStringLiteral("%1/%2").arg(household).arg(rng() % 40 + 1);
    // Days stop at 28, so the date is valid in every month.
    QDate declared(2009, int(rng() % 12) + 1, int(rng() % 28) + 1);
    // Gives 100 to 200 rows, about 150 on average, so 450,000 rows make about 3,000 households.
    int debts = 100 + int(rng() % 101);
    // The second condition cuts the last household short, so the total is exactly count.
    for (int nr = 1; nr <= debts && a.rows.size() < size_t(count); ++nr) {
      // Drawn once, because SUMA, REST and SUMA2 must carry the same amount in a row.
      QVariant suma = lei(2000);
      // IDDAT is taken from the size before the row is added, so the identifiers run from 1 to
      // count.
      a.rows.push_back(inLayoutOrder({
          {"IDDAT", qlonglong(a.rows.size()) + 1},
          {"IDGOS", household},
          {"DINDATA", declared},
          {"SATUL", village},
          {"ROL", role},
          {"GRUPA", pick(groups)},
          {"DENUM", pick(goods)},
          {"DOCJUS",
           QStringLiteral("Declarația nr. %1 din %2").arg(household).arg(declared.toString("dd.MM.yyyy"))},
          {"NR", nr},
          {"SUMA", suma},
          {"REST", suma},
          {"REDUC", lei(20)},
          {"UM", pick(units)},
          {"CANT", QVariant::fromValue(Fixed::fromUnits(rng() % 100'000'000))},
          {"REDUCP", lei(10)},
          {"SCUTIT", lei(5)},
          {"TIP", pick(kinds)},
          {"SUMA2", suma},
          {"RESTINI", lei(2000)},
      }));
    }
  }
  return a;
}

}  // namespace bench
