/*
 * Builds the draft of a payment document from a working set, checks it and stores it. draft
 * settles the kind, allocates the amounts and groups the lines; the confirmation may then change
 * lines, payer, date or number, with maySplit, splitRefusal and problem giving its rules. store
 * works in one transaction: it compares the rows with the draft's basis, takes the numbers, keeps
 * undo copies, writes the balances and then the document rows. The basis and the allocation stay
 * in the draft untouched by grouping, because store needs both to detect changes and to work out
 * what a split moved.
 */
#include "collection/document.h"

#include "base/error.h"
#include "collection/document_dates.h"
#include "collection/document_kinds.h"
#include "collection/document_rows.h"
#include "collection/undo_copies.h"
#include "core/classification_codes.h"
#include "core/settings_file.h"
#include "core/text_rules.h"
#include "store/database.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace ardeva::collection {

namespace {

// Documents other than a receipt stand in no cashier's series.
const QString kNoSeries = QStringLiteral(" - ");

// Null when no row has the id. The pointer leads into the vector given, so it is good only as long
// as that vector lives unchanged.
template <typename Row>
const Row* findRow(const std::vector<Row>& rows, qint64 id) {
  for (const Row& r : rows)
    if (r.id == id) return &r;
  return nullptr;
}

// Whether the rows the document rewrites still hold what the amounts were typed against.
bool unchanged(const Draft& d, const WorkingSet& now) {
  // The allocation holds a balance for each yearly tax, so all of them are compared, while claims
  // and debits are compared only where money was put. A missing row counts as a change. The typed
  // amounts are not compared, since they are not part of the stored state.
  for (const YearlyBalance& b : d.allocation.yearlyTaxes) {
    const YearlyTax *was = findRow(d.basis.yearlyTaxes, b.id), *is = findRow(now.yearlyTaxes, b.id);
    if (!was || !is ||
        std::tie(was->group, was->yearly, was->unpaid, was->reduction, was->exemption, was->arrears,
                 was->deposit, was->increases) != std::tie(is->group, is->yearly, is->unpaid, is->reduction,
                                                           is->exemption, is->arrears, is->deposit,
                                                           is->increases))
      return false;
  }
  for (const ClaimBalance& b : d.allocation.claims) {
    const Claim *was = findRow(d.basis.claims, b.id), *is = findRow(now.claims, b.id);
    if (!was || !is ||
        std::tie(was->group, was->current, was->arrears, was->reduction) !=
            std::tie(is->group, is->current, is->arrears, is->reduction))
      return false;
  }
  for (const DebitBalance& b : d.allocation.debits) {
    const Debit *was = findRow(d.basis.debits, b.id), *is = findRow(now.debits, b.id);
    if (!was || !is || std::tie(was->group, was->unpaid) != std::tie(is->group, is->unpaid)) return false;
  }
  return true;
}

// The new balances of the yearly taxes as the document's lines say them: a line split anew in the
// confirmation moves its parts between the arrears, the recorded increases, the year's tax and the
// deposit (this year's increases are not kept in a balance).
std::vector<YearlyBalance> yearlyBalancesOf(const Draft& d) {
  // One balance for each yearly tax of the basis, in its order.
  std::vector<YearlyBalance> balances = d.allocation.yearlyTaxes;
  // Works by difference: an unsplit line equals what the allocation gave it and changes nothing.
  // If the allocation had arrears 100 and current 50 and the user makes them 80 and 70, the
  // arrears balance rises by 20 and the unpaid tax falls by 20.
  for (const GroupedLine& g : d.lines) {
    const auto& taxes = d.basis.yearlyTaxes;
    const auto tax =
        std::find_if(taxes.begin(), taxes.end(), [&](const YearlyTax& t) { return t.group == g.group; });
    if (tax == taxes.end()) continue;
    DocumentLine was;  // the line as the allocation split it
    // Matches on the same name, group and kind by which draft merged the lines, so a tax paid on
    // two lines, one per instalment, is summed before it is compared.
    for (const DocumentLine& l : d.allocation.lines)
      if (l.group == g.group && l.name == g.name && l.kind == g.kind) was.addAmounts(l);
    YearlyBalance& b = balances[size_t(tax - taxes.begin())];
    b.arrears -= g.arrears - was.arrears;
    b.increases -= g.recordedIncreases - was.recordedIncreases;
    // The sign is the opposite of its neighbours: a deposit grows with what is put into it, while
    // the others are debts that shrink.
    b.deposit += g.deposit - was.deposit;
    b.unpaid -= g.current - was.current;
  }
  return balances;
}

// Why a cashier issues no receipts.
QString missingSeries(const Cashier& cashier) {
  return QStringLiteral(
             "Casierul %1 nu are seria chitantelor: lipseste cheia SERIA din sectiunea [%1] a fisierului %2.")
      .arg(cashier.name, SettingsFile::kFileName);
}

}  // namespace

