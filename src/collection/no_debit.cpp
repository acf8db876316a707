/*
 * Builds, checks and stores documents for money that settles no debit. Entries go in through
 * addLine, which checks them against the account list and gives them their code; problem checks
 * the document as a whole, and store runs that check again before it writes a row for each line
 * under one shared identifier. The number shown beforehand is only a preview, since store works
 * out its own inside the transaction. The counters are confirmed after the commit, so that they
 * follow the rows and not the other way round.
 */
#include "collection/no_debit.h"

#include "base/error.h"
#include "collection/document.h"
#include "collection/document_dates.h"
#include "collection/document_history.h"
#include "collection/document_rows.h"
#include "core/classification_codes.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/text_rules.h"
#include "register/personal_code.h"
#include "store/database.h"

namespace ardeva::collection {

namespace {

// Read by shownNumber and taken by store: both must use the same key, or the number shown would
// come from another counter than the one stored.
const QString kPaymentOrderCounter = QStringLiteral("OP");

}  // namespace

qint64 NoDebitDocument::total() const {
  qint64 sum = 0;
  for (const NoDebitLine& l : lines) sum += l.amount;
  return sum;
}

QStringList noDebitAccounts(store::Database& db) {
  QStringList accounts;
  // In SQL a comparison with NULL is not true, so accounts without a TIP have to be let in by
  // name; TIP <> 'I' alone would drop them.
  store::ResultSet r = db.query(
      "SELECT DISTINCT GRUPA FROM CODCL WHERE (TIP IS NULL OR TIP <> 'I') AND GRUPA IS NOT NULL "
      "ORDER BY GRUPA COLLATE ROMANIAN");
  for (; !r.eof(); r.next()) accounts << r.text("GRUPA");
  return accounts;
}

// Nothing is reserved here: a document stored in between can move the number on. A payment order
// counter whose text is not a number shows as 0.
DocumentNumber shownNumber(const SettingsFile& settings, const Cashier& cashier, NoDebitType type) {
  if (type == NoDebitType::Collection)
    return {receiptSeries(settings, cashier), nextReceiptNumber(settings, cashier)};
  return {QString(), settings.currentNumber(SettingsFile::kCounters, kPaymentOrderCounter).toLongLong()};
}

// The document is changed only by the push_back at the end, so every return before it leaves the
// lines as they were. An empty result means the line was added.
NoDebitProblem addLine(store::Database& db, NoDebitDocument& document, const NoDebitLine& entry) {
  using Where = NoDebitField;
  if (entry.amount <= 0) return {Where::Amount, QStringLiteral("Nu ati trecut suma!")};
  if (entry.amount > schema::kLargestAmount)
    return {Where::Amount,
            QStringLiteral("Suma este prea mare: cel mult %1 lei.").arg(schema::kLargestAmount)};
  // A code carried by the entry is dropped: the line starts without one and gets its own from the
  // account below.
  NoDebitLine line{entry.account.trimmed(), entry.details.trimmed(), entry.amount, {}};
  if (line.account.isEmpty()) return {Where::Account, QStringLiteral("Nu ales grupa!")};
  if (!noDebitAccounts(db).contains(line.account))
    return {Where::Account, QStringLiteral("Contul \"%1\" nu este in lista conturilor.").arg(line.account)};
  // The code is settled for the kind of person the document has now. Lines already added are not
  // coded again, so naturalPerson has to be set before them.
  line.code = classificationCode(db, line.account, document.naturalPerson);
  // Compared by code and not by account: two accounts that share a code cannot stand on the same
  // document.
  for (const NoDebitLine& l : document.lines)
    if (l.code == line.code)
      return {Where::Lines, QStringLiteral("Ati adaugat deja operatiunea pe chitanta!")};
  document.lines.push_back(line);
  return {};
}

void removeLine(NoDebitDocument& document, size_t line) {
  // A copy, not a reference: erase_if moves the lines while it compares them. An index past the
  // end throws from at().
  const QString account = document.lines.at(line).account;
  std::erase_if(document.lines, [&](const NoDebitLine& l) { return l.account == account; });
}

// Stops at the first fault, in this fixed order, so one field at a time is reported.
NoDebitProblem problem(const NoDebitDocument& d) {
  using Where = NoDebitField;
  if (d.lines.empty()) return {Where::Lines, QStringLiteral("Nu aveti nimic pe chitanta!")};
  if (squeezeSpaces(d.holder).isEmpty())
    return {Where::Holder, QStringLiteral("Nu ati specificat Titularul!")};
  // A person's numeric code, or a company's fiscal code.
  const QString code = d.code.trimmed();
  // The code may be left blank; one that is filled in must pass the check for the document's kind
  // of person.
  if (!code.isEmpty() && !(d.naturalPerson ? personal_code::isValid(code) : isValidFiscalCode(code)))
    return {Where::Code, QStringLiteral("C.N.P. incorect!")};
  if (squeezeSpaces(d.address).isEmpty()) return {Where::Address, QStringLiteral("Lipseste adresa!")};
  if (squeezeSpaces(d.payer).isEmpty())
    return {Where::Payer, QStringLiteral("Lipseste numele platitorului!")};
  if (QString fault = payerTextFault(d.payer); !fault.isEmpty()) return {Where::Payer, fault};
  return {};
}

qint64 store(store::Database& db, SettingsFile& settings, const Cashier& cashier, const NoDebitDocument& d) {
  if (NoDebitProblem p = problem(d); p) throw Error(p.text);
  if (QString refusal = dateRefusal(settings, d.date); !refusal.isEmpty()) throw Error(refusal);
  const bool receipt = d.type == NoDebitType::Collection;
  store::Transaction t(db);  // from here no other workstation writes until the document is stored
  const QString series = receipt ? receiptSeries(settings, cashier) : QString();
  const qint64 number = receipt ? receiptNumber(db, settings, cashier, series) : 0;
  // The positions count: ids[0] is the document's identifier, ids[1] the payment order number. A
  // receipt asks for 0 of the order counter because its number comes from receiptNumber.
  TakenNumbers ids(settings, SettingsFile::kCounters,
                   {{QStringLiteral("IDCHIT"), 1}, {kPaymentOrderCounter, receipt ? 0 : 1}});
  const qint64 document = ids[0];
  // Lines of 30 and 20 lei become two rows with the same identifier, series and number, each with
  // its own amount as both current and total.
  for (const NoDebitLine& l : d.lines)
    insertDocumentRow(db, {.document = document,
                           .household = kWithoutDebit,
                           .operation = kWithoutDebit,
                           .series = series,
                           .number = receipt ? number : ids[1],
                           .date = d.date,
                           .claim = l.account,
                           .explanation = l.details,
                           .code = l.code,
                           .holder = squeezeSpaces(d.holder),
                           .personalCode = d.code.trimmed(),
                           .address = squeezeSpaces(d.address),
                           .personKind = d.naturalPerson ? QStringLiteral("F") : QStringLiteral("J"),
                           .payer = squeezeSpaces(d.payer),
                           .cashier = cashier.name,
                           .cashierIdentity = cashier.identity,
                           .current = l.amount,
                           .total = l.amount,
                           .kind = receipt ? QStringLiteral("C") : QStringLiteral("O")});
  t.commit();
  // Reached only after the commit: if an insert or the commit throws, neither keep nor
  // receiptStored runs.
  ids.keep();
  if (receipt) receiptStored(settings, cashier, number);
  return document;
}

}  // namespace ardeva::collection
