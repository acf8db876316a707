/*
 * Applies the sales and purchases recorded as debits to the households' asset pages. `pageUpdate`
 * turns one debit's field and value pairs into checked assignments or a refusal, without touching
 * the database. `applySalesAndPurchases` then works out the new values for the household's rows on
 * that page and writes them only if all of them fit. A debit that cannot be applied is listed with
 * its reason and the run goes on; the updates are committed together at the end.
 */
#include "newyear/page_changes.h"

#include "core/schema.h"
#include "store/database.h"

#include <QStringList>
#include <cstdlib>

namespace ardeva::newyear {

namespace {

// The pages that hold assets; the arrears page is computed anew, and no other table is a debit's.
const QStringList kAssetPages = {"Pag1", "Pag2", "Pag4", "Pag5", "Pag6", "Pag7"};

// The pointer refers into `layout`, which must outlive it; null when no column has that name.
const store::Column* columnNamed(const schema::TableLayout& layout, const QString& name) {
  for (const store::Column& c : layout.columns)
    if (c.name.compare(name, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// Whether a number fits a DECIMAL(size, scale) column.
bool fits(Fixed value, const store::Column& column) {
  // The value must need no more decimals than the column has, and no more whole digits. Were
  // `kDecimals` 4, DECIMAL(6,2) would give a step of 100 and a limit of 100000000: 9999.99 fits,
  // while 10000 and 1.005 do not.
  qint64 units = std::llabs(value.units());
  qint64 step = 1, limit = 1;
  for (int i = column.scale; i < Fixed::kDecimals; ++i) step *= 10;
  for (int i = 0; i < column.size - column.scale + Fixed::kDecimals; ++i) limit *= 10;
  return units % step == 0 && units < limit;
}

// A column named twice takes both numbers, or the later text.
void assign(PageUpdate& update, const Assignment& a) {
  // Two entries for one column would each be worked out from the row's old value and one change
  // would be lost, so -3 and -2 are merged into -5.
  for (Assignment& earlier : update.assignments)
    if (earlier.column == a.column) {
      earlier = a.added && earlier.added ? Assignment{a.column, *earlier.added + *a.added, {}} : a;
      return;
    }
  update.assignments.push_back(a);
}

PageUpdate refused(const QString& table, const QString& why) {
  return {table, {}, why};
}

}  // namespace

// Has three outcomes: a refusal, assignments, or neither when no pair is filled in. One bad pair
// refuses the whole debit, so it is never applied in part.
PageUpdate pageUpdate(const QString& fisier, const std::vector<std::pair<QString, QString>>& pairs,
                      bool purchase) {
  std::vector<std::pair<QString, QString>> used;
  for (const auto& [field, value] : pairs)
    if (!value.trimmed().isEmpty() && value.trimmed() != u"0")
      used.emplace_back(field.trimmed(), value.trimmed());
  if (used.empty()) return {};  // a change of the tax alone
  const QString wanted = fisier.trimmed();
  const schema::TableLayout* layout = nullptr;
  for (const QString& page : kAssetPages)
    if (page.compare(wanted, Qt::CaseInsensitive) == 0) layout = &schema::table(page);
  if (!layout) return refused({}, QStringLiteral("FISIER \"%1\" nu este o pagina a matricolei").arg(wanted));
  PageUpdate update{layout->name, {}, {}};
  for (const auto& [field, value] : used) {
    const store::Column* column = columnNamed(*layout, field);
    // IDGOS ties the row to its household, so a debit may not change it.
    if (!column || column->name == u"IDGOS")
      return refused(layout->name,
                     QStringLiteral("coloana \"%1\" nu este a paginii %2").arg(field, layout->name));
    // Text replaces the old value for a sale and a purchase alike; only numbers take a sign.
    if (column->type == store::Column::Type::Char) {
      if (value.size() > column->size)
        return refused(layout->name,
                       QStringLiteral("valoarea \"%1\" nu incape in %2").arg(value, column->name));
      assign(update, {column->name, std::nullopt, value});
      continue;
    }
    std::optional<Fixed> number = Fixed::parse(value.toStdString());
    if (column->type != store::Column::Type::Decimal || !number)
      return refused(layout->name,
                     QStringLiteral("valoarea \"%1\" din %2 nu este un numar").arg(value, column->name));
    // A sale of 0.50 is held as -0.50 and a purchase as +0.50, so the caller only has to add.
    assign(update, {column->name, purchase ? *number : -*number, {}});
  }
  return update;
}

SalesAndPurchases applySalesAndPurchases(store::Database& db,
                                         const std::function<void(int done, int total)>& eachDebit) {
  // The schema decides how many CAMP/VAL pairs are read; they are numbered from 1 without gaps.
  int pairCount = 0;
  for (const store::Column& c : schema::table("Debit").columns)
    pairCount += c.name.startsWith(u"CAMP") ? 1 : 0;
  store::ResultSet debits = db.query(
      "SELECT * FROM Debit WHERE UPPER(TRIM(CATEG)) IN ('VANZARE', 'CUMPARARE') ORDER BY IDGOS, rowid");
  SalesAndPurchases done;
  const int total = debits.recordCount();
  store::Transaction t(db);
  for (int n = 1; !debits.eof(); debits.next(), ++n) {
    const qint64 debit = debits.integer("IDDEB"), household = debits.integer("IDGOS");
    std::vector<std::pair<QString, QString>> pairs;
    for (int i = 1; i <= pairCount; ++i)
      pairs.emplace_back(debits.text(QStringLiteral("CAMP%1").arg(i)),
                         debits.text(QStringLiteral("VAL%1").arg(i)));
    PageUpdate update =
        pageUpdate(debits.text("FISIER"), pairs, debits.text("CATEG").trimmed().toUpper() == u"CUMPARARE");
    auto skip = [&](const QString& why) { done.skipped.push_back({debit, household, why}); };
    if (!update.refusal.isEmpty()) {
      skip(update.refusal);
    } else if (!update.assignments.empty()) {
      // Only the layout's own names reach the statement; the values are bound. Every row of the
      // household on the page takes the change from its own numbers.
      QStringList columns, sets;
      for (const Assignment& a : update.assignments) {
        columns << a.column;
        sets << a.column + QStringLiteral(" = ?");
      }
      // The rows are read afresh for each debit, so a second sale starts from what the first one
      // left. The rowid lets each row be updated on its own.
      store::ResultSet rows =
          db.query(QStringLiteral("SELECT rowid AS RANDUL, %1 FROM %2 WHERE IDGOS = ? ORDER BY rowid")
                       .arg(columns.join(QStringLiteral(", ")), update.table),
                   {household});
      // New values for all rows are collected before any is written, so one that does not fit
      // leaves the household's other rows unchanged too.
      std::vector<QVariantList> changes;
      QString fault;
      for (; !rows.eof(); rows.next()) {
        QVariantList values;
        for (const Assignment& a : update.assignments) {
          if (!a.added) {
            values << a.text;
            continue;
          }
          Fixed sum = rows.fixed(a.column) + *a.added;
          if (!fits(sum, *columnNamed(schema::table(update.table), a.column)))
            fault =
                QStringLiteral("%1 ar deveni %2, care nu incape in coloana").arg(a.column, sum.toString());
          values << QVariant::fromValue(sum);
        }
        // The rowid goes last because it binds to the final placeholder, the one in the WHERE
        // clause.
        values << rows.integer("RANDUL");
        changes.push_back(values);
      }
      if (changes.empty()) {
        skip(QStringLiteral("gospodaria nu are pagina %1").arg(update.table));
      } else if (!fault.isEmpty()) {
        skip(fault);
      } else {
        for (const QVariantList& values : changes)
          db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                      .arg(update.table, sets.join(QStringLiteral(", "))),
                  values);
        // Counts debits, not rows: one that changes three rows adds 1. A debit without filled
        // pairs is neither applied nor skipped.
        ++done.applied;
      }
    }
    // Called for skipped debits too, so `n` reaches `total`; the transaction is still open at this
    // point.
    if (eachDebit) eachDebit(n, total);
  }
  t.commit();
  return done;
}

}  // namespace ardeva::newyear
