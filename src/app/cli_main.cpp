// ardeva-cli: the command-line companion of the program, for administrators and scripts.

#include "admin/administrator_settings.h"
#include "admin/backup.h"
#include "base/error.h"
#include "collection/cancellation.h"
#include "collection/document.h"
#include "collection/receipt.h"
#include "collection/receipt_page.h"
#include "collection/no_debit.h"
#include "collection/working_set.h"
#include "core/login.h"
#include "core/messages.h"
#include "core/report/output.h"
#include "core/settings_file.h"
#include "core/user_file.h"
#include "store/database.h"
#include "register/assessment_run.h"
#include "register/sample_commune.h"
#include "store/store_error.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

using ardeva::store::Database;
using ardeva::store::ResultSet;
using ardeva::store::StoreError;

namespace {

// The length is passed explicitly, so a null character inside the text does not cut it short, and
// the output is UTF-8 whatever the locale.
void write(FILE* to, const QString& text) {
  QByteArray utf8 = text.toUtf8();
  std::fwrite(utf8.constData(), 1, size_t(utf8.size()), to);
}

// A field of RFC 4180 CSV: quoted when it holds a comma, a quote or a line break.
QString csvField(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r')) return text;
  QString s = text;
  // The inner quotes are doubled before the outer ones are added; the other way round the outer
  // ones would be doubled too. The text a"b becomes "a""b".
  s.replace(u'"', QStringLiteral("\"\""));
  return u'"' + s + u'"';
}

// Progress as lines on standard error: "Salvez datele actuale... 3/20".
class LineProgress : public ardeva::Progress {
 public:
  // There is no window to show or hide, so both do nothing and the lines come from setPosition()
  // alone.
  void show() override {}
  void hide() override {}
  void setDescription(const QString& text) override { description_ = text; }
  void setMaximum(int maximum) override { maximum_ = maximum; }
  // Each call prints a whole line, with the description and the maximum that were set last.
  // Callers must therefore set both before the first position, or the line shows an empty text and
  // "/0".
  void setPosition(int position) override {
    write(stderr, QStringLiteral("%1 %2/%3\n").arg(description_).arg(position).arg(maximum_));
  }

 private:
  QString description_;
  int maximum_ = 0;
};

// Messages on standard error; a question is answered NU.
class LineMessages : public ardeva::Messages {
 public:
  // The answer follows from the buttons, not from the kind of message: a message that offers Ok is
  // acknowledged, and one without Ok counts as a question and is declined. Nothing waits for
  // input, so scripts do not stop here.
  int show(const QString& title, const QString& text, ardeva::MessageKind, int buttons) override {
    // Line breaks inside the text become blanks, which keeps a message on one line of the log.
    write(stderr, title + QStringLiteral(": ") + QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) + u'\n');
    return buttons & ardeva::button::Ok ? ardeva::answer::Ok : ardeva::answer::Nu;
  }
};

// Reads the rates, lists the households and assesses them in turn, with the summary on standard
// output and the progress on standard error.
int runAssess(const QStringList& args) {
  // The table below admits one to three arguments. Two would be an option without its name, and
  // with three the middle one must be --locality; these tests also make args.at(2) valid further
  // down.
  if (args.size() == 2 || (args.size() == 3 && args.at(1) != u"--locality"))
    throw ardeva::Error(QStringLiteral("Optiunea este --locality NUME."));
  ardeva::store::Database db(args.at(0));
  ardeva::SettingsFile settings(args.at(0));
  ardeva::admin::AdministratorSettings rates;
  rates.load(db, settings);
  // An empty name stands for all localities.
  std::vector<ardeva::households::Household> all = ardeva::households::list(db, args.size() == 3 ? args.at(2) : QString());
  LineMessages messages;
  LineProgress progress;  // one line a household, not a line a step
  ardeva::SilentProgress steps;
  // The context gets the silent progress, while the line progress is driven by the callback below,
  // which receives the number of households done.
  ardeva::assessment::Context context{db, settings, rates, messages, steps};
  progress.setDescription(QStringLiteral("Adaugare la plata"));
  progress.setMaximum(int(all.size()));
  ardeva::assessment::LocalityResult result =
      ardeva::assessment::assessHouseholds(context, all, [&](int done) { progress.setPosition(done); });
  write(stdout, ardeva::assessment::summary(result) + u'\n');
  // One failed household is enough for status 1, though the others have been assessed.
  return result.failed > 0 ? 1 : 0;
}

