#include "sheets/centralizers.h"

#include "base/error.h"
#include "core/classification_codes.h"
#include "core/edition.h"
#include "core/login.h"
#include "core/messages.h"
#include "core/setting_values.h"
#include "core/tax_groups.h"
#include "core/text_rules.h"
#include "sheets/report_sheet.h"
#include "sheets/sheet_writer.h"
#include "store/database.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace ardeva::sheets {

namespace {

using store::Column;

const CentralizerKind kKinds[] = {
    {Centralizer::ByTaxName, "denumire", "Chitante - Denumire Cont", "CENTRALIZATOR DE INCASARI SI PLATI",
     "Bord"},
    {Centralizer::ByCode, "cont", "Chitante - Numar Cont",
     "CENTRALIZATOR DE INCASARI SI PLATI PE NUMAR DE CONT", "CentrZ"},
    {Centralizer::Receipts, "chitante", "Chitante - Incasator", "LISTA CHITANTELOR ELIBERATE", "ListaC"},
    {Centralizer::CashiersTotal, "incasatori", "Conturi - Incasatori total", "BORDEROU CENTRALIZATOR",
     "BordCen"},
    {Centralizer::CodeTotals, "totaluri", "Conturi - Totaluri", "CENTRALIZATOR TOTAL CONTURI", "Bord"},
    {Centralizer::Compensations, "compensari", "Centralizator compensari", "CENTRALIZATOR COMPENSARI",
     "Bord"},
};

// The four yearly taxes' amounts a per-document sheet spreads over five columns; their position in
// tax_group::kYearlyTaxes (from 1) orders the column groups, 5 orders every other tax.
using tax_group::kYearlyTaxes;
constexpr int kOtherTax = 5;

const QStringList kYearlyColumns = {QStringLiteral("Curent"), QStringLiteral("Bonif."),
                                    QStringLiteral("Ram."), QStringLiteral("Major."),
                                    QStringLiteral("Total")};

// The progress of the per-document sheets.
const QString kMakingSheet = QStringLiteral("Creez Centralizatorul...");

// Fonts of kArial8Fonts.
constexpr int kPlain = 0, kTitleFont = 2;
constexpr int kBoxed = border::Top | border::Bottom | border::Left | border::Right;

// A working table of this connection alone, dropped when the centralizer is done with it.
class WorkingTable {
 public:
  WorkingTable(store::Database& db, const QString& name, const std::vector<Column>& columns)
      : db_(db), name_(name) {
    db_.createTable(name_, columns, true);
  }
  ~WorkingTable() {
    try {
      db_.dropTable(name_);
    } catch (const Error&) {
      // Left to the end of the connection, which drops its working tables with it.
    }
  }
  WorkingTable(const WorkingTable&) = delete;
  WorkingTable& operator=(const WorkingTable&) = delete;

