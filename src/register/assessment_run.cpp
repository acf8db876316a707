#include "register/assessment_run.h"

#include "base/error.h"
#include "core/messages.h"
#include "core/settings_file.h"
#include "core/tax_groups.h"
#include "core/working_year.h"
#include "register/asset_pages.h"
#include "register/land_and_buildings.h"
#include "register/rates.h"
#include "register/transport_and_local_taxes.h"
#include "store/database.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <stdexcept>

namespace ardeva::assessment {

namespace {

using namespace tax_group;

// Obligation identifiers are taken from the counter by blocks of this many.
constexpr qint64 kIdBlock = 32;

// Text as a CHAR column keeps it: without trailing blanks.
QString stored(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1) == u' ') --end;
  return text.left(end);
}

// The household's obligation rows, found by group and name (the first of each, the older first),
// read once; a row is written only when one of its values changes. Every row it writes is dated
// 1 January of the working year.
class Obligations {
 public:
  Obligations(store::Database& db, const households::Household& h, QDate from)
      : db_(db), household_(h), from_(from) {
    store::ResultSet rows = db.query(
        "SELECT IDDAT, GRUPA, DENUM, SATUL, DINDATA, SUMA, SUMA2, REST, RESTINI, UM, CANT, "
        "REDUCP, REDUC, SCUTIT FROM Datorii WHERE IDGOS = ? ORDER BY rowid",
        {h.id});
    for (; !rows.eof(); rows.next()) {
      QString key = rows.text("GRUPA") + u'\x1F' + rows.text("DENUM");
      if (rows_.contains(key)) continue;
      bool blank = false;
      for (const char* column :
           {"DINDATA", "SUMA", "SUMA2", "REST", "RESTINI", "CANT", "REDUCP", "REDUC", "SCUTIT"})
        blank = blank || rows.isNull(column);
      rows_.insert(key, {rows.integer("IDDAT"), rows.integer("SUMA"), rows.integer("SUMA2"),
                         rows.integer("REST"), rows.integer("RESTINI"), rows.text("SATUL"),
                         rows.date("DINDATA"), rows.text("UM"), rows.fixed("CANT"), rows.integer("REDUCP"),
                         rows.integer("REDUC"), rows.integer("SCUTIT"), blank});
    }
  }

  struct Row {
    qint64 id = 0;
    qint64 amount = 0, assessed = 0, arrears = 0, declaredArrears = 0;  // SUMA, SUMA2, REST, RESTINI
    // The other values the assessment writes, as stored.
    QString village;                                         // SATUL
    QDate from;                                              // DINDATA
    QString unit;                                            // UM
    Fixed quantity;                                          // CANT
    qint64 reductionPercent = 0, reduction = 0, exempt = 0;  // REDUCP, REDUC, SCUTIT
    bool blank = false;  // a value it writes is blank: the row is written whatever it holds
  };

  // How many rows the keys (group, name) add to the household's.
  qint64 newRows(const std::vector<std::pair<QString, QString>>& keys) const {
    QSet<QString> added;
    for (const auto& [group, name] : keys)
      if (QString key = group + u'\x1F' + name; !rows_.contains(key)) added.insert(key);
    return added.size();
  }
  // The identifiers the new rows take, in order.
  void reserve(qint64 first, qint64 count) {
    nextId_ = first;
    lastReserved_ = first + count;
  }

  // The row of (group, name), appended empty when the household has none.
  Row& upsert(const QString& group, const QString& name) {
    QString key = group + u'\x1F' + name;
    auto found = rows_.find(key);
    if (found != rows_.end()) return found.value();
    if (nextId_ == lastReserved_) throw std::logic_error("Obligations: more new rows than reserved");
    Row row{nextId_++};
    row.village = stored(household_.village);
    row.from = from_;
    db_.exec(
        "INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, SUMA, REST, REDUC, "
        "UM, CANT, "
        "REDUCP, SCUTIT, TIP, SUMA2, RESTINI) VALUES (?, ?, ?, ?, ?, ?, ?, '', 0, 0, 0, '', 0, 0, 0, 'A', 0, "
        "0)",
        {row.id, household_.id, row.from, household_.village, household_.roll, group, name});
    return rows_.insert(key, row).value();
  }