// The positions are fixed: the directory, --households, the number. The table demands exactly
// three arguments, so at(1) and at(2) exist.
int runDemo(const QStringList& args) {
  bool ok = false;
  // ok is false for a text that is no number and also for one too large for an int.
  int households = args.at(2).toInt(&ok);
  if (args.at(1) != u"--households" || !ok || households < 0)
    throw ardeva::Error(QStringLiteral("Optiunea este --households N."));
  // Protects existing data: the commune is generated only into an empty directory. QDir also calls
  // a directory empty when it does not exist yet.
  if (!QDir(args.at(0)).isEmpty())
    throw ardeva::Error(QStringLiteral("Directorul %1 nu este gol: comuna de exemplu se face intr-un director nou.").arg(args.at(0)));
  ardeva::sample_commune::generate(args.at(0), households);
  write(stdout, QStringLiteral("Comuna de exemplu cu %1 gospodarii este in %2.\n").arg(households).arg(args.at(0)));
  return 0;
}

// Having nothing to save is told on standard error, but the status is still 0. A script that must
// tell the two cases apart has to look at standard output, where only a finished backup prints its
// line.
int runBackup(const QStringList& args) {
  LineProgress progress;
  ardeva::admin::BackupOutcome outcome = ardeva::admin::backUp(args.at(0), args.at(1), progress);
  if (outcome.result == ardeva::admin::BackupResult::NothingToSave)
    write(stderr, QStringLiteral("Nu exista date de salvat in %1.\n").arg(args.at(0)));
  else
    write(stdout, QStringLiteral("Salvare incheiata cu succes !\n"));
  // Independent of the result above: links that were left out are named after a finished backup
  // too.
  if (!outcome.linksLeftOut.isEmpty()) write(stderr, ardeva::admin::linksLeftOutWarning(outcome.linksLeftOut) + u'\n');
  return 0;
}

// The archive comes first and the directory second, the reverse of backup. restore() gives no
// result to test, so the line of success is reached only when it returns without throwing.
int runRestore(const QStringList& args) {
  LineProgress progress;
  ardeva::admin::restore(args.at(0), args.at(1), progress);
  write(stdout, QStringLiteral("Restaurare incheiata cu succes !\n"));
  return 0;
}

// The rows as CSV: a header line, then a line a row.
void writeCsv(ResultSet& rows) {
  // The header is written from the column names before any row is read, so a SELECT without rows
  // still prints its header line.
  QStringList header;
  for (int i = 0; i < rows.columnCount(); ++i) header << csvField(rows.columnName(i));
  write(stdout, header.join(u',') + QStringLiteral("\r\n"));
  // first() puts the cursor at the start, so the loop does not depend on where the caller left it.
  // The lines end in CR LF, as RFC 4180 has it, on every platform.
  for (rows.first(); !rows.eof(); rows.next()) {
    QStringList line;
    for (int i = 0; i < rows.columnCount(); ++i) line << csvField(rows.text(rows.columnName(i)));
    write(stdout, line.join(u',') + QStringLiteral("\r\n"));
  }
}

// Runs the statement as given, on the database of the directory. A statement without result
// columns, such as an UPDATE, prints nothing.
int runSql(const QStringList& args) {
  Database db(args.at(0));
  ResultSet rows = db.query(args.at(1));
  if (rows.columnCount() > 0) writeCsv(rows);
  return 0;
}

