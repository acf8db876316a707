#pragma once

#include "store/column.h"
#include "store/result_set.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace ardeva::store {
class Database;
}

// The asset pages of a household: the rows that hold them, which table and which of its fields
// each page shows, and how a page is read and stored. Pages 5, 8, 9 and 10 share the row of Pag5,
// each with its own fields.
namespace ardeva::asset_pages {

struct Page {
  int number;  // 1..11, the page's tab
  QString table;
  QString title;
  QStringList fields;
};

const std::vector<Page>& pages();
const Page& page(int number);

// The tables that hold a household's asset pages, one row per household each.
const QStringList& tables();

// What a field holds: a number, a choice stored as its index (the material, which dwelling of the
// owner a building is), a choice stored as its text (zone, rank), or "DA"/"NU".
enum class Kind { Number, Material, Dwelling, Zone, Rank, YesNo };
Kind kind(const QString& field);
// The column of the page's table that a field is stored in, as the table's layout declares it.
const store::Column& column(int page, const QString& field);
const QStringList& choices(Kind kind);  // the items of a choice; none for a number or "DA"/"NU"

// The value of a field on an empty page: 0, but the material "3,4 SAU 5", the default zone and
// rank, "NU" and, for building k, dwelling number k.
QVariant emptyValue(const QString& field, const QString& defaultZone, const QString& defaultRank);

// Inserts the empty row of one asset table with the household's IDGOS, and of all of them.
void createEmptyRow(store::Database& db, const QString& table, qint64 household, const QString& defaultZone,
                    const QString& defaultRank);
void createEmptyRows(store::Database& db, qint64 household, const QString& defaultZone,
                     const QString& defaultRank);
// The household's row of an asset table (the given columns), created empty first when missing.
store::ResultSet row(store::Database& db, const QString& table, qint64 household, const QString& defaultZone,
                     const QString& defaultRank, const QString& columns = QStringLiteral("*"));

using Values = QHash<QString, QVariant>;  // by field name

// The stored values of the page; a missing row is created empty first. A zone or rank text that is
// not in its list reads as the default one.
Values load(store::Database& db, int number, qint64 household, const QString& defaultZone,
            const QString& defaultRank);
// Stores exactly the page's fields of the household's row, in one statement.
void save(store::Database& db, int number, qint64 household, const Values& values);

// Page 11: the first of its four yearly-tax rows (1..4) that has both a credit ("Sold") and arrears
// or increases, which cannot be stored; 0 when there is none.
int creditWithArrears(const Values& values);
inline const QString kCreditWithArrears = QStringLiteral("Nu puteti avea si sold si restanta!");

}  // namespace ardeva::asset_pages
