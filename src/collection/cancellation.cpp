/*
 * Cancels a stored document by moving its rows to ChitAnul and, when it carries an operation,
 * putting the household's balances back from the undo copies. The rules in cancelRefusal and
 * reasonRefusal work on values alone, so they can run on a list already loaded; cancel runs them
 * again on data read inside its transaction. It then checks the closed years and the copies before
 * it writes anything. The operation number (IDANUL) ties a document to its copies, and kRestores
 * drives the checking, restoring and deleting of them alike.
 */
#include "collection/cancellation.h"

#include "base/error.h"
#include "collection/document_dates.h"
#include "collection/undo_copies.h"
#include "core/login.h"
#include "core/messages.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/text_rules.h"
#include "store/database.h"

#include <algorithm>

namespace ardeva::collection {

namespace {

// The columns a cancelled document keeps: all of Chitante but the operation, which dies with it.
QString cancelledColumns() {
  // The list names the columns on both sides of the INSERT ... SELECT in cancel, so values are
  // matched by column name and not by position. Each column of ChitAnul must therefore exist in
  // Chitante too.
  QStringList names;
  for (const store::Column& c : schema::table(QStringLiteral("ChitAnul")).columns) names << c.name;
  return names.join(QStringLiteral(", "));
}

// The copies a cancellation puts back, each its step of "Refac situatia...".
struct Restore {
  const UndoCopy* copy;
  int step;
};
// The steps are positions on a bar of 10 in cancel: 5 to 7 while balances are restored, then 8 to
// 10 while the copies are deleted. A further entry here needs that scale changed.
constexpr Restore kRestores[] = {{&kClaimsCopy, 5}, {&kYearlyTaxesCopy, 6}, {&kDebitsCopy, 7}};

// Why the copies of a payment's document cannot put its balances back, if they cannot: a copy of a
// row that no longer exists, or a line of the document whose claim has no copy; empty when they
// can. Nothing is cancelled then, since the household would stay paid.
QString copiesRefusal(store::Database& db, qint64 document, qint64 operation, qint64 household) {
  for (const Restore& r : kRestores) {
    const UndoCopy& copy = *r.copy;
    // Looks for a copied key that the household no longer has in its balance table. The UPDATE in
    // restore would match no row for it and pass over it in silence.
    store::ResultSet gone =
        db.query(QStringLiteral("SELECT c.%1 AS ID FROM %2 c WHERE c.IDANUL = ? AND NOT EXISTS "
                                "(SELECT 1 FROM %3 b WHERE b.%1 = c.%1 AND b.IDGOS = ?)")
                     .arg(QLatin1String(copy.key), QLatin1String(copy.table), QLatin1String(copy.balances)),
                 {operation, household});
    if (!gone.isEmpty())
      return QStringLiteral("Documentul nu poate fi anulat: randul cu %1 = %2 din %3 nu mai exista.")
          .arg(QLatin1String(copy.key), gone.text("ID"), QLatin1String(copy.balances));
  }
  // The reverse check starts from the document: each claim group on its lines must be reached by
  // at least one copy, in whichever of the three tables, joined to a row of the household that
  // still has that group.
  store::ResultSet groups = db.query("SELECT DISTINCT GRUPA FROM Chitante WHERE IDCHIT = ?", {document});
  for (; !groups.eof(); groups.next()) {
    bool copied = false;
    for (const Restore& r : kRestores) {
      const UndoCopy& copy = *r.copy;
      // Once a copy is found, the short circuit spares the remaining queries for this group.
      copied =
          copied || !db.query(QStringLiteral("SELECT 1 AS X FROM %1 c JOIN %2 b ON b.%3 = c.%3 "
                                             "WHERE c.IDANUL = ? AND b.IDGOS = ? AND b.GRUPA = ? LIMIT 1")
                                  .arg(QLatin1String(copy.table), QLatin1String(copy.balances),
                                       QLatin1String(copy.key)),
                              {operation, household, groups.value("GRUPA")})
                         .isEmpty();
    }
    if (!copied)
      return QStringLiteral(
                 "Documentul nu poate fi anulat: lipsesc copiile de anulare (UndelSold, UndelDat, "
                 "UndelDebit) pentru %1.")
          .arg(groups.text("GRUPA"));
  }
  return {};
}

// Puts the balances a copy kept back on the household's rows.
void restore(store::Database& db, const UndoCopy& copy, qint64 operation, qint64 household) {
  // The same column list builds the SET clause, the SELECT and the bound values, so the three stay
  // in step.
  const QStringList columns = keptColumns(copy);
  QStringList assignments;
  for (const QString& c : columns) assignments << c + QStringLiteral(" = ?");
  const QString update =
      QStringLiteral("UPDATE %1 SET %2 WHERE IDGOS = ? AND %3 = ?")
          .arg(QLatin1String(copy.balances), assignments.join(QStringLiteral(", ")), QLatin1String(copy.key));
  store::ResultSet saved = db.query(
      QStringLiteral("SELECT %1, %2 FROM %3 WHERE IDANUL = ? ORDER BY rowid")
          .arg(QLatin1String(copy.key), columns.join(QStringLiteral(", ")), QLatin1String(copy.table)),
      {operation});
  for (; !saved.eof(); saved.next()) {
    QVariantList values;
    // Values are bound by position: first the columns in SET order, then the household and the key
    // for the WHERE clause.
    for (const QString& c : columns) values << saved.value(c);
    values << household << saved.value(QLatin1String(copy.key));
    db.exec(update, values);
  }
}

}  // namespace

// The checks run from the broadest to the narrowest, and the first that fails is the one told.
// With no document chosen nothing in the list matches, which gives the same refusal as an id that
// is not there.
CancelRefusal cancelRefusal(int rank, const std::vector<HistoryEntry>& list, std::optional<qint64> document) {
  using Where = CancelPlace;
  if (!mayCancelDocuments(rank)) return CancelRefusal{Where::Button, QStringLiteral("Nu-i voie aici!")};
  auto found = std::find_if(list.begin(), list.end(),
                            [&](const HistoryEntry& e) { return document && e.id == *document; });
  if (found == list.end())
    return CancelRefusal{Where::Message, QStringLiteral("Nu aveti ce sterge!"), kCancelTitle};
  if (found->operation != kWithoutDebit) {
    // Payments without debit are left out of the comparison. With payments 10 and 11 and a payment
    // without debit 12, document 11 may be cancelled, since 11 is the highest that touched
    // balances, but 10 may not.
    qint64 last = 0;
    for (const HistoryEntry& e : list)
      if (e.operation != kWithoutDebit) last = std::max(last, e.id);
    if (found->id != last)
      return CancelRefusal{Where::Message, QStringLiteral("Nu puteti anula decat ultima chitanta!"),
                           QStringLiteral("Anulare")};
  }
  return {};
}

QString normalizedReason(const QString& reason) {
  return squeezeSpaces(reason.trimmed());
}

// Tests the normalized text, the same that cancel stores, so a reason of blanks alone counts as
// none.
CancelRefusal reasonRefusal(const QString& reason) {
  if (normalizedReason(reason).isEmpty())
    return CancelRefusal{CancelPlace::Reason, QStringLiteral("Scrieti motivul anularii!")};
  return {};
}

void cancel(store::Database& db, const LoggedInUser& user, const Cancellation& c, Progress& progress) {
  store::Transaction t(db);  // from here no other workstation writes until the document is cancelled
  // The household and the operation are read from the first row, as the rows of one document share
  // them. No rows at all means the document is no longer in Chitante, and the history check below
  // then has to find it missing.
  store::ResultSet rows =
      db.query("SELECT IDGOS, IDANUL FROM Chitante WHERE IDCHIT = ? ORDER BY rowid", {c.document});
  const qint64 household = rows.isEmpty() ? kWithoutDebit : rows.integer("IDGOS");
  const qint64 operation = rows.isEmpty() ? kWithoutDebit : rows.integer("IDANUL");
  const bool withoutDebit = rows.isEmpty() || household == kWithoutDebit || rows.isNull("IDGOS");
  // The list the user saw may be out of date, so the history is read afresh under the transaction:
  // for the household, or without one for a payment without debit.
  CancelRefusal refusal = cancelRefusal(
      user.rank, history(db, withoutDebit ? std::nullopt : std::optional(household)), c.document);
  if (!refusal) refusal = reasonRefusal(c.reason);
  if (refusal) throw Error(refusal.text);
  const SettingsFile settings(db.directory());  // the closed years are the data directory's
  if (QString closed = closedYearRefusal(settings, numbering(db, c.document).date); !closed.isEmpty())
    throw Error(closed);
  // Must come before the first write. A payment without debit rewrote no balances and has no
  // copies to check or restore.
  if (operation != kWithoutDebit)
    if (QString missing = copiesRefusal(db, c.document, operation, household); !missing.isEmpty())
      throw Error(missing);

  ShownProgress shown(progress);
  progress.setDescription(QStringLiteral("Anulez chitanta..."));
  progress.setMaximum(rows.recordCount());
  // The rows are copied before the DELETE below, since Chitante is their source.
  db.exec(QStringLiteral("INSERT INTO ChitAnul (%1) SELECT %1 FROM Chitante WHERE IDCHIT = ? ORDER BY rowid")
              .arg(cancelledColumns()),
          {c.document});
  progress.setPosition(rows.recordCount());

  progress.setDescription(QStringLiteral("Refac situatia..."));
  progress.setMaximum(10);
  db.exec("DELETE FROM Chitante WHERE IDCHIT = ?", {c.document});
  progress.setPosition(1);
  if (operation != kWithoutDebit) {
    // All three restores come before the copies are deleted, because restore reads them by the
    // same operation number.
    for (const Restore& r : kRestores) {
      restore(db, *r.copy, operation, household);
      progress.setPosition(r.step);
    }
    int step = 8;
    for (const Restore& r : kRestores) {
      db.exec(QStringLiteral("DELETE FROM %1 WHERE IDANUL = ?").arg(QLatin1String(r.copy->table)),
              {operation});
      progress.setPosition(step++);
    }
  }
  // Kept by document id, in the transaction that moves the rows, so a cancelled document and its
  // reason are stored together or not at all.
  db.exec("INSERT INTO MotivAnul (IDCHIT, MOTIV, ANULNUME, DATAANUL, ORAANUL) VALUES (?, ?, ?, ?, ?)",
          {c.document, normalizedReason(c.reason), user.name, c.when.date(),
           c.when.time().toString(Qt::ISODate)});
  t.commit();
}

}  // namespace ardeva::collection