// Options "--name value" after the data directory, and the arguments that are none; an option
// that is not among `known` is an error.
struct Options {
  QHash<QString, QString> values;
  QStringList rest;
};
// The loop starts at 1 because entry 0 is the data directory, which the commands read from args
// themselves. Order does not matter: options and loose arguments may be mixed.
Options options(const QStringList& args, const QStringList& known) {
  Options o;
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (!args.at(i).startsWith(QStringLiteral("--"))) {
      o.rest << args.at(i);
      continue;
    }
    QString name = args.at(i).mid(2);
    // A known name at the very end has no value and is refused with the same list of options.
    if (!known.contains(name) || i + 1 >= args.size())
      throw ardeva::Error(QStringLiteral("Optiunile sunt --%1.").arg(known.join(QStringLiteral(", --"))));
    // The step over the value keeps it out of rest. A second use of the same option replaces the
    // first value.
    o.values.insert(name, args.at(++i));
  }
  return o;
}

// A household at the cash desk at a date: its record and the terms of what it owes.
struct AtTheDesk {
  // Each step needs the one before it: the rates come from db and settings, the terms from the
  // household and the rates, the working set from the terms. Anything missing throws, so an object
  // that exists is complete.
  explicit AtTheDesk(const QString& directory, const Options& o) : db(directory), settings(directory) {
    bool ok = false;
    qint64 id = o.values.value("idgos").toLongLong(&ok);
    QDate date = QDate::fromString(o.values.value("date"), Qt::ISODate);
    // A missing --idgos or --date reads as an empty text, which converts to neither a number nor a
    // date, so this one test covers missing and malformed options.
    if (!ok || !date.isValid()) throw ardeva::Error(QStringLiteral("Optiunile cerute sunt --idgos N --date yyyy-MM-dd."));
    ardeva::admin::AdministratorSettings rates;
    rates.load(db, settings);
    // The id is bound as a parameter. The column list comes from the households code, as does
    // fromRecord(), which reads the record; the two have to fit together.
    ResultSet found = db.query(QStringLiteral("SELECT %1 FROM Gospodar WHERE IDGOS = ?").arg(ardeva::households::kColumns), {id});
    if (found.isEmpty()) throw ardeva::Error(QStringLiteral("Gospodaria cu IDGOS %1 nu exista.").arg(id));
    household = ardeva::households::fromRecord(found);
    terms = ardeva::collection::Terms::of(household.type, household.noIncreases, date, rates.reductionUnder50,
                                                     ardeva::WorkingYear::of(settings));
    set = ardeva::collection::workingSet(db, id, terms);
  }
  // db and settings are declared first because the constructor's body uses them to fill the
  // members after them. The set is open to change: runPay() enters the typed amounts in it before
  // it makes a draft.
  Database db;
  ardeva::SettingsFile settings;
  ardeva::households::Household household;
  ardeva::collection::Terms terms;
  ardeva::collection::WorkingSet set;
};

// Computes the working set and writes it into the working tables, then prints the tables as they
// were stored. The total comes from the set in memory, not from the printed rows.
int runDues(const QStringList& args) {
  AtTheDesk desk(args.at(0), options(args, {"idgos", "date"}));
  // Must come before the loop, which reads these tables back with SELECT.
  ardeva::collection::writeWorkingTables(desk.db, desk.set);
  for (const char* table : ardeva::collection::kWorkingTables) {
    write(stdout, QLatin1String(table) + QStringLiteral("\r\n"));
    // A table name cannot be a bound parameter, so it is put into the text; it comes from the
    // constant list and not from the command line.
    ResultSet rows = desk.db.query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
    writeCsv(rows);
  }
  write(stdout, QStringLiteral("TOTAL,%1\r\n").arg(desk.set.totalDue()));
  return 0;
}