  // A computed tax: SUMA := (old SUMA - old SUMA2) + t, SUMA2 := t. A rate entered below 0 never
  // makes a tax, a reduction or an exemption negative: it counts as nothing.
  void write(Line line) {
    if (line.amount < Fixed()) line.amount = line.reduction = line.exempt = Fixed();
    line.reduction = std::max(line.reduction, Fixed());
    Row& row = upsert(line.group, line.name);
    qint64 t = line.amount.roundedLei();
    Row now = row;
    now.amount = row.amount - row.assessed + t;
    now.assessed = t;
    now.unit = stored(line.unit);
    now.quantity = line.quantity;
    now.reductionPercent = line.reductionPercent.roundedLei();
    now.reduction = line.reduction.roundedLei();
    now.exempt = line.exempt.roundedLei();
    if (!changes(row, now)) return;
    db_.exec(
        "UPDATE Datorii SET SATUL = ?, DINDATA = ?, SUMA = ?, SUMA2 = ?, UM = ?, CANT = ?, REDUCP = ?, REDUC "
        "= ?, "
        "SCUTIT = ? WHERE IDDAT = ?",
        {household_.village, from_, now.amount, now.assessed, line.unit, QVariant::fromValue(line.quantity),
         now.reductionPercent, now.reduction, now.exempt, row.id});
  }

  // Arrears declared on page 11: REST := old REST + c - old RESTINI, RESTINI := c.
  void writeArrears(const QString& tax, qint64 declared) {
    Row& row = upsert(tax, tax);
    Row now = row;
    now.arrears = row.arrears + declared - row.declaredArrears;
    now.declaredArrears = declared;
    now.unit = stored(QStringLiteral(" - "));
    now.quantity = Fixed::fromLei(declared > 0 ? 1 : 0);
    if (!changes(row, now)) return;
    db_.exec(
        "UPDATE Datorii SET SATUL = ?, DINDATA = ?, REST = ?, RESTINI = ?, UM = ' - ', CANT = ? WHERE IDDAT "
        "= ?",
        {household_.village, from_, now.arrears, now.declaredArrears, declared > 0 ? 1 : 0, row.id});
  }

 private:
  // Whether the row as it is to be differs from the row as stored; the row becomes the new one.
  // The village and the date are those of the household and the year.
  bool changes(Row& row, Row now) {
    now.village = stored(household_.village);
    now.from = from_;
    // A quantity read back through a double is exact up to 15 digits.
    constexpr qint64 kExactUnits = 1'000'000'000'000'000;
    bool same = !row.blank && now.amount == row.amount && now.assessed == row.assessed &&
                now.arrears == row.arrears && now.declaredArrears == row.declaredArrears &&
                now.village == row.village && now.from == row.from && now.unit == row.unit &&
                now.quantity == row.quantity && std::abs(now.quantity.units()) < kExactUnits &&
                now.reductionPercent == row.reductionPercent && now.reduction == row.reduction &&
                now.exempt == row.exempt;
    row = now;
    return !same;
  }

  store::Database& db_;
  const households::Household& household_;
  const QDate from_;
  QHash<QString, Row> rows_;
  qint64 nextId_ = 0;
  qint64 lastReserved_ = 0;
};

// Whether each column holds its value as a whole number already, so that writing it changes nothing.
bool holds(const store::Record& row, std::initializer_list<std::pair<const char*, qint64>> values) {
  return std::all_of(values.begin(), values.end(), [&](const auto& v) {
    QVariant stored = row.value(v.first);
    return stored.typeId() == QMetaType::LongLong && stored.toLongLong() == v.second;
  });
}

// The page values of the household, a missing page row created empty first.
PageValues page(Context& c, const Rates& rates, const QString& table, const households::Household& h,
                PageValues values = {}) {
  store::ResultSet row = asset_pages::row(c.db, table, h.id, rates.defaultZone(), rates.defaultRank());
  if (!row.isEmpty()) values.add(row);
  return values;
}

// The yearly taxes' arrears on page 11: restanta LINk, majorari PENk, sold SOLDk.
const QStringList& kYearlyOrder = kArrearsPageYearly;

// How many of the yearly taxes have no balance row of the household yet.
qint64 newBalances(Context& c, const households::Household& h) {
  store::ResultSet groups = c.db.query("SELECT DISTINCT GRUPA FROM SoldCalc WHERE IDGOS = ?", {h.id});
  qint64 missing = 0;
  for (const QString& group : kYearlyOrder) missing += groups.locate("GRUPA", group) ? 0 : 1;
  return missing;
}