 private:
  store::Database& db_;
  QString name_;
};

QString periodText(const Period& period) {
  return period.from.toString(edition::kDateFormat) + QStringLiteral(" - ") +
         period.to.toString(edition::kDateFormat);
}

// Rows 1 to 3 and the title in row 5, as every per-document sheet and the receipt list start.
void writeHeading(SheetWriter& sheet, const SettingValues& values, const CentralizerKind& kind,
                  const Period& period, const QString& cashier) {
  startReport(sheet, kArial8Fonts);
  sheet.setFont(kPlain);
  sheet.text(1, 1, townHallHeading(values.text(QStringLiteral("PrimariaLab")), QStringLiteral("PRIMARIA")));
  sheet.text(2, 1, QStringLiteral("Casier"));
  sheet.text(2, 2, cashier);
  sheet.text(3, 1, QStringLiteral("Perioada"));
  sheet.text(3, 2, periodText(period));
  sheet.setFont(kTitleFont);
  sheet.text(5, 3, kind.title);
  sheet.setFont(kPlain);
}

// The reference of a document: its series, number and date; a note, order or transfer (series
// " - ") is marked as a payment order.
QString documentReference(const store::Record& r) {
  QString reference = (r.text("SERIA") + u' ' + QString::number(r.integer("NR")) + QStringLiteral(" /") +
                       r.date("DATAI").toString(edition::kDateFormat))
                          .trimmed();
  return reference.startsWith(u'-') ? QStringLiteral("O.P. ") + reference : reference;
}

// The documents a centralizer counts, as a condition on Chitante and its parameters: those of the
// period, of the kinds given, and of the cashier when there is one.
QString countedCondition(QVariantList& parameters, const Period& period, const QStringList& kinds,
                         const QString& cashier) {
  parameters << period.from << period.to;
  for (const QString& k : kinds) parameters << k;
  parameters << cashier << cashier;
  return QStringLiteral("DATAI BETWEEN ? AND ? AND TIP IN (%1) AND (? = '' OR INCANUME = ?)")
      .arg(QStringList(kinds.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}
const QStringList kCashKinds = {QStringLiteral("C"), QStringLiteral("O")};  // receipts, payment orders
const QStringList kNoteKinds = {QStringLiteral("N")};                       // accounting notes

// The columns of Centr that every per-document sheet fills, and what they hold of a Chitante line.
const std::vector<Column> kDocumentColumns = {
    Column::decimal("IDCHIT", 10),   Column::text("SATUL", 32),      Column::text("ROL", 9),
    Column::text("NUMEP", 40),       Column::text("SERIA", 10),      Column::decimal("NR", 10),
    Column::date("DATAI"),           Column::text("CODCLAS", 24),    Column::decimal("RESTANTA", 10),
    Column::decimal("PENALIT", 10),  Column::decimal("DEPOZIT", 10), Column::decimal("CURENT", 10),
    Column::decimal("REDUCERE", 10), Column::decimal("TOTAL", 10)};
const QString kDocumentNames = QStringLiteral(
    "IDCHIT, SATUL, ROL, NUMEP, SERIA, NR, DATAI, CODCLAS, RESTANTA, PENALIT, DEPOZIT, CURENT, "
    "REDUCERE, TOTAL");
const QString kDocumentValues = QStringLiteral(
    "IDCHIT, SATUL, ROL, NUMEP, SERIA, NR, DATAI, CODCLAS, RESTANTA, COALESCE(MAJOREST, 0) + "
    "COALESCE(MAJOR, 0), DEPOZIT, CURENT, REDUCERE, TOTAL");

// One column group of a per-document sheet: a yearly tax over five columns, any other over one. A
// line of a document goes to the first group whose key is the line's.
struct Group {
  QString key;
  bool yearly;
  int column;  // its first

  int width() const { return yearly ? int(kYearlyColumns.size()) : 1; }
};

// The groups from column 4 on, as `groups` lists them (key, yearly) in their order.
std::vector<Group> placeGroups(store::ResultSet& groups,
                               const std::function<QString(const store::Record&)>& keyOf,
                               const std::function<bool(const store::Record&)>& yearlyOf) {
  std::vector<Group> placed;
  int column = 4;
  for (; !groups.eof(); groups.next()) {
    placed.push_back({keyOf(groups), yearlyOf(groups), column});
    column += placed.back().width();
  }
  return placed;
}

// The widths of a per-document sheet, and the boxes of its header rows.
void layOutColumns(SheetWriter& sheet, const std::vector<Group>& groups, int headerRows, int lastColumn,
                   int totalColumn) {
  for (auto [c, width] : {std::pair{1, 8}, {2, 20}, {3, 28}}) sheet.setColumnWidth(c, width);
  for (const Group& g : groups)
    for (int i = 0; i < g.width(); ++i) sheet.setColumnWidth(g.column + i, g.yearly ? 6 : 8);
  if (totalColumn) sheet.setColumnWidth(totalColumn, 8);
  sheet.setBorders(kBoxed);
  for (int row = 7; row < 7 + headerRows; ++row)
    for (int c = 1; c <= lastColumn; ++c) sheet.blank(row, c);
}

// One sheet row per document from `row`, in the order of `lines` (of Centr), then "Totaluri :". A
// yearly tax line writes its Curent, Bonif., Ram., Major. and Total and adds its Total to the
// document's; any other line writes and adds its arrears and current. The amounts of a document are
// gathered per column first, so that two lines of one tax add up; a column no line reaches stays
// blank. `totalColumn` 0: no document totals.
void writeDocuments(SheetWriter& sheet, store::ResultSet&& lines, const std::vector<Group>& groups, int row,
                    int totalColumn, int lastColumn,
                    const std::function<QString(const store::Record&)>& keyOf) {
  std::vector<qint64> sums(size_t(lastColumn + 1), 0);
  std::vector<std::optional<qint64>> cells;
  auto flush = [&] {
    for (int c = 4; c <= lastColumn; ++c) {
      if (cells[size_t(c)]) {
        sheet.number(row, c, double(*cells[size_t(c)]));
        sums[size_t(c)] += *cells[size_t(c)];
      } else {
        sheet.blank(row, c);
      }
    }
    ++row;
  };
  auto add = [&](int c, qint64 amount) { cells[size_t(c)] = cells[size_t(c)].value_or(0) + amount; };
  qint64 document = -1;
  for (; !lines.eof(); lines.next()) {
    if (lines.integer("IDCHIT") != document) {
      if (document >= 0) flush();
      document = lines.integer("IDCHIT");
      cells.assign(size_t(lastColumn + 1), std::nullopt);
      sheet.text(row, 1, lines.text("ROL"));
      sheet.text(row, 2, lines.text("NUMEP"));
      sheet.text(row, 3, documentReference(lines));
    }
    const QString key = keyOf(lines);
    const Group& group =
        *std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
    qint64 toTotal = lines.integer("RESTANTA") + lines.integer("CURENT") + lines.integer("DEPOZIT");
    if (group.yearly) {
      const qint64 amounts[] = {lines.integer("CURENT") + lines.integer("DEPOZIT"), lines.integer("REDUCERE"),
                                lines.integer("RESTANTA"), lines.integer("PENALIT"), lines.integer("TOTAL")};
      for (int i = 0; i < 5; ++i) add(group.column + i, amounts[i]);
      toTotal = lines.integer("TOTAL");
    } else {
      add(group.column, toTotal);
    }
    if (totalColumn) add(totalColumn, toTotal);
  }
  if (document >= 0) flush();
  sheet.text(row, 3, QStringLiteral("Totaluri :"));
  for (int c = 4; c <= lastColumn; ++c) sheet.number(row, c, double(sums[size_t(c)]));
}

void writeTotalHeads(SheetWriter& sheet, int totalColumn) {
  if (!totalColumn) return;
  sheet.text(7, totalColumn, QStringLiteral("TOTAL"));
  sheet.text(8, totalColumn, QStringLiteral("general"));
}

// The sheet per document and tax name: of receipts and payment orders, or of accounting notes. A
// yearly tax is one group per person type.
void writeByTaxName(store::Database& db, const SettingValues& values, const CentralizerKind& kind,
                    Progress& progress, const Period& period, const QString& cashier, SheetWriter& sheet) {
  const bool compensations = kind.which == Centralizer::Compensations;
  progress.setDescription(kMakingSheet);
  std::vector<Column> columns = kDocumentColumns;
  for (const Column& c : {Column::decimal("NRCRT", 6), Column::text("GRUPA", 60), Column::text("TIPF", 1)})
    columns.push_back(c);
  WorkingTable centr(db, QStringLiteral("Centr"), columns);
  QString order = QStringLiteral("CASE");
  QVariantList parameters;
  for (int i = 0; i < kYearlyTaxes.size(); ++i) {
    order += QStringLiteral(" WHEN upper(GRUPA) = upper(?) THEN %1").arg(i + 1);
    parameters << kYearlyTaxes[i];
  }
  order += QStringLiteral(" ELSE %1 END").arg(kOtherTax);
  const QString counted =
      countedCondition(parameters, period, compensations ? kNoteKinds : kCashKinds, cashier);
  db.exec(
      QStringLiteral("INSERT INTO Centr (%1, NRCRT, GRUPA, TIPF) SELECT %2, %3, GRUPA, TIPF FROM Chitante "
                     "WHERE %4")
          .arg(kDocumentNames, kDocumentValues, order, counted),
      parameters);

  const auto isYearly = [](const store::Record& r) { return r.integer("NRCRT") != kOtherTax; };
  const auto keyOf = [&](const store::Record& r) {
    return isYearly(r) ? r.text("GRUPA") + u'\n' + r.text("TIPF") : r.text("GRUPA");
  };
  store::ResultSet heads = db.query(
      QStringLiteral("SELECT DISTINCT NRCRT, GRUPA, CODCLAS, TIPF FROM Centr ORDER BY NRCRT, GRUPA COLLATE "
                     "ROMANIAN, TIPF"));
  const std::vector<Group> groups = placeGroups(heads, keyOf, isYearly);
  const int end = groups.empty() ? 4 : groups.back().column + groups.back().width();
  const int totalColumn = compensations ? 0 : end;
  const int lastColumn = compensations ? end - 1 : end;

  writeHeading(sheet, values, kind, period, cashier);
  layOutColumns(sheet, groups, 4, lastColumn, totalColumn);
  sheet.text(7, 1, QStringLiteral("ROL"));
  sheet.text(7, 2, QStringLiteral("Titular"));
  sheet.text(7, 3, compensations ? QStringLiteral("Nr.O.P.") : QStringLiteral("Nr.chit."));
  sheet.text(8, 3, QStringLiteral("Borderou"));
  if (!compensations) sheet.text(9, 3, QStringLiteral("O.P."));
  heads.first();
  for (const Group& g : groups) {
    sheet.text(7, g.column, heads.text("GRUPA"));
    sheet.text(9, g.column, heads.text("CODCLAS"));
    if (g.yearly) {
      sheet.text(8, g.column,
                 heads.text("TIPF") == u"F" ? QStringLiteral("persoane fizice")
                                            : QStringLiteral("persoane juridice"));
      for (int i = 0; i < g.width(); ++i) sheet.text(10, g.column + i, kYearlyColumns[i]);
    } else {
      sheet.text(10, g.column, QStringLiteral("F.Debit"));
    }
    heads.next();
  }
  writeTotalHeads(sheet, totalColumn);
  writeDocuments(
      sheet,
      db.query(QStringLiteral("SELECT * FROM Centr ORDER BY SERIA COLLATE ROMANIAN, NR, IDCHIT, GRUPA "
                              "COLLATE ROMANIAN")),
      groups, 11, totalColumn, lastColumn, keyOf);
}

// The codes the sheet per code knows, in the order of its groups: the natural and the legal
// persons' codes of each yearly tax (tax codes, kYearlyTaxCodes of them), then those of every local
// fee by its natural persons' code.
QStringList candidateCodes(store::Database& db) {
  QStringList codes;
  for (const QString& tax : kYearlyTaxes)
    codes << classificationCode(db, tax, true) << classificationCode(db, tax, false);
  for (store::ResultSet r =
           db.query(QStringLiteral("SELECT CODCLF, CODCLJ FROM CODCL WHERE TIP <> 'I' ORDER BY CODCLF"));
       !r.eof(); r.next())
    codes << r.text("CODCLF") << r.text("CODCLJ");
  return codes;
}
constexpr int kYearlyTaxCodes = 8;

const QStringList kCodeYearlyColumns = {QStringLiteral("Curent"), QStringLiteral("Bonif."),
                                        QStringLiteral("Ram."), QStringLiteral("Major."),
                                        QStringLiteral("Total.")};

// The sheet per document and classification code, a tax code over five columns.
void writeByCode(store::Database& db, const SettingValues& values, const CentralizerKind& kind,
                 Progress& progress, const Period& period, const QString& cashier, SheetWriter& sheet) {
  progress.setDescription(kMakingSheet);
  std::vector<Column> columns = kDocumentColumns;
  for (const Column& c : {Column::decimal("NRCRT", 6), Column::text("TIP", 1)}) columns.push_back(c);
  WorkingTable centr(db, QStringLiteral("Centr"), columns);
  // A code's position among the candidates, 0 when it is none of them; an empty candidate matches
  // no line (a database whose codes are not filled in yet has none).
  QString whens;
  QVariantList parameters;
  const QStringList candidates = candidateCodes(db);
  for (int i = 0; i < candidates.size(); ++i)
    if (!candidates[i].isEmpty()) {
      whens += QStringLiteral(" WHEN ? THEN %1").arg(i + 1);
      parameters << candidates[i];
    }
  const QString position =
      whens.isEmpty() ? QStringLiteral("0") : QStringLiteral("CASE CODCLAS%1 ELSE 0 END").arg(whens);
  const QString counted = countedCondition(parameters, period, kCashKinds, cashier);
  db.exec(QStringLiteral("INSERT INTO Centr (%1, NRCRT, TIP) SELECT %2, %3, 'T' FROM Chitante WHERE %4")
              .arg(kDocumentNames, kDocumentValues, position, counted),
          parameters);
  db.exec(QStringLiteral("UPDATE Centr SET TIP = 'I' WHERE NRCRT BETWEEN 1 AND %1").arg(kYearlyTaxCodes));

  const auto keyOf = [](const store::Record& r) { return r.text("CODCLAS"); };
  store::ResultSet heads =
      db.query(QStringLiteral("SELECT DISTINCT NRCRT, CODCLAS, TIP FROM Centr ORDER BY NRCRT, TIP, CODCLAS"));
  const std::vector<Group> groups =
      placeGroups(heads, keyOf, [](const store::Record& r) { return r.text("TIP") == u"I"; });
  const int totalColumn = groups.empty() ? 4 : groups.back().column + groups.back().width();

  writeHeading(sheet, values, kind, period, cashier);
  layOutColumns(sheet, groups, 2, totalColumn, totalColumn);
  sheet.text(7, 1, QStringLiteral("R.O.L."));
  sheet.text(7, 2, QStringLiteral("Titular"));
  sheet.text(7, 3, QStringLiteral("Nr.chit."));
  sheet.text(8, 3, QStringLiteral("Borderou, O.P"));
  for (const Group& g : groups) {
    sheet.text(7, g.column, g.key);
    if (g.yearly)
      for (int i = 0; i < g.width(); ++i) sheet.text(8, g.column + i, kCodeYearlyColumns[i]);
    else
      sheet.text(8, g.column, QStringLiteral("F.Debit"));
  }
  writeTotalHeads(sheet, totalColumn);
  writeDocuments(
      sheet,
      db.query(QStringLiteral("SELECT * FROM Centr ORDER BY SERIA COLLATE ROMANIAN, NR, IDCHIT, CODCLAS")),
      groups, 9, totalColumn, totalColumn, keyOf);
}

// Writes the number, or leaves the cell blank (with its box) when it is 0.
void numberOrBlank(SheetWriter& sheet, int row, int column, qint64 value) {
  if (value)
    sheet.number(row, column, double(value));
  else
    sheet.blank(row, column);
}

// The account sheets' progress: a bar to 100, at 10 once the working table is made.
void startPreparing(Progress& progress) {
  progress.setDescription(QStringLiteral("Pregatesc centralizatorul ..."));
  progress.setMaximum(100);
}

// The title in row 3 and the period in row 4, as the account sheets start.
void writeAccountHeading(SheetWriter& sheet, const SettingValues& values, const CentralizerKind& kind,
                         const Period& period) {
  startReport(sheet, kArial8Fonts);
  sheet.setFont(kPlain);
  sheet.text(1, 1, townHallHeading(values.text(QStringLiteral("PrimariaLab")), QStringLiteral("PRIMARIA")));
  sheet.setFont(kTitleFont);
  sheet.text(3, 2, kind.title);
  sheet.setFont(kPlain);
  sheet.text(4, 2, QStringLiteral("perioada ") + periodText(period));
}

// The accountant's signature, two rows below `row`, in `column`.
void writeAccountant(SheetWriter& sheet, const SettingValues& values, int row, int column) {
  sheet.setBorders(0);
  sheet.text(row + 2, column, QStringLiteral("Contabil,"));
  sheet.text(row + 3, column, values.text(QStringLiteral("ContabilLab")));
}

// The receipts of the period, one row per document with its total; those that sum to 0 left out.
void writeReceipts(store::Database& db, const SettingValues& values, const CentralizerKind& kind,
                   Progress& progress, const Period& period, const QString& cashier, SheetWriter& sheet) {
  progress.setDescription(QStringLiteral("Caut chitantele..."));
  WorkingTable chit(db, QStringLiteral("Chit"),
                    {Column::text("SERIA", 10), Column::decimal("NR", 10), Column::date("DATAI"),
                     Column::text("INCANUME", 32), Column::decimal("TOTAL", 10)});
  QVariantList parameters;
  const QString counted = countedCondition(parameters, period, kCashKinds, cashier);
  db.exec(
      QStringLiteral("INSERT INTO Chit (SERIA, NR, DATAI, INCANUME, TOTAL) SELECT trim(upper(SERIA)), NR, "
                     "DATAI, INCANUME, SUM(TOTAL) FROM Chitante WHERE %1 GROUP BY SERIA, NR, DATAI, INCANUME "
                     "HAVING SUM(TOTAL) <> 0")
          .arg(counted),
      parameters);

  progress.setDescription(QStringLiteral("Generez lista..."));
  writeHeading(sheet, values, kind, period, cashier);
  sheet.setBorders(kBoxed);
  const QStringList heads = {QStringLiteral("Nr.Crt."), QStringLiteral("Seria"),     QStringLiteral("Numar"),
                             QStringLiteral("Data"),    QStringLiteral("Incasator"), QStringLiteral("Total")};
  for (int c = 0; c < heads.size(); ++c) sheet.text(7, c + 1, heads[c]);
  int row = 7;
  qint64 sum = 0;
  for (store::ResultSet r =
           db.query(QStringLiteral("SELECT * FROM Chit ORDER BY SERIA COLLATE ROMANIAN, NR"));
       !r.eof(); r.next()) {
    ++row;
    sheet.number(row, 1, row - 7);
    sheet.text(row, 2, r.text("SERIA").isEmpty() ? QStringLiteral(" - ") : r.text("SERIA"));
    sheet.number(row, 3, double(r.integer("NR")));
    sheet.text(row, 4, r.date("DATAI").toString(edition::kDateFormat));
    sheet.text(row, 5, r.text("INCANUME"));
    sheet.number(row, 6, double(r.integer("TOTAL")));
    sum += r.integer("TOTAL");
  }
  sheet.text(row + 2, 5, QStringLiteral("TOTAL"));
  sheet.number(row + 2, 6, double(sum));
}

// What each cashier took per claim, code and kind of person, of every cashier.
void writeCashiersTotal(store::Database& db, const SettingValues& values, const CentralizerKind& kind,
                        Progress& progress, const Period& period, SheetWriter& sheet) {
  startPreparing(progress);
  WorkingTable bc(db, QStringLiteral("BC"),
                  {Column::text("GRUPA", 60), Column::text("CODCLAS", 24), Column::text("TIPF", 1),
                   Column::text("INCANUME", 32), Column::decimal("TOTAL", 10)});
  progress.setPosition(10);
  QVariantList parameters;
  const QString counted = countedCondition(parameters, period, kCashKinds, {});
  db.exec(
      QStringLiteral("INSERT INTO BC (GRUPA, CODCLAS, TIPF, INCANUME, TOTAL) SELECT GRUPA, CODCLAS, TIPF, "
                     "INCANUME, SUM(TOTAL) FROM Chitante WHERE %1 GROUP BY GRUPA, CODCLAS, TIPF, INCANUME")
          .arg(counted),
      parameters);
  progress.setPosition(100);

  writeAccountHeading(sheet, values, kind, period);
  const double widths[] = {25, 13, 12, 22, 7};
  for (int c = 0; c < 5; ++c) sheet.setColumnWidth(c + 1, widths[c]);
  sheet.setBorders(kBoxed);
  const QStringList heads = {QStringLiteral("Denumire creanta"), QStringLiteral("Cod clasificare"),
                             QStringLiteral("Tip persoana"), QStringLiteral("Incasator"),
                             QStringLiteral("Suma")};
  for (int c = 0; c < heads.size(); ++c) sheet.text(6, c + 1, heads[c]);
  int row = 6;
  qint64 groupSum = 0, sum = 0;
  auto closeGroup = [&] {
    sheet.text(++row, 1, QStringLiteral("TOTAL"));
    sheet.number(row, 5, double(groupSum));
  };
  std::optional<QString> group;
  for (store::ResultSet r = db.query(QStringLiteral("SELECT * FROM BC ORDER BY GRUPA COLLATE ROMANIAN, TIPF, "
                                                    "CODCLAS, INCANUME COLLATE ROMANIAN, TOTAL"));
       !r.eof(); r.next()) {
    const bool first = group != r.text("GRUPA");
    if (first && group) closeGroup();
    ++row;
    if (first) {
      group = r.text("GRUPA");
      groupSum = 0;
      sheet.text(row, 1, r.text("GRUPA"));
      sheet.text(row, 2, r.text("CODCLAS"));
      sheet.text(row, 3, r.text("TIPF") == u"F" ? QStringLiteral("Fizica") : QStringLiteral("Juridica"));
    }
    sheet.text(row, 4, r.text("INCANUME"));
    sheet.number(row, 5, double(r.integer("TOTAL")));
    groupSum += r.integer("TOTAL");
    sum += r.integer("TOTAL");
  }
  if (group) closeGroup();
  sheet.text(++row, 1, QStringLiteral("TOTAL GENERAL"));
  sheet.number(row, 5, double(sum));
  writeAccountant(sheet, values, row, 4);
}

// The amounts of every classification code, of every cashier.
void writeCodeTotals(store::Database& db, const SettingValues& values, const CentralizerKind& kind,
                     Progress& progress, const Period& period, SheetWriter& sheet) {
  startPreparing(progress);
  WorkingTable cenTot(
      db, QStringLiteral("CenTot"),
      {Column::text("CODCLAS", 24), Column::decimal("CURENT", 10), Column::decimal("BONIF", 10),
       Column::decimal("RESTANT", 10), Column::decimal("MAJOR", 10), Column::decimal("TOTAL", 10)});
  progress.setPosition(10);
  QVariantList parameters;
  const QString counted = countedCondition(parameters, period, kCashKinds, {});
  db.exec(QStringLiteral("INSERT INTO CenTot (CODCLAS, CURENT, BONIF, RESTANT, MAJOR, TOTAL) SELECT CODCLAS, "
                         "COALESCE(SUM(CURENT), 0) + COALESCE(SUM(DEPOZIT), 0), COALESCE(SUM(REDUCERE), 0), "
                         "COALESCE(SUM(RESTANTA), 0), COALESCE(SUM(MAJOREST), 0) + COALESCE(SUM(MAJOR), 0), "
                         "COALESCE(SUM(TOTAL), 0) FROM Chitante WHERE %1 GROUP BY CODCLAS")
              .arg(counted),
          parameters);
  progress.setPosition(100);

  writeAccountHeading(sheet, values, kind, period);
  sheet.setColumnWidth(2, 24);
  sheet.setBorders(kBoxed);
  const QStringList heads = {QStringLiteral("Cod clasificare"), QStringLiteral("Curent"),
                             QStringLiteral("Bonificatie"),     QStringLiteral("Restanta"),
                             QStringLiteral("Majorari"),        QStringLiteral("TOTAL")};
  for (int c = 0; c < heads.size(); ++c) sheet.text(6, c + 2, heads[c]);
  const QStringList amounts = {QStringLiteral("CURENT"), QStringLiteral("BONIF"), QStringLiteral("RESTANT"),
                               QStringLiteral("MAJOR"), QStringLiteral("TOTAL")};
  std::vector<qint64> sums(size_t(amounts.size()), 0);
  int row = 6;
  for (store::ResultSet r = db.query(QStringLiteral("SELECT * FROM CenTot ORDER BY CODCLAS")); !r.eof();
       r.next()) {
    sheet.text(++row, 2, r.text("CODCLAS"));
    for (int i = 0; i < amounts.size(); ++i) {
      numberOrBlank(sheet, row, i + 3, r.integer(amounts[i]));
      sums[size_t(i)] += r.integer(amounts[i]);
    }
  }
  sheet.text(++row, 2, QStringLiteral("TOTAL"));
  for (int i = 0; i < amounts.size(); ++i) numberOrBlank(sheet, row, i + 3, sums[size_t(i)]);
  writeAccountant(sheet, values, row, 2);
}

}  // namespace

QString periodProblem(const Period& period) {
  return period.from > period.to ? kPeriodRefusal : QString();
}

const CentralizerKind& kindOf(Centralizer which) {
  return kKinds[int(which)];
}

const CentralizerKind* kindNamed(const QString& name) {
  for (const CentralizerKind& k : kKinds)
    if (k.name == name) return &k;
  return nullptr;
}

QString centralizerCashier(int rank, const QString& chosen, const QString& user) {
  return mayChangeDocuments(rank) ? chosen : user;
}

void writeCentralizer(store::Database& db, const SettingValues& values, Centralizer which,
                      const Period& period, const QString& cashier, SheetWriter& sheet, Progress& progress) {
  const QString problem = periodProblem(period);
  if (!problem.isEmpty()) throw Error(problem);
  const CentralizerKind& kind = kindOf(which);
  switch (which) {
    case Centralizer::ByTaxName:
    case Centralizer::Compensations:
      return writeByTaxName(db, values, kind, progress, period, cashier, sheet);
    case Centralizer::ByCode:
      return writeByCode(db, values, kind, progress, period, cashier, sheet);
    case Centralizer::Receipts:
      return writeReceipts(db, values, kind, progress, period, cashier, sheet);
    case Centralizer::CashiersTotal:
      return writeCashiersTotal(db, values, kind, progress, period, sheet);
    case Centralizer::CodeTotals:
      return writeCodeTotals(db, values, kind, progress, period, sheet);
  }
}

void deliverCentralizer(store::Database& db, const SettingValues& values, Centralizer which,
                        const Period& period, const QString& cashier, Messages& messages,
                        Progress& progress) {
  const QString problem = periodProblem(period);
  if (!problem.isEmpty()) throw Error(problem);
  const CentralizerKind& kind = kindOf(which);
  SheetWriter sheet(reportPath(kind.fileBase));
  const bool perDocument =
      which == Centralizer::ByTaxName || which == Centralizer::ByCode || which == Centralizer::Compensations;
  try {
    ShownProgress shown(progress);
    writeCentralizer(db, values, which, period, cashier, sheet, progress);
  } catch (const Error&) {
    // What a per-document sheet holds so far is still of use to the accountant.
    if (perDocument) deliverReport(sheet, messages, kind.caption);
    throw;
  }
  deliverReport(sheet, messages, kind.caption);
}

}  // namespace ardeva::sheets
