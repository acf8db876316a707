#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace ardeva::store {
class Database;
}

// The asset pages of a household: which table and which of its fields each page shows, and how a
// page is read and stored. Pages 5, 8, 9 and 10 share the row of Pag5, each with its own fields.
namespace ardeva::asset_pages {

struct Page {
  int number;        // 1..11, the page's tab
  QString table;
  QString title;
  QStringList fields;
};

const std::vector<Page>& pages();
const Page& page(int number);

using Values = QHash<QString, QVariant>;  // by field name

// The stored values of the page; a missing row is created empty first. A zone or rank text that is
// not in its list reads as the default one.
Values load(store::Database& db, int number, qint64 household, const QString& defaultZone, const QString& defaultRank);
// Stores exactly the page's fields of the household's row, in one statement.
void save(store::Database& db, int number, qint64 household, const Values& values);

// Page 11: the first of its four yearly-tax rows (1..4) that has both a credit ("Sold") and arrears
// or increases, which cannot be stored; 0 when there is none.
int creditWithArrears(const Values& values);
inline const QString kCreditWithArrears = QStringLiteral("Nu puteti avea si sold si restanta!");

}  // namespace ardeva::asset_pages