// An amount typed on a line of the working set, "Impozite:IDRES=AMOUNT" and so on, as the payment
// window takes it.
void typeAmount(ardeva::collection::WorkingSet& set, const QString& item) {
  using ardeva::collection::Grid;
  // "Taxe:15=200" gives the table Taxe, the id 15 and the amount 200. Only the amount may have a
  // minus sign, and blanks are not accepted anywhere.
  static const QRegularExpression form(QStringLiteral("^(Impozite|Taxe|Debite):(\\d+)=(-?\\d+)$"));
  QRegularExpressionMatch m = form.match(item);
  if (!m.hasMatch()) throw ardeva::Error(QStringLiteral("Suma \"%1\" nu este de forma TABELA:ID=SUMA.").arg(item));
  qint64 id = m.captured(2).toLongLong(), typed = m.captured(3).toLongLong();
  // Generic because the three lists hold different row types that share id, due and paid. The
  // first row with the id ends the search; when none has it, the throw after the loop is reached,
  // so a mistyped id cannot be passed over.
  auto post = [&](auto& rows, Grid grid) {
    for (auto& row : rows)
      if (row.id == id) return void(row.paid = ardeva::collection::acceptedPayment(grid, typed, row.due));
    throw ardeva::Error(QStringLiteral("Linia %1 nu este de plata la aceasta gospodarie.").arg(item));
  };
  if (m.captured(1) == u"Impozite") return post(set.yearlyTaxes, Grid::YearlyTaxes);
  if (m.captured(1) == u"Taxe") return post(set.claims, Grid::Claims);
  // Checked before post(), which knows nothing of this rule and would enter the amount on such a
  // debit.
  for (const auto& debit : set.debits)
    if (debit.id == id && !ardeva::collection::takesPayment(debit))  // as the window refuses it
      throw ardeva::Error(QStringLiteral("Debitul %1 nu are denumire si nu poate fi platit.").arg(id));
  // The pattern admits three tables and two have returned above, so this is the case Debite.
  post(set.debits, Grid::Debits);
}

// The user of the data directory's user file named by --user.
ardeva::UserRecord userOf(const QString& directory, const Options& o) {
  QString userFile = QDir(directory).filePath(ardeva::user_file::kFileName);
  std::optional<ardeva::UserRecord> user;
  // The typed name is put in capitals before the comparison, so "casier1" finds CASIER1. The loop
  // does not stop at a match: of several records with the same name the last one is used.
  for (const ardeva::UserRecord& u : ardeva::user_file::read(userFile))
    if (u.name == o.values.value("user").toUpper()) user = u;
  if (!user) throw ardeva::Error(QStringLiteral("Utilizatorul \"%1\" nu exista.").arg(o.values.value("user")));
  return *user;
}

// Goes the way of a payment in the window: the household's working set, the typed amounts, a draft
// made from them, the draft's check, then the stored document. Every refusal is thrown before
// store(), so a refused payment leaves no document behind.
int runPay(const QStringList& args) {
  Options o = options(args, {"idgos", "date", "user", "payer", "kind", "number"});
  AtTheDesk desk(args.at(0), o);
  const ardeva::UserRecord user = userOf(args.at(0), o);
  // The loose arguments are the amounts. They have to be in the set before draft() is called,
  // since the draft is made from it.
  for (const QString& item : o.rest) typeAmount(desk.set, item);

  const ardeva::collection::Cashier cashier{user.name, user.identity};
  QString refusal;
  // An empty result comes with its reason in refusal, which becomes the text of the error.
  std::optional<ardeva::collection::Draft> draft =
      ardeva::collection::draft(desk.db, desk.settings, cashier, desk.household, desk.terms, desk.set, &refusal);
  if (!draft) throw ardeva::Error(refusal);
  QString kind = o.values.value("kind");
  // VIRAMENT is the only kind accepted, and only for a receipt. The draft decides what the
  // operation is, so this can be tested only after it has been made.
  if (!kind.isEmpty() && (kind != u"VIRAMENT" || draft->kind != ardeva::collection::OperationKind::Receipt))
    throw ardeva::Error(QStringLiteral("Doar o chitanta poate fi platita prin VIRAMENT."));
  draft->transfer = !kind.isEmpty();
  // --number counts for a transfer and for documents other than receipts. An ordinary receipt
  // keeps the number the draft gave it, and the option is ignored. A missing or unreadable number
  // becomes 0 and goes on to the check below.
  if (draft->transfer || draft->kind != ardeva::collection::OperationKind::Receipt)
    draft->number = o.values.value("number").toLongLong();
  draft->payer = o.values.value("payer");
  // Called after the transfer, the number and the payer are set, because it judges the draft as it
  // will be stored.
  ardeva::collection::DraftProblem problem = ardeva::collection::problem(desk.settings, *draft);
  if (problem.where != ardeva::collection::DraftProblem::Where::None) throw ardeva::Error(problem.text);
  qint64 document = ardeva::collection::store(desk.db, desk.settings, cashier, *draft);
  // The rows are read back from the table under the id that store() returned, so the output shows
  // what was really written.
  ResultSet rows = desk.db.query("SELECT * FROM Chitante WHERE IDCHIT = ? ORDER BY rowid", {document});
  writeCsv(rows);
  return 0;
}

