#pragma once

#include "base/fixed_point.h"

#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ardeva::store {
class Database;
}

// Last year's sales and purchases ("Vanzare", "Cumparare" debits) applied to the asset pages: each
// debit names its page (FISIER) and up to eight column and value pairs (CAMPi, VALi). A number
// adds to a numeric column on a purchase and subtracts from it on a sale; any other value is set as
// it is on a text column. The names come from the debit's texts, so only the asset pages and their
// own columns are accepted: a debit naming anything else changes nothing and says why.
namespace ardeva::newyear {

// One column of the page and what the debit does to it.
struct Assignment {
  QString column;              // as the page's layout names it
  std::optional<Fixed> added;  // signed; nothing when the column takes `text`
  QString text;
};

// The change a debit makes to its household's page, or why it makes none.
struct PageUpdate {
  QString table;  // as the layout names it
  std::vector<Assignment> assignments;
  QString refusal;  // empty when the change is made
};

// The change of a debit: its FISIER, its pairs in order, a purchase or a sale.
PageUpdate pageUpdate(const QString& fisier, const std::vector<std::pair<QString, QString>>& pairs,
                      bool purchase);

// A debit that changed nothing, with why.
struct SkippedDebit {
  qint64 debit = 0;
  qint64 household = 0;
  QString reason;
};

struct SalesAndPurchases {
  int applied = 0;
  std::vector<SkippedDebit> skipped;
};

// The asset pages of `db` once the sales and purchases of its Debit table are applied, in the order
// of the households; `eachDebit` hears of every debit done, with their count.
SalesAndPurchases applySalesAndPurchases(store::Database& db,
                                         const std::function<void(int done, int total)>& eachDebit);

}  // namespace ardeva::newyear
