/*
 * Applies one change to all the households of a locality, either inserting a tax row into Datorii
 * or setting a quantity in Pag7. Both operations check the tax and the locality first, collect the
 * households in memory, then pass them to eachHousehold(), which commits them one by one and
 * counts successes and failures. The resulting counts feed the summary texts. addTax() also
 * reserves its row numbers in advance and moves the progress, while setQuantity() notes the chosen
 * households in a working table that it drops at the end.
 */
#include "register/locality_obligations.h"

#include "base/error.h"
#include "base/fixed_point.h"
#include "core/messages.h"
#include "core/row_insert.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/tax_groups.h"
#include "core/working_year.h"
#include "register/households.h"
#include "store/database.h"

#include <functional>

namespace ardeva::locality_obligations {

namespace {

const QString kWorkingTable = QStringLiteral("FixTaxa");

// Changes each household in a transaction of its own; `change` tells whether it changed anything.
// A household that fails is named in a message titled `title` and the others go on.
Result eachHousehold(store::Database& db, Messages& messages, const QString& title,
                     const std::vector<households::Household>& all,
                     const std::function<bool(const households::Household&)>& change,
                     const std::function<void(int done)>& afterEach = {}) {
  Result result;
  int done = 0;
  for (const households::Household& h : all) {
    // Only Error is caught, so another kind of exception ends the whole run; households committed
    // before it stay changed.
    try {
      store::Transaction t(db);
      bool changed = change(h);
      t.commit();
      // Counted after the commit, so that a household whose commit throws is counted as failed and
      // not as changed as well.
      result.changed += int(changed);
    } catch (const Error& e) {
      messages.show(title, households::aboutHousehold(h, e.message()), MessageKind::Error, button::Ok);
      ++result.failed;
    }
    // Runs after failures too, so the steps reach the full number of households.
    if (afterEach) afterEach(++done);
  }
  return result;
}

// The count line of a summary, and the households left out when some failed.
QString counted(const QString& done, const QString& notDone, const Result& r) {
  // A household where nothing failed but nothing changed is in neither count, so the two numbers
  // can add up to less than the locality.
  QString text = QStringLiteral("%1 la %2 gospodarii.").arg(done).arg(r.changed);
  if (r.failed > 0) text += QStringLiteral(" %1 la %2 gospodarii.").arg(notDone).arg(r.failed);
  return text;
}

}  // namespace

// Text that does not parse as a number counts as 0; "12.7" gives 12.
qint64 wholePart(const QString& typed) {
  return Fixed::parse(typed.trimmed().toStdString()).value_or(Fixed()).wholeLei();
}

// addTax() checks its tax against this same list, so a name offered here is accepted there. Groups
// that are null or blank are left out.
QStringList localityTaxes(store::Database& db) {
  QStringList taxes;
  for (store::ResultSet rows =
           db.query("SELECT DISTINCT GRUPA FROM CODCL WHERE TIP = 'T' AND TRIM(COALESCE(GRUPA, '')) <> '' "
                    "ORDER BY GRUPA COLLATE ROMANIAN");
       !rows.eof(); rows.next())
    taxes << rows.text("GRUPA");
  return taxes;
}

QString taxQuestion(const QString& village, const QString& tax, const QString& value) {
  return QStringLiteral("Adaugam la toata localitatea %1 taxa %2\r\n in valoare de %3 lei ?")
      .arg(village, tax, value);
}

QString quantityQuestion(const QString& village, const QString& tax, qint64 quantity) {
  return QStringLiteral("Punem la toata localitatea %1 la taxa %2\r\n cantitatea %3 ?")
      .arg(village, tax)
      .arg(quantity);
}

QString taxSummary(const QString& village, const QString& tax, const QString& value, const Result& r) {
  QString text = QStringLiteral("Taxa %1, in valoare de %2 lei\r\n").arg(tax, value);
  // A single failure is enough for the second wording; the count line after it tells how many
  // households did receive the tax.
  text += r.failed == 0 ? QStringLiteral("a fost adaugata la toata localitatea %1.").arg(village)
                        : QStringLiteral("nu a putut fi adaugata la toata localitatea %1.").arg(village);
  return text + QStringLiteral("\r\n") +
         counted(QStringLiteral("Adaugata"), QStringLiteral("Nu a putut fi adaugata"), r);
}

QString quantitySummary(const QString& village, const Result& r) {
  QString text = r.failed == 0
                     ? QStringLiteral("Taxa a fost stabilita la toata localitatea.")
                     : QStringLiteral("Taxa nu a putut fi stabilita la toata localitatea %1.").arg(village);
  return text + QStringLiteral("\r\n") +
         counted(QStringLiteral("Stabilita"), QStringLiteral("Nu a putut fi stabilita"), r);
}

Result addTax(store::Database& db, SettingsFile& settings, Messages& messages, Progress& progress,
              const QString& village, const QString& tax, qint64 value) {
  // Refused before any number is taken or progress shown. The comparison is exact, including
  // letter case.
  if (!localityTaxes(db).contains(tax))
    throw Error(QStringLiteral("Taxa \"%1\" nu este o taxa a codurilor de clasificare.").arg(tax));
  // An empty name would select no locality, and so every household.
  if (village.trimmed().isEmpty()) throw Error(kNoLocality);
  const std::vector<households::Household> all = households::list(db, village);
  // Read once, so that all the rows of a run carry the same date.
  const QDate firstDay = WorkingYear::of(settings).firstDay();
  progress.setDescription(QStringLiteral("Adaug taxa..."));
  progress.setMaximum(int(all.size()));
  progress.setPosition(0);
  ShownProgress shown(progress);
  // The numbers for the whole locality in one step; those of households that fail stay unused.
  qint64 next = all.empty() ? 0 : settings.takeNumbers(SettingsFile::kCounters, "IDDAT", qint64(all.size()));
  return eachHousehold(
      db, messages, kTaxTitle, all,
      [&](const households::Household& h) {
        // The number is used up while the row is being built, before the insert can fail. With
        // three households starting at 501, a failure of the second leaves 502 unused and the
        // third still gets 503. The locality and roll number are copied into the row, and
        // households::modify() later keeps these copies in step. The value goes into both SUMA and
        // SUMA2, with a quantity of 1.
        insertRow(db, QStringLiteral("Datorii"),
                  {{"IDDAT", next++},
                   {"IDGOS", h.id},
                   {"DINDATA", firstDay},
                   {"SATUL", h.village},
                   {"ROL", h.roll},
                   {"GRUPA", tax},
                   {"DENUM", tax},
                   {"DOCJUS", QString()},
                   {"NR", 0},
                   {"SUMA", value},
                   {"REST", 0},
                   {"REDUC", 0},
                   {"UM", "buc"},
                   {"CANT", 1},
                   {"REDUCP", 0},
                   {"SCUTIT", 0},
                   {"TIP", "M"},
                   {"SUMA2", value},
                   {"RESTINI", 0}});
        // An insert that did not throw counts as a change.
        return true;
      },
      [&](int done) { progress.setPosition(done); });
}

Result setQuantity(store::Database& db, Messages& messages, const QString& village, const QString& tax,
                   qint64 quantity) {
  // The position in this list decides which column is written, so its order must match the LIN
  // columns of Pag7.
  const qsizetype line = tax_group::kPageSevenTaxes.indexOf(tax);
  if (line < 0) throw Error(QStringLiteral("Taxa \"%1\" nu este una din taxele paginii Alte taxe.").arg(tax));
  if (village.trimmed().isEmpty()) throw Error(kNoLocality);
  // The households of the locality as they are when the change starts, set aside on this
  // workstation; left over from a change that broke off, the table is made anew.
  const schema::TableLayout& layout = schema::workingTable(kWorkingTable);
  db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(layout.name));
  db.createTable(layout.name, layout.columns, true);
  db.exec(
      QStringLiteral("INSERT INTO %1 (IDGOS) SELECT IDGOS FROM Gospodar WHERE SATUL = ?").arg(layout.name),
      {village});
  // The households are read to the end before the first update, so no query is still open on the
  // working table while rows change or when it is dropped.
  std::vector<households::Household> all;
  for (store::ResultSet rows = db.query(QStringLiteral("SELECT %1 FROM Gospodar WHERE IDGOS IN (SELECT IDGOS "
                                                       "FROM %2) ORDER BY IDGOS")
                                            .arg(households::kColumns, layout.name));
       !rows.eof(); rows.next())
    all.push_back(households::fromRecord(rows));
  // The list counts from 0 and the columns from 1: the third tax, at position 2, goes to LIN3. The
  // text is the same for all households, with only the quantity and IDGOS bound for each.
  const QString update = QStringLiteral("UPDATE Pag7 SET LIN%1 = ? WHERE IDGOS = ?").arg(line + 1);
  Result result = eachHousehold(db, messages, kQuantityTitle, all, [&](const households::Household& h) {
    db.exec(update, {quantity, h.id});
    // No row of Pag7 for this household means no change, which is not a failure and shows no
    // message.
    return db.changes() > 0;
  });
  // Reached even when some households failed, because eachHousehold() handles their errors itself.
  db.dropTable(layout.name);
  return result;
}

}  // namespace ardeva::locality_obligations