// Reads a stored document, lays it out and writes the PDF; nothing is printed on success, and the
// status tells the result.
int runReceipt(const QStringList& args) {
  Options o = options(args, {"idchit", "pdf"});
  bool ok = false;
  qint64 idchit = o.values.value("idchit").toLongLong(&ok);
  // Both options are required, and a loose argument is refused, since it would otherwise be
  // silently ignored.
  if (!ok || o.values.value("pdf").isEmpty() || !o.rest.isEmpty())
    throw ardeva::Error(QStringLiteral("Optiunile cerute sunt --idchit N --pdf FISIER."));
  Database db(args.at(0));
  ardeva::SettingsFile settings(args.at(0));
  ardeva::admin::AdministratorSettings townHall;
  townHall.load(db, settings);
  std::optional<ardeva::collection::Receipt> receipt = ardeva::collection::readReceipt(db, townHall, idchit);
  // An empty result means that the id leads to no receipt to print. The error leaves before
  // writePdf(), so no file is made.
  if (!receipt) throw ardeva::Error(ardeva::collection::kEmptyReceipt);
  ardeva::report::writePdf(ardeva::collection::receiptDocument(*receipt), o.values.value("pdf"));
  return 0;
}

// Finds the user, cancels the document and prints what the cancellation left in the two tables.
// The user is looked up first, so an unknown name ends before the database is opened.
int runCancel(const QStringList& args) {
  Options o = options(args, {"idchit", "user", "reason"});
  bool ok = false;
  qint64 document = o.values.value("idchit").toLongLong(&ok);
  // The text names all three options, but only the id and loose arguments are tested here; the
  // user is checked by userOf(), and the reason is passed on as it was given.
  if (!ok || !o.rest.isEmpty()) throw ardeva::Error(QStringLiteral("Optiunile cerute sunt --idchit N --user NUME --reason TEXT."));
  ardeva::UserRecord user = userOf(args.at(0), o);
  Database db(args.at(0));
  LineProgress progress;
  // The time of the cancellation is the clock's at this moment and cannot be given as an option.
  ardeva::collection::cancel(db, ardeva::userOfRecord(user),
                             {document, o.values.value("reason"), QDateTime::currentDateTime()}, progress);
  for (const char* table : {"ChitAnul", "MotivAnul"}) {
    write(stdout, QLatin1String(table) + QStringLiteral("\r\n"));
    // The table name is one of the two literals above and is put into the text; the document's id
    // is bound.
    ResultSet rows = db.query(QStringLiteral("SELECT * FROM %1 WHERE IDCHIT = ? ORDER BY rowid").arg(QLatin1String(table)), {document});
    writeCsv(rows);
  }
  return 0;
}

// "ACCOUNT=AMOUNT": a line of a payment without debit.
ardeva::collection::NoDebitLine noDebitLine(const QString& item) {
  // The first part is greedy, so the split is at the last equals sign: "A=B=50" gives the account
  // "A=B" and the amount 50. The amount takes digits only, so a negative one does not match.
  static const QRegularExpression form(QStringLiteral("^(.+)=(\\d+)$"));
  QRegularExpressionMatch m = form.match(item);
  if (!m.hasMatch()) throw ardeva::Error(QStringLiteral("Suma \"%1\" nu este de forma CONT=SUMA.").arg(item));
  // The middle member is left at its default; the command line gives only the account and the
  // amount.
  return {m.captured(1), {}, m.captured(2).toLongLong()};
}

