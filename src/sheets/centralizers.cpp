#include "sheets/centralizers.h"

#include "base/error.h"
#include "core/edition.h"
#include "core/login.h"
#include "core/setting_values.h"
#include "core/tax_groups.h"
#include "sheets/report_sheet.h"
#include "sheets/sheet_writer.h"
#include "store/database.h"

#include <algorithm>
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

// The four yearly taxes, whose amounts a per-document sheet spreads over five columns; their
// position here (from 1) orders the column groups, 5 orders every other tax.
const QStringList kYearlyTaxes = {tax_group::kBuildings, tax_group::kLandInside, tax_group::kLandOutside,
                                  tax_group::kTransport};
constexpr int kOtherTax = 5;

const QStringList kYearlyColumns = {QStringLiteral("Curent"), QStringLiteral("Bonif."),
                                    QStringLiteral("Ram."), QStringLiteral("Major."),
                                    QStringLiteral("Total")};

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
  sheet.text(1, 1, QStringLiteral("PRIMARIA ") + values.text(QStringLiteral("PrimariaLab")));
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

// One column group of a per-document sheet: a yearly tax of natural or legal persons over five
// columns, any other tax over one.
struct Group {
  QString name;
  QString code;
  QString personType;
  bool yearly;
  int column;  // its first

  int width() const { return yearly ? int(kYearlyColumns.size()) : 1; }
};