// Takes the larger of the cashier's counter and one above the highest number the series holds.
// With the counter at 40, 41 in Chitante and 43 in ChitAnul the result is 44; with the counter at
// 50 it is 50. store calls this inside its transaction, so no other workstation can write the same
// number in between.
qint64 receiptNumber(store::Database& db, const SettingsFile& settings, const Cashier& cashier,
                     const QString& series) {
  if (series.trimmed().isEmpty()) throw Error(missingSeries(cashier));
  // A cancelled receipt keeps its number too.
  qint64 last = 0;
  for (const char* table : {"Chitante", "ChitAnul"})
    last = std::max(last, db.query(QStringLiteral("SELECT MAX(NR) AS N FROM %1 WHERE SERIA = ? AND TIP = 'C'")
                                       .arg(QLatin1String(table)),
                                   {series})
                              .integer("N"));
  return std::max(nextReceiptNumber(settings, cashier), last + 1);
}

// The counter holds the next number to use, hence number + 1. The receipt is already committed
// when store calls this, so a failure here must not surface as if storing had failed.
void receiptStored(SettingsFile& settings, const Cashier& cashier, qint64 number) {
  try {
    settings.raiseNumber(cashier.name, QStringLiteral("CHIT"), number + 1);
  } catch (const Error&) {
    // A counter that cannot be advanced now is caught up with by the next receipt of the series,
    // which never takes a number the series holds.
  }
}

QString receiptSeries(const SettingsFile& settings, const Cashier& cashier) {
  return settings.read(cashier.name, QStringLiteral("SERIA"));
}

// Text that is not a number reads as 0. problem refuses a draft numbered 0, and receiptNumber goes
// by the stored receipts when they are ahead.
qint64 nextReceiptNumber(const SettingsFile& settings, const Cashier& cashier) {
  return settings.currentNumber(cashier.name, QStringLiteral("CHIT")).toLongLong();
}

qint64 Draft::total() const {
  qint64 sum = 0;
  for (const GroupedLine& l : lines) sum += l.total();
  return sum;
}

std::optional<Draft> draft(store::Database& db, const SettingsFile& settings, const Cashier& cashier,
                           const households::Household& taxpayer, const Terms& terms, const WorkingSet& set,
                           QString* refusal) {
  std::optional<OperationKind> kind = operationKind(set, refusal);
  if (!kind) return std::nullopt;
  // The whole working set is kept as the draft's basis, the state against which store later checks
  // the tables.
  Draft d{taxpayer, terms, set, *kind, allocate(set, terms, *kind)};
  auto refuse = [&](const QString& why) {
    if (refusal) *refusal = why;
    return std::nullopt;
  };
  // Amounts typed on lines that take nothing make no document.
  if (d.allocation.lines.empty())
    return refuse(QStringLiteral("Nu ati facut nici o operatiune!\r\nNu aveti ce opera..."));
  // A note moves money between lines: what its lines take out, they put in (an amount taken out of a
  // line that has nothing to give makes no line).
  qint64 moved = 0;
  // operationKind balanced the typed amounts; this balances the lines that came of them. With 100
  // put on one row and -100 on a yearly tax without deposit, the second makes no line, the sum is
  // 100 and the note is refused.
  for (const DocumentLine& l : d.allocation.lines) moved += l.total();
  if (*kind == OperationKind::AccountingNote && moved != 0) return refuse(kNoteDoesNotBalance);
  // Summed per explanation, claim and kind, in that order.
  std::map<std::tuple<QString, QString, char>, GroupedLine> groups;
  // The map both merges and sorts. Yearly taxes have an empty name, so their lines come first, by
  // group.
  for (const DocumentLine& l : d.allocation.lines) {
    GroupedLine& g = groups[{l.name, l.group, l.kind}];
    g.group = l.group, g.name = l.name, g.kind = l.kind,
    g.document = QString::fromLatin1(documentKind(l.kind).grouped);
    g.addAmounts(l);
  }
  const bool receipt = *kind == OperationKind::Receipt;
  const QString series = receipt ? receiptSeries(settings, cashier) : QString();
  if (receipt && series.trimmed().isEmpty()) return refuse(missingSeries(cashier));
  // The number is provisional: store works it out again for a receipt when it saves. Other kinds
  // start from 0, which problem refuses until a number is filled in.
  const qint64 number = receipt ? nextReceiptNumber(settings, cashier) : 0;
  for (auto& [key, g] : groups) {
    g.series = series;
    g.number = number;
    d.lines.push_back(g);
  }
  // Needs d.lines filled, as it writes the code into each line.
  refreshCodes(db, d);
  d.date = terms.date;
  d.number = number;
  d.payer = normalizedPayer(taxpayer.name);
  return d;
}

