/*
 * Keeps the cash book in a working table that is rebuilt at each opening from two sources: the
 * receipts, summed by day and cashier, and the operations entered by hand in RegCasa.
 * CashBook::open must have returned true before a page is read or a line is edited, since those
 * methods use that table. Edits write RegCasa and the working table in one transaction, so the
 * open book stays in step without a rebuild. Receipts issued meanwhile appear only after the next
 * opening.
 */
#include "cashbook/cash_book.h"

#include "base/error.h"
#include "core/distinct_values.h"
#include "core/login.h"
#include "core/messages.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/text_rules.h"
#include "store/database.h"

namespace ardeva::cashbook {

namespace {

// The kinds of document that move cash: receipts and payment orders. Bank transfers and accounting
// notes never pass through the cash desk.
const QVariantList kCashKinds = {QStringLiteral("C"), QStringLiteral("O")};

// The condition on the cashier, with its parameters: every cashier when none is chosen.
const QString kCashierCondition = QStringLiteral("(? = '' OR INCANUME = ?)");

// The book's columns as RegCasa has them, in the order statements name them.
const QString kColumns = QStringLiteral("IDRC, DATAI, DOCJUS, PLATIT, INCASAT, INCANUME");

// The amount goes into one of the two columns and the other gets 0: a payment of 50 becomes paid
// 50, received 0.
Line lineOf(qint64 id, const Operation& operation, const QString& cashier) {
  bool receipt = operation.kind == Operation::Kind::Receipt;
  return {id,
          operation.date,
          operation.document,
          receipt ? 0 : operation.amount,
          receipt ? operation.amount : 0,
          cashier};
}

// Reads by column name, so a query for it must select every column in kColumns.
Line lineOf(const store::Record& r) {
  return {r.integer("IDRC"),   r.date("DATAI"),      r.text("DOCJUS"),
          r.integer("PLATIT"), r.integer("INCASAT"), r.text("INCANUME")};
}

// Turns a refusal into an exception, so a forbidden edit stops before its transaction begins.
void checkEdit(Edit edit, const Line& line, const LoggedInUser& user) {
  QString refusal = editRefusal(edit, user.rank, &line);
  if (!refusal.isEmpty()) throw Error(refusal);
}

}  // namespace

// The order counts: isAmountColumn relies on paid and received being at positions 1 and 2.
QStringList lineTexts(const Line& line) {
  return {line.document, QString::number(line.paid), QString::number(line.received), line.cashier};
}

bool isAmountColumn(int column) {
  return column == 1 || column == 2;
}

QString kindText(Operation::Kind kind) {
  return kind == Operation::Kind::Receipt ? QStringLiteral("INCASARE") : QStringLiteral("PLATA");
}

// The inverse of lineOf for lines with a single amount. A day's sum with 300 received and 20 paid
// would come back as a receipt of 300 and lose the 20.
Operation operationOf(const Line& line) {
  if (line.received > 0) return {line.date, line.document, Operation::Kind::Receipt, line.received};
  return {line.date, line.document, Operation::Kind::Payment, line.paid};
}

// Also changes its argument: the document keeps its squeezed spaces, so the caller stores the
// tidied text. The document is checked first, so with both fields missing only that one is
// reported. An empty result means no problem.
OperationProblem operationProblem(Operation& operation) {
  operation.document = squeezeSpaces(operation.document);
  if (operation.document.isEmpty())
    return {OperationField::Document, QStringLiteral("Lipseste Documentul justificativ!")};
  if (operation.amount <= 0) return {OperationField::Amount, QStringLiteral("Lipseste Suma!")};
  return {};
}

// An empty text means the edit is allowed. The rank comes first, so a user without the right gets
// that answer whatever is selected; the null check must come before isCentralizer.
QString editRefusal(Edit edit, int rank, const Line* selected) {
  bool change = edit == Edit::Change;
  if (!mayChangeDocuments(rank)) return QStringLiteral("Nu aveti ce cauta aici!");
  if (!selected)
    return change ? QStringLiteral("Nu aveti ce modifica!") : QStringLiteral("Nu aveti ce sterge!");
  if (selected->isCentralizer())
    return change ? QStringLiteral("Nu puteti modifica decat operatiunile introduse manual!")
                  : QStringLiteral("Nu puteti sterge linia selectata!");
  return {};
}

QStringList cashierChoices(store::Database& db) {
  return QStringList{kAnyCashier} +
         distinctValues(db, QStringLiteral("Chitante"), QStringLiteral("INCANUME"));
}

QStringList documentChoices(store::Database& db) {
  return distinctValues(db, QStringLiteral("RegCasa"), QStringLiteral("DOCJUS"));
}

// Receipts are summed into one line per day and cashier, with -1 as IDRC. Totals of 100, 50 and
// -30 give INCASAT 150 and PLATIT 30, not a net 120. Returns false when the old table cannot be
// dropped; other errors leave as exceptions.
bool CashBook::open(Messages& messages, Progress& progress) {
  if (db_.hasTable(kTable)) {
    QString path = db_.tablePath(kTable);
    try {
      db_.dropTable(kTable);
    } catch (const Error& e) {
      // The fixed advice first, then what the system said.
      messages.show(
          kTitle,
          QStringLiteral("Fisierul %1 este blocat de Windows!\r\nInchideti programul si dati un restart!")
                  .arg(path) +
              QStringLiteral("\r\n") + e.message(),
          MessageKind::Error, button::Ok);
      return false;
    }
  }
  ShownProgress shown(progress);
  progress.setDescription(QStringLiteral("Centralizez chitantele..."));
  progress.setMaximum(100);
  db_.createTable(kTable, schema::workingTable(kTable).columns, true);
  progress.setPosition(5);
  // Money paid out and money collected stand apart, so that a refund never hides a collection.
  db_.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT -1, DATAI, ?, -COALESCE(SUM(MIN(TOTAL, 0)), 0), "
                          "COALESCE(SUM(MAX(TOTAL, 0)), 0), INCANUME "
                          "FROM Chitante WHERE TIP IN (?, ?) GROUP BY DATAI, INCANUME")
               .arg(kTable, kColumns),
           QVariantList{kCentralizerDocument} + kCashKinds);
  progress.setPosition(60);
  // The rows keep their IDRC, by which change and remove find the same operation in both tables.
  db_.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM RegCasa").arg(kTable, kColumns));
  progress.setPosition(100);
  return true;
}

