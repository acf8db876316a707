/*
 * Lists stored and cancelled documents and renumbers stored ones, a document being the rows that
 * share one IDCHIT. The two lists sum those rows in SQL and build each label from the kind's
 * letter, the series, the number and the date. Renumbering reads the present numbering and tests
 * the new one inside one transaction, then updates the rows together.
 */
#include "collection/document_history.h"

#include "base/error.h"
#include "collection/document_dates.h"
#include "collection/document_kinds.h"
#include "core/edition.h"
#include "core/login.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "store/sql_functions.h"

#include <algorithm>

namespace ardeva::collection {

namespace {

// A letter no document has is shown as it stands.
QString historyKind(const QString& kind) {
  const DocumentKind* k = documentKind(kind);
  return k ? QString::fromLatin1(k->inHistory) : kind;
}

// Unlike in the history, a blank letter stays blank here: documentKind would turn it into a
// receipt, so it is not asked.
QString cancelledKind(const QString& kind) {
  const DocumentKind* k = kind.isEmpty() ? nullptr : documentKind(kind);
  return k ? QString::fromLatin1(k->inCancelled) : kind;
}

QString numberAndDate(const store::Record& r) {
  return QStringLiteral(" nr.%1 / %2")
      .arg(r.integer("NR"))
      .arg(r.date("DATAI").toString(edition::kDateFormat));
}

}  // namespace

// Without a household the filter has no placeholder, so the bound list must be empty too. Rows of
// one IDCHIT that differ in a grouped column, such as the payer, would come out as separate
// entries.
std::vector<HistoryEntry> history(store::Database& db, std::optional<qint64> household) {
  const QString filter =
      household ? QStringLiteral("IDGOS = ?") : QStringLiteral("(IDGOS IS NULL OR IDGOS = -1)");
  store::ResultSet r = db.query(
      QStringLiteral(
          "SELECT IDCHIT, IDANUL, TIP, SERIA, NR, DATAI, PLATNUME, INCANUME, SUM(TOTAL) AS SUMA FROM "
          "Chitante "
          "WHERE %1 GROUP BY IDCHIT, IDANUL, TIP, SERIA, NR, DATAI, PLATNUME, INCANUME ORDER BY IDCHIT")
          .arg(filter),
      household ? QVariantList{*household} : QVariantList{});
  std::vector<HistoryEntry> list;
  for (; !r.eof(); r.next())
    list.push_back(
        {r.integer("IDCHIT"), r.integer("IDANUL"),
         historyKind(r.text("TIP")) + QStringLiteral(" seria ") + r.text("SERIA") + numberAndDate(r),
         r.text("PLATNUME"), r.text("INCANUME"), r.integer("SUMA")});
  return list;
}

// The table name cannot be a bound parameter, so it is chosen from the enum and put into the text;
// rowid keeps the lines in the order they were written.
std::vector<StoredLine> documentLines(store::Database& db, Documents from, qint64 id) {
  store::ResultSet r = db.query(
      QStringLiteral("SELECT GRUPA, RESTANTA, MAJOREST, DEPOZIT, CURENT, MAJOR, REDUCERE, TOTAL FROM %1 "
                     "WHERE IDCHIT = ? ORDER BY rowid")
          .arg(from == Documents::Stored ? QStringLiteral("Chitante") : QStringLiteral("ChitAnul")),
      {id});
  std::vector<StoredLine> lines;
  for (; !r.eof(); r.next())
    lines.push_back({r.text("GRUPA"), r.integer("RESTANTA"), r.integer("MAJOREST"), r.integer("DEPOZIT"),
                     r.integer("CURENT"), r.integer("MAJOR"), r.integer("REDUCERE"), r.integer("TOTAL")});
  return lines;
}

std::vector<CancelledEntry> cancelledDocuments(store::Database& db) {
  // The left join keeps a document that has no MotivAnul row. The total counts a line once per
  // matching MotivAnul row, so it relies on there being at most one for each IDCHIT.
  store::ResultSet r = db.query(
      "SELECT c.IDCHIT, c.TIP, c.SERIA, c.NR, c.DATAI, c.SATUL, c.ROL, c.NUMEP, c.INCANUME, SUM(c.TOTAL) AS "
      "SUMA, "
      "m.MOTIV, m.ANULNUME, m.DATAANUL, m.ORAANUL FROM ChitAnul c LEFT JOIN MotivAnul m ON m.IDCHIT = "
      "c.IDCHIT "
      "GROUP BY c.IDCHIT, c.TIP, c.SERIA, c.NR, c.DATAI, c.SATUL, c.ROL, c.NUMEP, c.INCANUME "
      "ORDER BY c.DATAI, c.IDCHIT");
  std::vector<CancelledEntry> list;
  for (; !r.eof(); r.next()) {
    // A valid date with an unreadable time gives midnight of that day; without a valid date the
    // moment is invalid.
    QDateTime at(r.date("DATAANUL"), QTime::fromString(r.text("ORAANUL"), Qt::ISODate));
    list.push_back({r.integer("IDCHIT"), cancelledKind(r.text("TIP")) + r.text("SERIA") + numberAndDate(r),
                    r.text("SATUL"), r.text("ROL"), r.integer("SUMA"), r.text("NUMEP"), r.text("INCANUME"),
                    r.text("MOTIV"), r.text("ANULNUME"), at});
  }
  return list;
}

void sortCancelled(std::vector<CancelledEntry>& documents, CancelledColumn by) {
  auto key = [by](const CancelledEntry& e) -> QVariant {
    switch (by) {
      case CancelledColumn::Label:
        return e.label;
      case CancelledColumn::Village:
        return e.village;
      case CancelledColumn::Roll:
        return e.roll;
      case CancelledColumn::Total:
        return e.total;
      case CancelledColumn::Holder:
        return e.holder;
      case CancelledColumn::Cashier:
        return e.cashier;
      case CancelledColumn::Reason:
        return e.reason;
      case CancelledColumn::CancelledBy:
        return e.cancelledBy;
      case CancelledColumn::CancelledAt:
        return e.cancelledAt;
    }
    return {};
  };
  // The sort is stable, so documents equal in the chosen column keep the order they had before.
  // Texts, the roll among them, go by the Romanian comparison; totals compare as numbers, 90
  // before 100.
  std::stable_sort(documents.begin(), documents.end(), [&](const CancelledEntry& a, const CancelledEntry& b) {
    const QVariant x = key(a), y = key(b);
    if (x.typeId() == QMetaType::QString && y.typeId() == QMetaType::QString)
      return store::compareRomanian(x.toString(), y.toString()) < 0;
    return QVariant::compare(x, y) == QPartialOrdering::Less;
  });
}

Numbering numbering(store::Database& db, qint64 id) {
  // The first row written speaks for the document. Only Chitante is searched, so an id found only
  // among the cancelled documents throws.
  store::ResultSet r =
      db.query("SELECT DATAI, SERIA, NR FROM Chitante WHERE IDCHIT = ? ORDER BY rowid LIMIT 1", {id});
  if (r.isEmpty()) throw Error(QStringLiteral("Documentul %1 nu mai este printre chitante.").arg(id));
  return {r.date("DATAI"), r.text("SERIA"), r.integer("NR")};
}

QString numberingProblem(const Numbering& n) {
  return n.number > 0 ? QString() : QStringLiteral("Numar incorect!");
}

void renumber(store::Database& db, qint64 id, const Numbering& n) {
  // The number is checked before the transaction opens; each later refusal throws before the
  // commit.
  if (QString problem = numberingProblem(n); !problem.isEmpty()) throw Error(problem);
  const SettingsFile settings(db.directory());  // the closed years are the data directory's
  store::Transaction t(db);
  const Numbering was = numbering(db, id);
  // The present date is tested only against the closed years, the new one against the working year
  // as well. With 2007 closed and 2009 the working year, a document of 2008 can move into 2009,
  // but not to another day of 2008.
  for (const QString& refusal : {closedYearRefusal(settings, was.date), dateRefusal(settings, n.date)})
    if (!refusal.isEmpty()) throw Error(refusal);
  // A number is issued once in its series, cancelled or not; a typo mended by giving the number back.
  const QString others = QStringLiteral(
      "SELECT 1 AS X FROM %1 WHERE SERIA = ? AND NR = ? AND IDCHIT <> ? "
      "AND TIP = (SELECT TIP FROM Chitante WHERE IDCHIT = ? LIMIT 1) LIMIT 1");
  // Cancelled documents count as well. The document's own rows are left out by IDCHIT, so changing
  // just the date passes, and the same number under another TIP is no clash.
  for (const char* table : {"Chitante", "ChitAnul"})
    if (!db.query(others.arg(QLatin1String(table)), {n.series, n.number, id, id}).isEmpty())
      throw Error(QStringLiteral("Numarul %1 din seria %2 este deja folosit!").arg(n.number).arg(n.series));
  // All the rows change together; otherwise the history, which groups by these columns, would
  // split the document in two.
  db.exec("UPDATE Chitante SET DATAI = ?, SERIA = ?, NR = ? WHERE IDCHIT = ?",
          {n.date, n.series, n.number, id});
  t.commit();
}

}  // namespace ardeva::collection