// `nextBalanceId`: the identifier of the next balance row added, taken beforehand.
void yearlyArrears(Context& c, const Rates& rates, const households::Household& h, const PageValues& declared,
                   qint64 nextBalanceId) {
  bool withoutIncreases = h.noIncreases == u"DA" && rates.withoutIncreases();
  for (int k = 1; k <= 4; ++k) {
    const QString& group = kYearlyOrder[k - 1];
    qint64 R = declared.number(QStringLiteral("LIN%1").arg(k)).roundedLei();
    qint64 S = declared.number(QStringLiteral("SOLD%1").arg(k)).roundedLei();
    qint64 P = withoutIncreases ? 0 : declared.number(QStringLiteral("PEN%1").arg(k)).roundedLei();
    store::ResultSet balances = c.db.query(
        "SELECT IDRES, TIP, DATOR, DATORI, DEPOZ, DEPOZI, MAJOR, MAJORI FROM SoldCalc "
        "WHERE IDGOS = ? AND GRUPA = ? ORDER BY rowid",
        {h.id, group});
    if (balances.isEmpty()) {
      c.db.exec(
          "INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, REDUC, SCUTIRE, DATOR, DEPOZ, "
          "MAJOR, "
          "DATORI, DEPOZI, MAJORI, TIP) VALUES (?, ?, ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, ?, ?, ?, 'M')",
          {nextBalanceId++, h.id, h.village, h.roll, group, R, S, P, R, S, P});
      continue;
    }
    if (balances.locate("TIP", "A")) continue;  // a balance of the "A" kind is not reconciled
    balances.first();
    // Keep what was already settled of each declared amount.
    qint64 D = R - (balances.integer("DATORI") - balances.integer("DATOR"));
    qint64 E = S - (balances.integer("DEPOZI") - balances.integer("DEPOZ"));
    qint64 M = P - (balances.integer("MAJORI") - balances.integer("MAJOR"));
    if (D < 0) E -= D, D = 0;
    if (M < 0) E -= M, M = 0;
    if (E < 0) D -= E, E = 0;
    if (withoutIncreases) M = 0;
    if (holds(balances,
              {{"DEPOZI", S}, {"DATORI", R}, {"MAJORI", P}, {"DATOR", D}, {"MAJOR", M}, {"DEPOZ", E}}))
      continue;
    c.db.exec(
        "UPDATE SoldCalc SET DEPOZI = ?, DATORI = ?, MAJORI = ?, DATOR = ?, MAJOR = ?, DEPOZ = ? WHERE IDRES "
        "= ?",
        {S, R, P, D, M, E, balances.integer("IDRES")});
  }
}

// The balances of the yearly taxes from the group's obligation rows, keeping what was paid.
void balances(Context& c, const households::Household& h) {
  store::ResultSet totals = c.db.query(
      "SELECT GRUPA, SUM(SUMA) AS S, SUM(REDUC) AS R, SUM(SCUTIT) AS X FROM Datorii "
      "WHERE IDGOS = ? AND GRUPA IN (?, ?, ?, ?) GROUP BY GRUPA",
      {h.id, kBuildings, kLandInside, kLandOutside, kTransport});
  for (; !totals.eof(); totals.next()) {
    store::ResultSet balance = c.db.query(
        "SELECT IDRES, SUMA, REST, REDUC, SCUTIRE FROM SoldCalc WHERE IDGOS = ? AND "
        "GRUPA = ? ORDER BY rowid LIMIT 1",
        {h.id, totals.text("GRUPA")});
    if (balance.isEmpty()) continue;
    qint64 total = totals.integer("S");
    qint64 rest = total - (balance.integer("SUMA") - balance.integer("REST"));
    // A reduction the receipts already granted is part of what was paid: only the rest is granted again.
    qint64 granted = c.db.query("SELECT SUM(REDUCERE) AS R FROM Chitante WHERE IDGOS = ? AND GRUPA = ?",
                                {h.id, totals.text("GRUPA")})
                         .integer("R");
    qint64 reduction = std::max<qint64>(totals.integer("R") - granted, 0);
    if (holds(balance,
              {{"REST", rest}, {"SUMA", total}, {"REDUC", reduction}, {"SCUTIRE", totals.integer("X")}}))
      continue;
    c.db.exec("UPDATE SoldCalc SET REST = ?, SUMA = ?, REDUC = ?, SCUTIRE = ? WHERE IDRES = ?",
              {rest, total, reduction, totals.integer("X"), balance.integer("IDRES")});
  }
}