// Counts only the days before the chosen one: 500 received and 120 paid earlier give 380. Without
// earlier rows it is 0. The cashier is bound twice because kCashierCondition has two placeholders.
qint64 CashBook::broughtForward(const Filter& filter) const {
  QString cashier = filter.chosenCashier();
  store::ResultSet sum =
      db_.query(QStringLiteral("SELECT COALESCE(SUM(INCASAT), 0) - COALESCE(SUM(PLATIT), 0) AS SOLD FROM %1 "
                               "WHERE DATAI < ? AND %2")
                    .arg(kTable, kCashierCondition),
                {filter.day, cashier, cashier});
  return sum.integer("SOLD");
}

// The totals cover the day's lines only; broughtForward stays apart. Within one cashier, rowid
// keeps the order of insertion, so the line summed from receipts comes before the manual
// operations.
Page CashBook::page(const Filter& filter) const {
  Page page;
  page.broughtForward = broughtForward(filter);
  QString cashier = filter.chosenCashier();
  store::ResultSet rows = db_.query(
      QStringLiteral("SELECT %2 FROM %1 WHERE DATAI = ? AND %3 ORDER BY INCANUME COLLATE ROMANIAN, rowid")
          .arg(kTable, kColumns, kCashierCondition),
      {filter.day, cashier, cashier});
  for (; !rows.eof(); rows.next()) {
    page.lines.push_back(lineOf(rows));
    page.totalReceived += page.lines.back().received;
    page.totalPaid += page.lines.back().paid;
  }
  return page;
}

Line CashBook::add(const Operation& operation, const LoggedInUser& user) {
  // The number is taken before the transaction opens, so it does not depend on the inserts. The
  // line belongs to the user who enters it.
  Line line = lineOf(settings_.nextNumber(SettingsFile::kCounters, QStringLiteral("IDRC")).toLongLong(),
                     operation, user.name);
  const QVariantList values{line.id, line.date, line.document, line.paid, line.received, line.cashier};
  store::Transaction t(db_);
  for (const QString& table : {QStringLiteral("RegCasa"), kTable})
    db_.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?)").arg(table, kColumns), values);
  t.commit();
  return line;
}

// The line keeps its cashier, whoever changes it. Both amounts are written so that a change of
// kind clears the old one: a receipt of 80 turned into a payment ends as PLATIT 80, INCASAT 0.
Line CashBook::change(const Line& line, const Operation& operation, const LoggedInUser& user) {
  checkEdit(Edit::Change, line, user);
  Line changed = lineOf(line.id, operation, line.cashier);
  store::Transaction t(db_);
  for (const QString& table : {QStringLiteral("RegCasa"), kTable})
    db_.exec(QStringLiteral("UPDATE %1 SET DATAI = ?, DOCJUS = ?, PLATIT = ?, INCASAT = ? WHERE IDRC = ?")
                 .arg(table),
             {changed.date, changed.document, changed.paid, changed.received, changed.id});
  t.commit();
  return changed;
}

void CashBook::remove(const Line& line, const LoggedInUser& user) {
  // The check must come first: the summed lines share the IDRC -1, so a delete by that id would
  // take them all out of the working table.
  checkEdit(Edit::Delete, line, user);
  store::Transaction t(db_);
  for (const QString& table : {kTable, QStringLiteral("RegCasa")})
    db_.exec(QStringLiteral("DELETE FROM %1 WHERE IDRC = ?").arg(table), {line.id});
  t.commit();
}

}  // namespace ardeva::cashbook