// The sheet per document and tax name: of receipts and payment orders, or of accounting notes.
void writeByTaxName(store::Database& db, const SettingValues& values, const CentralizerKind& kind,
                    const Period& period, const QString& cashier, SheetWriter& sheet) {
  const bool compensations = kind.which == Centralizer::Compensations;
  WorkingTable centr(
      db, QStringLiteral("Centr"),
      {Column::decimal("NRCRT", 6), Column::decimal("IDCHIT", 10), Column::text("SATUL", 32),
       Column::text("ROL", 9), Column::text("NUMEP", 40), Column::text("SERIA", 10),
       Column::decimal("NR", 10), Column::date("DATAI"), Column::text("GRUPA", 60),
       Column::text("CODCLAS", 24), Column::text("TIPF", 1), Column::decimal("RESTANTA", 10),
       Column::decimal("PENALIT", 10), Column::decimal("DEPOZIT", 10), Column::decimal("CURENT", 10),
       Column::decimal("REDUCERE", 10), Column::decimal("TOTAL", 10)});
  QString order = QStringLiteral("CASE");
  QVariantList parameters;
  for (int i = 0; i < kYearlyTaxes.size(); ++i) {
    order += QStringLiteral(" WHEN upper(GRUPA) = upper(?) THEN %1").arg(i + 1);
    parameters << kYearlyTaxes[i];
  }
  order += QStringLiteral(" ELSE %1 END").arg(kOtherTax);
  const QVariantList kinds = compensations ? QVariantList{QStringLiteral("N"), QStringLiteral("N")}
                                           : QVariantList{QStringLiteral("C"), QStringLiteral("O")};
  parameters << period.from << period.to << kinds << cashier << cashier;
  db.exec(QStringLiteral("INSERT INTO Centr (NRCRT, IDCHIT, SATUL, ROL, NUMEP, SERIA, NR, DATAI, GRUPA, "
                         "CODCLAS, TIPF, RESTANTA, PENALIT, DEPOZIT, CURENT, REDUCERE, TOTAL) "
                         "SELECT %1, IDCHIT, SATUL, ROL, NUMEP, SERIA, NR, DATAI, GRUPA, CODCLAS, TIPF, "
                         "RESTANTA, COALESCE(MAJOREST, 0) + COALESCE(MAJOR, 0), DEPOZIT, CURENT, REDUCERE, "
                         "TOTAL FROM Chitante WHERE DATAI BETWEEN ? AND ? AND TIP IN (?, ?) "
                         "AND (? = '' OR INCANUME = ?)")
              .arg(order),
          parameters);

  // The column groups after the document's three columns, then the general total.
  std::vector<Group> groups;
  int column = 4;
  for (store::ResultSet g = db.query(QStringLiteral("SELECT DISTINCT NRCRT, GRUPA, CODCLAS, TIPF FROM Centr "
                                                    "ORDER BY NRCRT, GRUPA COLLATE ROMANIAN, TIPF"));
       !g.eof(); g.next()) {
    groups.push_back(
        {g.text("GRUPA"), g.text("CODCLAS"), g.text("TIPF"), g.integer("NRCRT") != kOtherTax, column});
    column += groups.back().width();
  }
  const int totalColumn = compensations ? 0 : column;
  const int lastColumn = compensations ? column - 1 : column;

  writeHeading(sheet, values, kind, period, cashier);
  for (auto [c, width] : {std::pair{1, 8}, {2, 20}, {3, 28}}) sheet.setColumnWidth(c, width);
  sheet.setBorders(kBoxed);
  for (int row = 7; row <= 10; ++row)
    for (int c = 1; c <= lastColumn; ++c) sheet.blank(row, c);
  sheet.text(7, 1, QStringLiteral("ROL"));
  sheet.text(7, 2, QStringLiteral("Titular"));
  if (compensations) {
    sheet.text(7, 3, QStringLiteral("Nr.O.P."));
    sheet.text(8, 3, QStringLiteral("Borderou"));
  } else {
    sheet.text(7, 3, QStringLiteral("Nr.chit."));
    sheet.text(8, 3, QStringLiteral("Borderou"));
    sheet.text(9, 3, QStringLiteral("O.P."));
  }
  for (const Group& g : groups) {
    sheet.text(7, g.column, g.name);
    sheet.text(9, g.column, g.code);
    if (g.yearly) {
      sheet.text(
          8, g.column,
          g.personType == u"F" ? QStringLiteral("persoane fizice") : QStringLiteral("persoane juridice"));
      for (int i = 0; i < g.width(); ++i) {
        sheet.setColumnWidth(g.column + i, 6);
        sheet.text(10, g.column + i, kYearlyColumns[i]);
      }
    } else {
      sheet.setColumnWidth(g.column, 8);
      sheet.text(10, g.column, QStringLiteral("F.Debit"));
    }
  }
  if (totalColumn) {
    sheet.setColumnWidth(totalColumn, 8);
    sheet.text(7, totalColumn, QStringLiteral("TOTAL"));
    sheet.text(8, totalColumn, QStringLiteral("general"));
  }

  // One sheet row per document; its amounts gathered per column first, so that two lines of one
  // tax add up in its cells. A column no line of the document reaches stays blank.
  std::vector<qint64> sums(size_t(lastColumn + 1), 0);
  int row = 10;
  std::vector<std::optional<qint64>> cells;
  auto flush = [&] {
    if (row < 11) return;
    for (int c = 4; c <= lastColumn; ++c) {
      if (cells[size_t(c)]) {
        sheet.number(row, c, double(*cells[size_t(c)]));
        sums[size_t(c)] += *cells[size_t(c)];
      } else {
        sheet.blank(row, c);
      }
    }
  };
  qint64 document = -1;
  for (store::ResultSet r =
           db.query(QStringLiteral("SELECT * FROM Centr ORDER BY SERIA COLLATE ROMANIAN, NR, IDCHIT, "
                                   "GRUPA COLLATE ROMANIAN"));
       !r.eof(); r.next()) {
    if (r.integer("IDCHIT") != document) {
      flush();
      document = r.integer("IDCHIT");
      cells.assign(size_t(lastColumn + 1), std::nullopt);
      ++row;
      sheet.text(row, 1, r.text("ROL"));
      sheet.text(row, 2, r.text("NUMEP"));
      sheet.text(row, 3, documentReference(r));
    }
    const bool yearly = r.integer("NRCRT") != kOtherTax;
    auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
      return g.name == r.text("GRUPA") && (!yearly || g.personType == r.text("TIPF"));
    });
    auto add = [&](int c, qint64 amount) { cells[size_t(c)] = cells[size_t(c)].value_or(0) + amount; };
    qint64 toTotal = 0;
    if (yearly) {
      const qint64 amounts[] = {r.integer("CURENT") + r.integer("DEPOZIT"), r.integer("REDUCERE"),
                                r.integer("RESTANTA"), r.integer("PENALIT"), r.integer("TOTAL")};
      for (int i = 0; i < 5; ++i) add(group->column + i, amounts[i]);
      toTotal = r.integer("TOTAL");
    } else {
      toTotal = r.integer("RESTANTA") + r.integer("CURENT") + r.integer("DEPOZIT");
      add(group->column, toTotal);
    }
    if (totalColumn) add(totalColumn, toTotal);
  }
  flush();

  ++row;
  sheet.text(row, 3, QStringLiteral("Totaluri :"));
  for (int c = 4; c <= lastColumn; ++c) sheet.number(row, c, double(sums[size_t(c)]));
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
                      const Period& period, const QString& cashier, SheetWriter& sheet) {
  const QString problem = periodProblem(period);
  if (!problem.isEmpty()) throw Error(problem);
  const CentralizerKind& kind = kindOf(which);
  switch (which) {
    case Centralizer::ByTaxName:
    case Centralizer::Compensations:
      return writeByTaxName(db, values, kind, period, cashier, sheet);
    default:
      throw Error(QStringLiteral("%1 nu este inca disponibil.").arg(kind.caption));
  }
}

}  // namespace ardeva::sheets
