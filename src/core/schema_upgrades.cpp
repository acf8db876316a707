#include "core/schema_upgrades.h"

#include "core/error.h"
#include "core/schema.h"
#include "core/startup.h"
#include "core/store/database.h"

#include <algorithm>

namespace ardeva {

namespace {

using store::Column;
using store::ColumnChange;

class Upgrade {
 public:
  Upgrade(store::Database& db, StartupObserver& observer) : db_(db), observer_(observer) {}

  void run() { widenColumns(); }

 private:
  // Runs a change of one table; its error names the table.
  template <typename Work>
  void guarded(const QString& table, Work work) {
    try {
      work();
    } catch (const Error& e) {
      throw Error(QStringLiteral("Tabela %1 nu a putut fi adusa la structura actuala si a ramas cum era:\r\n%2")
                      .arg(table, e.message()));
    }
  }

  // This version's own step: a number column that its layout has made wider (the quantity of an
  // obligation row, the yards) is widened in every older table, its values kept.
  void widenColumns() {
    for (const schema::TableLayout& layout : schema::tables()) {
      if (!db_.hasTable(layout.name)) continue;
      std::vector<store::Field> fields = db_.fields(layout.name);
      std::vector<ColumnChange> changes;
      for (const Column& c : layout.columns) {
        if (c.type != Column::Type::Decimal) continue;
        auto f = std::find_if(fields.begin(), fields.end(), [&](const store::Field& f) { return f.name == c.name; });
        if (f == fields.end() || !f->isNumeric()) continue;
        int whole = std::max(f->integerDigits(), c.size - c.scale), decimals = std::max(f->decimals, c.scale);
        if (whole == f->integerDigits() && decimals == f->decimals) continue;
        changes.push_back({ColumnChange::Kind::Retype, Column::decimal(c.name, whole + decimals, decimals)});
      }
      if (changes.empty()) continue;
      observer_.status(QStringLiteral("Largirea coloanelor tabelei %1...").arg(layout.name));
      guarded(layout.name, [&] { db_.alterTable(layout.name, changes); });
    }
  }

  store::Database& db_;
  StartupObserver& observer_;
};

}  // namespace

void upgradeSchema(store::Database& db, StartupObserver& observer) { Upgrade(db, observer).run(); }

}  // namespace ardeva