// Builds the document's head from the options, adds the lines one by one and stores it at the end.
// Nothing is stored until every line has been accepted.
int runNoDebit(const QStringList& args) {
  using namespace ardeva::collection;
  Options o = options(args, {"user", "type", "date", "holder", "address", "payer", "code", "person"});
  // Only --person has a default, FIZICA. A missing --type stays empty and is refused by the next
  // test, together with a missing or malformed date.
  const QString type = o.values.value("type"), person = o.values.value("person", QStringLiteral("FIZICA"));
  QDate date = QDate::fromString(o.values.value("date"), Qt::ISODate);
  if ((type != u"INCASARE" && type != u"PLATA") || !date.isValid() || (person != u"FIZICA" && person != u"JURIDICA"))
    throw ardeva::Error(QStringLiteral("Optiunile cerute sunt --type INCASARE|PLATA --date yyyy-MM-dd [--person FIZICA|JURIDICA]."));
  ardeva::UserRecord user = userOf(args.at(0), o);
  Database db(args.at(0));
  ardeva::SettingsFile settings(args.at(0));
  // Holder, address and payer are put in capitals; the code is kept as typed.
  NoDebitDocument d{type == u"INCASARE" ? NoDebitType::Collection : NoDebitType::PaymentOrder, date,
                    o.values.value("holder").toUpper(), o.values.value("code"), o.values.value("address").toUpper(),
                    o.values.value("payer").toUpper(), person == u"FIZICA"};
  // Each line is judged against the document as it stands with the lines before it. The first
  // refusal throws, which drops the half-filled document in memory.
  for (const QString& item : o.rest)
    if (NoDebitProblem p = addLine(db, d, noDebitLine(item)); p.where != NoDebitProblem::Where::None)
      throw ardeva::Error(p.text);
  // The cashier is given in place as the name and identity of the user record, the same pair that
  // runPay() uses.
  qint64 document = store(db, settings, {user.name, user.identity}, d);
  ResultSet rows = db.query("SELECT * FROM Chitante WHERE IDCHIT = ? ORDER BY rowid", {document});
  writeCsv(rows);
  return 0;
}

// main() holds the number of arguments against minimum and maximum before it calls run. The
// functions rely on this when they index args without a test, as runBackup() does with at(1), so a
// changed bound needs a look at the function too.
struct Command {
  const char* name;
  const char* usage;
  const char* help;
  int minimum, maximum;  // arguments after the command's name
  std::function<int(const QStringList&)> run;
  bool drawsPages = false;  // needs the fonts, so an application of the window system
};

// The bounds count every word after the command's name. For pay, 10 is the directory, the four
// pairs --idgos, --date, --user and --payer, and one amount; for nodebit, 14 is the directory, six
// pairs and one line. The limit of 1000 leaves room for many lines.
const Command kCommands[] = {
    {"sql", "sql DATA_DIR \"STATEMENT\"",
     "runs one SQL statement on the tables of DATA_DIR; a SELECT prints CSV (UTF-8, header line)", 2, 2, runSql},
    {"assess", "assess DATA_DIR [--locality NAME]",
     "assesses every household (of one locality): obligation rows and balances, as \"Adaugare la plata\"; a "
     "household that cannot be assessed is named on standard error, left as it was, and the status is 1",
     1, 3, runAssess},
    {"dues", "dues DATA_DIR --idgos N --date yyyy-MM-dd",
     "prints what the household owes at the date, as the payment window computes it: the working tables "
     "Impozite, Taxe and Debite as CSV blocks, each after a line with its name, then TOTAL,N",
     5, 5, runDues},
    {"pay", "pay DATA_DIR --idgos N --date yyyy-MM-dd --user NAME --payer TEXT [--kind VIRAMENT] [--number N] "
            "TABLE:ID=AMOUNT ...",
     "stores the document of a payment as the payment window does: the amounts typed on the lines (TABLE Impozite, "
     "Taxe or Debite, ID its IDRES, IDDAT or IDDEB), by the cashier NAME of the user file; prints its Chitante rows "
     "as CSV; a refusal is told on standard error, changes nothing, and the status is 1",
     10, 1000, runPay},
    {"receipt", "receipt DATA_DIR --idchit N --pdf FILE",
     "writes the stored receipt IDCHIT into the PDF FILE, the same page the program prints; a document that is no "
     "receipt is told on standard error and the status is 1",
     5, 5, runReceipt, true},
    {"cancel", "cancel DATA_DIR --idchit N --user NAME --reason TEXT",
     "cancels the document IDCHIT as the receipt history does, by the user NAME of the user file (an administrator): "
     "a payment's balances back as before it, its rows in ChitAnul, the reason kept; prints the ChitAnul and MotivAnul "
     "rows as CSV blocks, each after a line with its name; a refusal is told on standard error, changes nothing, "
     "and the status is 1",
     7, 7, runCancel},
    {"nodebit", "nodebit DATA_DIR --user NAME --type INCASARE|PLATA --date yyyy-MM-dd --holder TEXT --address TEXT "
                "--payer TEXT [--code CNP] [--person FIZICA|JURIDICA] ACCOUNT=AMOUNT ...",
     "stores a payment without debit as its window does, one line an account: a receipt of the cashier NAME "
     "(INCASARE) or a payment order (PLATA); prints its Chitante rows as CSV; a refusal is told on standard error, "
     "changes nothing, and the status is 1",
     14, 1000, runNoDebit},
    {"demo", "demo DATA_DIR --households N",
     "makes a sample commune of N households in a new DATA_DIR, to try the program or time it", 3, 3, runDemo},
    {"backup", "backup DATA_DIR ARCHIVE",
     "saves every non-empty file of DATA_DIR into ARCHIVE (.a09), then checks the copy against the files; links "
     "are not followed, but named",
     2, 2, runBackup},
    {"restore", "restore ARCHIVE DATA_DIR",
     "unpacks ARCHIVE beside DATA_DIR, checking all of it, then swaps its files in for those of DATA_DIR", 2, 2,
     runRestore},
};