bool assess(Context& c, const Rates& rates, WorkingYear year, const households::Household& h) {
  if (h.roll.trimmed().isEmpty()) {
    c.messages.show(QStringLiteral("Adaugare la plata"),
                    h.name + QStringLiteral(" nu are trecut ROL-ul si a fost respins."), MessageKind::Warning,
                    button::Ok);
    return false;
  }
  c.progress.setDescription(QStringLiteral("Transfer la datorii..."));
  c.progress.setMaximum(8);
  c.progress.setPosition(0);
  ShownProgress shown(c.progress);
  try {
    store::Transaction t(c.db);
    Taxpayer taxpayer{h.type == u"JURIDICA", h.exempt == u"DA"};
    PageValues land = page(c, rates, "Pag4", h, page(c, rates, "Pag2", h, page(c, rates, "Pag1", h)));
    PageValues vehicles = page(c, rates, "Pag5", h), pasture = page(c, rates, "Pag6", h);
    PageValues localTaxes = page(c, rates, "Pag7", h), declared = page(c, rates, "Pag8", h);
    Obligations rows(c.db, h, year.firstDay());
    LandAndBuildings landLines = landAndBuildings(land, taxpayer, rates, year.number());
    PastureAndLocalTaxes local = pastureAndLocalTaxes(pasture, localTaxes, rates);
    // The steps, as the progress shows them.
    const std::vector<std::vector<Line>> steps = {landLines.landOutside,
                                                  {landLines.buildings},
                                                  {landLines.annexes},
                                                  landLines.landInside,
                                                  transport(vehicles, taxpayer, rates),
                                                  {local.pasture},
                                                  local.localTaxes};
    // The local taxes' arrears of page 11: LIN5 .. LIN11.
    const QStringList& localOrder = kArrearsPageLocal;
    // The identifiers of the rows to add, taken in one step (the obligations' by blocks).
    std::vector<std::pair<QString, QString>> keys;
    for (const std::vector<Line>& lines : steps)
      for (const Line& line : lines) keys.emplace_back(line.group, line.name);
    for (const QString& tax : localOrder) keys.emplace_back(tax, tax);
    qint64 obligationIds = (rows.newRows(keys) + kIdBlock - 1) / kIdBlock * kIdBlock;
    std::vector<qint64> first = c.settings.takeNumbers(
        SettingsFile::kCounters, {{"IDDAT", obligationIds}, {"IDRES", newBalances(c, h)}});
    rows.reserve(first[0], obligationIds);
    int step = 0;
    for (const std::vector<Line>& lines : steps) {
      for (const Line& line : lines) rows.write(line);
      c.progress.setPosition(++step);
    }
    for (int k = 0; k < 7; ++k)
      rows.writeArrears(localOrder[k], declared.number(QStringLiteral("LIN%1").arg(k + 5)).roundedLei());
    c.progress.setPosition(8);
    yearlyArrears(c, rates, h, declared, first[1]);
    balances(c, h);
    t.commit();
  } catch (const Error& e) {
    throw Error(households::aboutHousehold(h, e.message()));
  }
  return true;
}

}  // namespace

bool assessHousehold(Context& c, const households::Household& h) {
  return assess(c, Rates(c.administrator), WorkingYear::of(c.settings), h);
}

LocalityResult assessHouseholds(Context& c, const std::vector<households::Household>& list,
                                const std::function<void(int done)>& afterEach) {
  LocalityResult result;
  const Rates rates(c.administrator);
  const WorkingYear year = WorkingYear::of(c.settings);
  int done = 0;
  for (const households::Household& h : list) {
    try {
      (assess(c, rates, year, h) ? result.added : result.rejected)++;
    } catch (const Error& e) {
      c.messages.show(QStringLiteral("Adaugare la plata"), e.message(), MessageKind::Error, button::Ok);
      ++result.failed;
    }
    if (afterEach) afterEach(++done);
  }
  return result;
}

QString summary(const LocalityResult& result) {
  QString text = QStringLiteral("Au fost adaugate la plata %1 ROL-uri si respinse %2 ROL-uri.")
                     .arg(result.added)
                     .arg(result.rejected);
  if (result.failed > 0)
    text += QStringLiteral(" Nu au putut fi adaugate %1 ROL-uri din cauza erorilor.").arg(result.failed);
  return text;
}

}  // namespace ardeva::assessment
