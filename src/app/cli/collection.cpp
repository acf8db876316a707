// The companion's cash desk: what a household owes, its payment, the receipt, a cancellation and a
// payment without debit, each as its window does it.

#include "admin/administrator_settings.h"
#include "app/cli/command.h"
#include "app/cli/console.h"
#include "app/cli/csv.h"
#include "app/cli/options.h"
#include "base/error.h"
#include "collection/cancellation.h"
#include "collection/document.h"
#include "collection/document_rows.h"
#include "collection/no_debit.h"
#include "collection/payment.h"
#include "collection/receipt.h"
#include "collection/receipt_page.h"
#include "core/clock.h"
#include "core/login.h"
#include "core/report/output.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/working_year.h"
#include "store/database.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <cstdlib>

namespace ardeva::cli {

namespace {

using collection::DocumentTable;
using collection::Grid;

// A household at the cash desk at a date, as the payment window shows it: its record, the terms of
// what it owes, and its working set.
struct AtTheDesk {
  // Builds the whole state or throws: the options are checked first, then the household is looked
  // up, and only then are its terms and working set made. A desk that exists therefore has a
  // household and a built payment, and the commands need not test for them.
  explicit AtTheDesk(const Options& o) : db(o.directory()), settings(o.directory()), payment(db) {
    std::optional<qint64> id = o.number("idgos");
    QDate date = o.date("date");
    if (!id || !date.isValid())
      throw Error(QStringLiteral("Optiunile cerute sunt --idgos N --date yyyy-MM-dd."));
    admin::AdministratorSettings rates;
    rates.load(db, settings);
    std::optional<households::Household> found = households::find(db, *id);
    if (!found) throw Error(QStringLiteral("Gospodaria cu IDGOS %1 nu exista.").arg(*id));
    household = *found;
    // The terms join what comes from three places: the household's type and its exemption from
    // increases, the date asked for, and the town hall's reduction and working year from the
    // settings. They must be ready before build, which computes the working set from them.
    terms = collection::Terms::of(household.type, household.noIncreases, date, rates.reductionUnder50,
                                  WorkingYear::of(settings));
    payment.build(household.id, terms);
  }
  // The order of the members matters: they are constructed as declared, and payment is given db,
  // so db must stand before it. It is also destroyed after payment.
  store::Database db;
  SettingsFile settings;
  households::Household household;
  collection::Terms terms;
  collection::Payment payment;
};

// The order in which dues prints its blocks. typeAmount also looks up the table name of a typed
// amount here.
constexpr Grid kGrids[] = {Grid::YearlyTaxes, Grid::Claims, Grid::Debits};

// The amount of an item, in whole lei that a document's columns hold.
qint64 amountOf(const QString& digits, const QString& item) {
  bool ok = false;
  // ok is false for digits that do not fit in 64 bits too, so a number of thirty digits gets the
  // same refusal as one just over the limit.
  const qint64 amount = digits.toLongLong(&ok);
  if (!ok || std::llabs(amount) > schema::kLargestAmount)
    throw Error(QStringLiteral("Suma din \"%1\" este prea mare: cel mult %2 lei.")
                    .arg(item)
                    .arg(schema::kLargestAmount));
  return amount;
}

// The options may be a temporary: the desk reads them while it is constructed and keeps none of
// them. Each grid goes out through the writeCsv that puts a name line before the rows.
int runDues(const QStringList& args) {
  AtTheDesk desk(Options(args, {"idgos", "date"}));
  for (Grid grid : kGrids) writeCsv(QLatin1String(collection::workingTable(grid)), desk.payment.table(grid));
  writeCsvLine({QStringLiteral("TOTAL"), QString::number(desk.payment.totalDue())});
  return 0;
}

// An amount typed on a line of the working set, "Impozite:IDRES=AMOUNT" and so on, as the payment
// window takes it; a line takes one amount.
void typeAmount(collection::Payment& payment, QSet<QString>& typed, const QString& item) {
  // "Impozite:12=50" gives the table "Impozite", the id 12 and the amount 50. The minus sign is
  // allowed in the amount but not in the id. Being static, the pattern is compiled once for all
  // the items.
  static const QRegularExpression form(QStringLiteral("^(\\w+):(\\d+)=(-?\\d+)$"));
  QRegularExpressionMatch m = form.match(item);
  // Stays null both when the item does not have the form and when its table is none of the three,
  // so the two share one refusal. The loop takes g by reference because the pointer must lead into
  // kGrids, not to a copy that ends with the loop.
  const Grid* grid = nullptr;
  for (const Grid& g : kGrids)
    if (m.hasMatch() && m.captured(1) == QLatin1String(collection::workingTable(g))) grid = &g;
  if (!grid) throw Error(QStringLiteral("Suma \"%1\" nu este de forma TABELA:ID=SUMA.").arg(item));
  bool ok = false;
  const qint64 id = m.captured(2).toLongLong(&ok);
  // An id too large for 64 bits is treated as a line that the household does not have.
  std::optional<int> row = ok ? payment.rowOf(*grid, id) : std::nullopt;
  if (!row) throw Error(QStringLiteral("Linia %1 nu este de plata la aceasta gospodarie.").arg(item));
  if (!payment.takesPayment(*grid, *row))  // the window leaves such a line as it was
    throw Error(QStringLiteral("Debitul %1 nu are denumire si nu poate fi platit.").arg(id));
  // The key is made from the parsed number, not from the typed text: "Impozite:007" and
  // "Impozite:7" are the same line, and the second is refused as given twice.
  const QString line = m.captured(1) + u':' + QString::number(id);
  if (typed.contains(line)) throw Error(QStringLiteral("Linia %1 este data de doua ori.").arg(line));
  typed.insert(line);
  payment.post(*grid, *row, amountOf(m.captured(3), item));
}

// The steps follow the payment window: build the working set, type the amounts, make a draft of
// them, complete and check the draft, store it. Each refusal is thrown before store, so a wrong
// item among many leaves no part of the payment behind.
int runPay(const QStringList& args) {
  Options o(args, {"idgos", "date", "user", "payer", "kind", "number"});
  removeLeftTemporaryFiles(o.directory());  // of payments killed before, as the program's start does
  AtTheDesk desk(o);
  const UserRecord user = o.user();
  QSet<QString> typed;
  // What is left after the options are the TABLE:ID=AMOUNT items. They must all be posted before
  // the draft is made, since the draft is taken from the payment's set.
  for (const QString& item : o.rest()) typeAmount(desk.payment, typed, item);

  const collection::Cashier cashier{user.name, user.identity};
  QString refusal;
  std::optional<collection::Draft> draft = collection::draft(desk.db, desk.settings, cashier, desk.household,
                                                             desk.terms, desk.payment.set(), &refusal);
  if (!draft) throw Error(refusal);
  // A kind may be left out; when given it must be exactly kTransferPayment, so from here on a kind
  // that is not empty means a transfer.
  const QString kind = o.text("kind");
  if (!kind.isEmpty() && kind != collection::kTransferPayment)
    throw Error(collection::kTransferOnlyForReceipt);
  draft->transfer = !kind.isEmpty();
  // A receipt that is no transfer keeps the number its draft came with, and --number is ignored.
  // The other documents take the typed number, or 0 without one, which the check below then sees.
  if (draft->transfer || draft->kind != collection::OperationKind::Receipt)
    draft->number = o.number("number").value_or(0);
  draft->payer = o.text("payer");
  // Checked only now that the transfer mark, the number and the payer are set, because the check
  // judges the draft as it will be stored.
  collection::DraftProblem problem = collection::problem(desk.settings, *draft);
  if (problem) throw Error(problem.text);
  qint64 document = collection::store(desk.db, desk.settings, cashier, *draft);
  // The rows are read back from the database by the new document's id, so what is printed is what
  // was stored, not the draft.
  store::ResultSet rows = collection::documentRows(desk.db, DocumentTable::Lines, document);
  writeCsv(rows);
  return 0;
}

int runReceipt(const QStringList& args) {
  Options o(args, {"idchit", "pdf"});
  std::optional<qint64> idchit = o.number("idchit");
  if (!idchit || o.text("pdf").isEmpty() || !o.rest().isEmpty())
    throw Error(QStringLiteral("Optiunile cerute sunt --idchit N --pdf FISIER."));
  store::Database db(o.directory());
  SettingsFile settings(o.directory());
  admin::AdministratorSettings townHall;
  townHall.load(db, settings);
  // Empty when the document cannot be read as a receipt; the command then ends before the PDF is
  // written.
  std::optional<collection::Receipt> receipt = collection::readReceipt(db, townHall, *idchit);
  if (!receipt) throw Error(collection::kEmptyReceipt);
  report::writePdf(collection::receiptDocument(*receipt), o.text("pdf"));
  return 0;
}

int runCancel(const QStringList& args) {
  Options o(args, {"idchit", "user", "reason"});
  std::optional<qint64> document = o.number("idchit");
  if (!document || !o.rest().isEmpty())
    throw Error(QStringLiteral("Optiunile cerute sunt --idchit N --user NUME --reason TEXT."));
  // The user is looked up before the database is opened, so an unknown name ends the command
  // early.
  const UserRecord user = o.user();
  store::Database db(o.directory());
  LineProgress progress;
  collection::cancel(db, userOfRecord(user), {*document, o.text("reason"), clock::now()}, progress);
  // Read after the cancellation, under the same document id: first the cancelled lines, then the
  // reason.
  for (DocumentTable table : {DocumentTable::CancelledLines, DocumentTable::CancelReason})
    writeCsv(collection::tableName(table), collection::documentRows(db, table, *document));
  return 0;
}

// "ACCOUNT=AMOUNT": a line of a payment without debit.
collection::NoDebitLine noDebitLine(const QString& item) {
  // The first group takes as much as it can, so the last equals sign divides the item: "A=B=5" is
  // the account "A=B" with the amount 5. Unlike an amount of a payment, this one takes no minus
  // sign.
  static const QRegularExpression form(QStringLiteral("^(.+)=(\\d+)$"));
  QRegularExpressionMatch m = form.match(item);
  if (!m.hasMatch()) throw Error(QStringLiteral("Suma \"%1\" nu este de forma CONT=SUMA.").arg(item));
  return {m.captured(1), {}, amountOf(m.captured(2), item)};
}

// The document is built in memory line by line and stored once, at the end. The values of --type
// and --person are compared as typed, in capitals; --person may be left out and is then FIZICA.
int runNoDebit(const QStringList& args) {
  using namespace collection;
  Options o(args, {"user", "type", "date", "holder", "address", "payer", "code", "person"});
  const QString type = o.text("type"), person = o.text("person", QStringLiteral("FIZICA"));
  QDate date = o.date("date");
  if ((type != u"INCASARE" && type != u"PLATA") || !date.isValid() ||
      (person != u"FIZICA" && person != u"JURIDICA"))
    throw Error(QStringLiteral(
        "Optiunile cerute sunt --type INCASARE|PLATA --date yyyy-MM-dd [--person FIZICA|JURIDICA]."));
  const UserRecord user = o.user();
  removeLeftTemporaryFiles(o.directory());
  store::Database db(o.directory());
  SettingsFile settings(o.directory());
  // The holder, the address and the payer are put in capitals here; the code is kept as typed.
  NoDebitDocument d{type == u"INCASARE" ? NoDebitType::Collection : NoDebitType::PaymentOrder,
                    date,
                    o.text("holder").toUpper(),
                    o.text("code"),
                    o.text("address").toUpper(),
                    o.text("payer").toUpper(),
                    person == u"FIZICA"};
  // Each line is checked as it is added to d, and the first problem ends the command before
  // anything is stored.
  for (const QString& item : o.rest())
    if (NoDebitProblem p = addLine(db, d, noDebitLine(item)); p) throw Error(p.text);
  qint64 document = collection::store(db, settings, {user.name, user.identity}, d);
  store::ResultSet rows = documentRows(db, DocumentTable::Lines, document);
  writeCsv(rows);
  return 0;
}

}  // namespace

const Command kDues{
    "dues",
    "dues DATA_DIR --idgos N --date yyyy-MM-dd",
    "prints what the household owes at the date, as the payment window computes it: the working "
    "tables Impozite, Taxe and Debite as CSV blocks, each after a line with its name, then TOTAL,N",
    5,
    5,
    runDues};

// Ten arguments are DATA_DIR, the four options that the usage requires with their values, and one
// amount. The high maximum leaves room for many amounts.
const Command kPay{
    "pay",
    "pay DATA_DIR --idgos N --date yyyy-MM-dd --user NAME --payer TEXT [--kind VIRAMENT] [--number N] "
    "TABLE:ID=AMOUNT ...",
    "stores the document of a payment as the payment window does: the amounts typed on the lines "
    "(TABLE Impozite, Taxe or Debite, ID its IDRES, IDDAT or IDDEB), by the cashier NAME of the user "
    "file; prints its Chitante rows as CSV; a refusal is told on standard error, changes nothing, and "
    "the status is 1",
    10,
    1000,
    runPay};

// The last value, drawsPages, is set because laying out the PDF page needs fonts.
const Command kReceipt{
    "receipt",
    "receipt DATA_DIR --idchit N --pdf FILE",
    "writes the stored receipt IDCHIT into the PDF FILE, the same page the program prints; a "
    "document that is no receipt is told on standard error and the status is 1",
    5,
    5,
    runReceipt,
    true};

const Command kCancel{
    "cancel",
    "cancel DATA_DIR --idchit N --user NAME --reason TEXT",
    "cancels the document IDCHIT as the receipt history does, by the user NAME of the user file (an "
    "administrator): a payment's balances back as before it, its rows in ChitAnul, the reason kept; "
    "prints the ChitAnul and MotivAnul rows as CSV blocks, each after a line with its name; a "
    "refusal is told on standard error, changes nothing, and the status is 1",
    7,
    7,
    runCancel};

// Fourteen arguments are DATA_DIR, six options with their values and one ACCOUNT=AMOUNT item.
const Command kNoDebit{
    "nodebit",
    "nodebit DATA_DIR --user NAME --type INCASARE|PLATA --date yyyy-MM-dd --holder TEXT --address "
    "TEXT --payer TEXT [--code CNP] [--person FIZICA|JURIDICA] ACCOUNT=AMOUNT ...",
    "stores a payment without debit as its window does, one line an account: a receipt of the "
    "cashier NAME (INCASARE) or a payment order (PLATA); prints its Chitante rows as CSV; a refusal "
    "is told on standard error, changes nothing, and the status is 1",
    14,
    1000,
    runNoDebit};

}  // namespace ardeva::cli