// Prints the commands in the order of the table, so a new entry there appears in the help without
// a change here.
void printHelp(FILE* to) {
  write(to, QStringLiteral("Ardeva 2009 - command-line companion\n\nUsage:\n"));
  for (const Command& c : kCommands)
    write(to, QStringLiteral("  ardeva-cli %1\n      %2\n").arg(QLatin1String(c.usage), QLatin1String(c.help)));
}

// The pointer leads into the constant table and stays valid for the whole run; it is null when the
// name is unknown.
const Command* commandNamed(const char* name) {
  for (const Command& c : kCommands)
    if (std::strcmp(c.name, name) == 0) return &c;
  return nullptr;
}

}  // namespace

// Chooses the kind of application, answers the requests for help, then checks the number of
// arguments and runs the command. The status is 2 for wrong usage, 1 for an exception, and
// otherwise what the command returns.
int main(int argc, char** argv) {
  // Has to be known before Qt starts, hence the raw argv; argc is tested first because argv[1] may
  // not exist.
  const Command* command = argc > 1 ? commandNamed(argv[1]) : nullptr;
  // Held through the base class, so the code below is the same for both kinds. The object lives
  // until main() returns, which the commands need while they run.
  std::unique_ptr<QCoreApplication> app;
  if (command && command->drawsPages) {
    // Pages are drawn without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  QStringList args = app->arguments().mid(1);
  // No arguments at all print the same help as --help, but with status 2, so a script that lost
  // its arguments does not look successful.
  if (args.isEmpty() || args.first() == u"--help" || args.first() == u"-h" || args.first() == u"help") {
    printHelp(stdout);
    return args.isEmpty() ? 2 : 0;
  }
  if (command) {
    // The command's name is taken off the count: "backup DIR ARCHIVE" has three entries, and 2 is
    // compared.
    if (args.size() - 1 < command->minimum || args.size() - 1 > command->maximum) {
      write(stderr, QStringLiteral("Usage: ardeva-cli %1\n").arg(QLatin1String(command->usage)));
      return 2;
    }
    try {
      // mid(1) drops the command's name, so that entry 0 is the first argument, the data directory
      // for all commands but restore.
      return command->run(args.mid(1));
    } catch (const std::exception& e) {
      write(stderr, ardeva::messageOf(e) + u'\n');
      return 1;
    }
  }
  // Reached only when no command was found, since the block above returns on every path.
  write(stderr, QStringLiteral("Unknown command \"%1\".\n\n").arg(args.first()));
  printHelp(stderr);
  return 2;
}