// Overwrites the code of each line, so it can be called again on the same draft once a missing
// code has been added.
void refreshCodes(store::Database& db, Draft& draft) {
  const bool natural = draft.terms.naturalPerson;
  for (GroupedLine& l : draft.lines) l.code = classificationCode(db, l.group, natural);
}

bool isYearlyTax(const Draft& draft, const QString& group) {
  for (const YearlyTax& t : draft.basis.yearlyTaxes)
    if (t.group == group) return true;
  return false;
}

// False comes in two ways: with `refusal` written when the group has no code under the lookup for
// a natural person, and with `refusal` untouched when it has one but is no yearly tax of the
// basis. The pointer must not be null here, unlike in draft.
bool maySplit(store::Database& db, const Draft& draft, const GroupedLine& line, QString* refusal) {
  if (classificationCode(db, line.group, true).isEmpty()) {
    *refusal = QStringLiteral(
        "De aici puteti modifica numai impozitele!\r\n"
        "Pentru alte taxe si amenzi, folositi butonul \"Modificare taxa / amenda\"\r\n"
        "sau verificati daca ati trecut conturile la impozite !");
    return false;
  }
  return isYearlyTax(draft, line.group);
}

bool mayBeTransfer(const Draft& draft) {
  return draft.kind == OperationKind::Receipt;
}

// Parts may move within a line but its total must hold: 100 + 50 may become 80 + 70, not 80 + 60.
// The reduction counts against the total.
QString splitRefusal(const GroupedLine& split, qint64 total) {
  if (split.total() == total) return {};
  return QStringLiteral(
             "Suma totala incasata trebuie sa fie %1!\r\nAcum aveti suma %2. Mai studiati problema...")
      .arg(total)
      .arg(split.total());
}

QString normalizedPayer(const QString& payer) {
  return squeezeSpaces(payer.trimmed()).toUpper();
}

// A line break or a tab inside the name is refused, not replaced. problem passes the text as
// typed, so one at either end is refused too, although trimming would remove it.
QString payerTextFault(const QString& payer) {
  for (QChar c : payer)
    if (!c.isPrint())
      return QStringLiteral(
          "Numele platitorului are un caracter care nu se tipareste (sfarsit de rand, tab)!");
  return {};
}

// Returns the first problem found, with the place where it is to be shown; an empty result means
// the draft can be stored. The order decides what the user hears first.
DraftProblem problem(const SettingsFile& settings, const Draft& draft) {
  using Where = DraftPlace;
  if (draft.transfer && !mayBeTransfer(draft))
    return {Where::Message, kTransferOnlyForReceipt, kOperationTitle};
  if (QString refusal = dateRefusal(settings, draft.date); !refusal.isEmpty())
    return {Where::Message, refusal, kClosedYearTitle};

  if (draft.number <= 0) return {Where::Number, QStringLiteral("Numar incorect!")};
  if (normalizedPayer(draft.payer).isEmpty())
    return {Where::Payer, QStringLiteral("Nu ati scris Platitorul!")};
  if (QString fault = payerTextFault(draft.payer); !fault.isEmpty()) return {Where::Payer, fault};
  // Runs over the grouped lines, so the first claim without a classification code stops the
  // document and is named in the message.
  for (const GroupedLine& l : draft.lines)
    if (l.code.isEmpty())
      return {Where::Lines,
              QStringLiteral("Nu aveti Contul la %1!\r\nApasati pe butonul Coduri clasificare si adaugati-l!")
                  .arg(l.group)};
  return {};
}

// Throws when the rows have changed or a receipt has no series; the commit is then never reached.
// Returns the id of the new document, which cancel later takes to undo it.
qint64 store(store::Database& db, SettingsFile& settings, const Cashier& cashier, Draft& d) {
  const households::Household& h = d.taxpayer;
  store::Transaction t(db);  // from here no other workstation writes until the document is stored
  // Compared only after the transaction is open, otherwise another workstation could write between
  // the check and the updates below.
  if (!unchanged(d, workingSet(db, h.id, d.terms))) throw Error(kChangedMeanwhile);

  // A receipt turned into a transfer leaves the cashier's series: it gets no series and keeps the
  // number in the draft, as notes and payment orders do.
  const bool receipt = d.kind == OperationKind::Receipt && !d.transfer;
  const QString series = receipt ? receiptSeries(settings, cashier) : kNoSeries;
  const qint64 number = receipt ? receiptNumber(db, settings, cashier, series) : d.number;
  TakenNumbers ids(settings, SettingsFile::kCounters,
                   {{QStringLiteral("IDANUL"), 1}, {QStringLiteral("IDCHIT"), 1}});
  // The operation number marks the undo copies, the document number the rows in Chitante; each row
  // carries both, which is how a cancellation gets from one to the other.
  const qint64 operation = ids[0], document = ids[1];

  // The copies must be made before the updates below, as they have to hold the balances from
  // before this payment. Yearly taxes are copied even when nothing was paid on them, because all
  // of them are rewritten.
  for (const YearlyBalance& b : d.allocation.yearlyTaxes)
    keepCopy(db, kYearlyTaxesCopy, operation, h.id, b.id);
  for (const ClaimBalance& b : d.allocation.claims) keepCopy(db, kClaimsCopy, operation, h.id, b.id);
  for (const DebitBalance& b : d.allocation.debits) keepCopy(db, kDebitsCopy, operation, h.id, b.id);

  // Yearly balances are taken from the lines as confirmed, splits included. Claims and debits come
  // straight from the allocation.
  for (const YearlyBalance& b : yearlyBalancesOf(d))
    db.exec(
        "UPDATE SoldCalc SET SUMA = ?, REST = ?, REDUC = ?, DATOR = ?, DEPOZ = ?, MAJOR = ? WHERE IDRES = ?",
        {b.yearly, b.unpaid, b.reduction, b.arrears, b.deposit, b.increases, b.id});
  for (const ClaimBalance& b : d.allocation.claims)
    db.exec("UPDATE Datorii SET SUMA = ?, REST = ? WHERE IDDAT = ?", {b.current, b.arrears, b.id});
  for (const DebitBalance& b : d.allocation.debits)
    db.exec("UPDATE Debit SET SUMAC = ? WHERE IDDEB = ?", {b.unpaid, b.id});

  // A transfer is stored under its own letter, so receiptNumber, which looks at 'C' rows, does not
  // count it in the receipt series.
  const QString kind = d.transfer ? QStringLiteral("V") : QString(QLatin1Char(letterOf(d.kind)));
  const QString payer = normalizedPayer(d.payer);
  // One row per grouped line. The rows repeat the document, household and payer data and differ in
  // claim, explanation, code and amounts.
  for (const GroupedLine& l : d.lines)
    insertDocumentRow(db, {.document = document,
                           .household = h.id,
                           .operation = operation,
                           .series = series,
                           .number = number,
                           .date = d.date,
                           .village = h.village,
                           .roll = h.roll,
                           .claim = l.group,
                           .explanation = l.name,
                           .code = l.code,
                           .holder = h.name,
                           .personalCode = h.code,
                           .address = h.address,
                           .personKind = d.terms.naturalPerson ? QStringLiteral("F") : QStringLiteral("J"),
                           .payer = payer,
                           .cashier = cashier.name,
                           .cashierIdentity = cashier.identity,
                           .arrears = l.arrears,
                           .arrearsIncreases = l.recordedIncreases,
                           .deposit = l.deposit,
                           .current = l.current,
                           .increases = l.increases,
                           .reduction = l.reduction,
                           .total = l.total(),
                           .kind = kind});
  t.commit();
  // The ids are confirmed only once the document that uses them is committed.
  ids.keep();

  // Comes after the commit, so a payment that fails to store does not push the cashier's counter
  // past an unused number.
  if (receipt) receiptStored(settings, cashier, number);
  return document;
}

}  // namespace ardeva::collection
