/*
 * Reads and writes the rows of Datorii with TIP 'M', and offers the groups such a row can be
 * entered under. list() supplies the rows both for display and for the check that change() and
 * remove() make inside their own transaction before they write. addClaim() and change() store the
 * entry as given, so problem() and normalized() have to be applied by the caller beforehand.
 */
#include "register/manual_obligations.h"

#include "core/row_insert.h"
#include "core/settings_file.h"
#include "core/tax_groups.h"
#include "core/text_rules.h"
#include "register/households.h"
#include "store/database.h"

#include <optional>

namespace ardeva::manual_obligations {

QStringList claimGroups(store::Database& db, Groups which) {
  // COALESCE on TIP keeps codes whose TIP is NULL; a bare comparison with 'I' would yield NULL and
  // drop them.
  QString sql = QStringLiteral(
      "SELECT DISTINCT GRUPA FROM CODCL WHERE TRIM(COALESCE(GRUPA, '')) <> '' AND COALESCE(TIP, '') <> 'I'");
  QVariantList parameters;
  if (which == Groups::CashDesk) {
    // The parentheses hold the OR together, so both alternatives still obey the filters above.
    sql += QStringLiteral(" AND (GRUPA = ? OR upper(GRUPA) LIKE 'AMEN%')");
    parameters << tax_group::kDrinkingWater;
  }
  QStringList groups;
  for (store::ResultSet rows = db.query(sql + QStringLiteral(" ORDER BY GRUPA COLLATE ROMANIAN"), parameters);
       !rows.eof(); rows.next())
    groups << rows.text("GRUPA");
  return groups;
}

EntryProblem problem(const ClaimEntry& entry) {
  // Counts the amounts that are not 0, negative ones included: current 50 with arrears 20 gives 2,
  // hence SeveralAmounts.
  int amounts = int(entry.current != 0) + int(entry.arrears != 0) + int(entry.reduction != 0);
  return amounts > 1    ? EntryProblem::SeveralAmounts
         : amounts == 0 ? EntryProblem::NoAmount
                        : EntryProblem::None;
}

ClaimEntry normalized(ClaimEntry entry) {
  entry.document = squeezeSpaces(entry.document);
  return entry;
}

std::vector<Claim> list(store::Database& db, qint64 household) {
  std::vector<Claim> all;
  for (store::ResultSet r = db.query(
           "SELECT IDDAT, DINDATA, GRUPA, DOCJUS, NR, SUMA, REST, REDUC, SUMA2, RESTINI FROM Datorii "
           "WHERE IDGOS = ? AND TIP = 'M' ORDER BY GRUPA COLLATE ROMANIAN, DINDATA, IDDAT",
           {household});
       !r.eof(); r.next())
    all.push_back({r.integer("IDDAT"),
                   {r.date("DINDATA"), r.text("GRUPA"), r.text("DOCJUS"), r.integer("NR"), r.integer("SUMA"),
                    r.integer("REST"), r.integer("REDUC")},
                   r.integer("SUMA2"),
                   r.integer("RESTINI")});
  return all;
}

qint64 addClaim(store::Database& db, SettingsFile& settings, const households::Household& household,
                const ClaimEntry& entry) {
  qint64 id = settings.nextNumber(SettingsFile::kCounters, "IDDAT").toLongLong();
  // SUMA2 and RESTINI start equal to SUMA and REST, so hasReceipt() is false for a new row. TIP
  // 'M' is what makes list(), and through it change() and remove(), find the row.
  insertRow(db, "Datorii",
            {{"IDDAT", id},
             {"IDGOS", household.id},
             {"DINDATA", entry.date},
             {"SATUL", household.village},
             {"ROL", household.roll},
             {"GRUPA", entry.group},
             {"DENUM", entry.group},
             {"DOCJUS", entry.document},
             {"NR", entry.number},
             {"SUMA", entry.current},
             {"REST", entry.arrears},
             {"REDUC", entry.reduction},
             {"UM", QStringLiteral("buc")},
             {"CANT", 1},
             {"REDUCP", 0},
             {"SCUTIT", 0},
             {"TIP", QStringLiteral("M")},
             {"SUMA2", entry.current},
             {"RESTINI", entry.arrears}});
  return id;
}

namespace {

// The row as it stands now, within the caller's transaction.
std::optional<Claim> stored(store::Database& db, qint64 household, qint64 id) {
  // Searching through list() means an id of another household or another TIP counts as not found.
  for (const Claim& c : list(db, household))
    if (c.id == id) return c;
  return std::nullopt;
}

}  // namespace

Outcome change(store::Database& db, qint64 household, qint64 id, const ClaimEntry& entry) {
  store::Transaction transaction(db);
  std::optional<Claim> before = stored(db, household, id);
  if (!before) return Outcome::Gone;
  if (before->hasReceipt() && before->entry.group != entry.group) return Outcome::HasReceipt;
  // SUMA2 and RESTINI move by the same difference as SUMA and REST, so the settled part survives.
  // With SUMA2 100 and SUMA 60, 40 is settled; a new SUMA of 80 makes SUMA2 120, and 40 remains
  // settled.
  db.exec(
      "UPDATE Datorii SET DINDATA = ?, DOCJUS = ?, NR = ?, GRUPA = ?, DENUM = ?, SUMA = ?, REST = ?, REDUC = "
      "?, "
      "SUMA2 = ?, RESTINI = ? WHERE IDGOS = ? AND IDDAT = ?",
      {entry.date, entry.document, entry.number, entry.group, entry.group, entry.current, entry.arrears,
       entry.reduction, before->chargedCurrent + (entry.current - before->entry.current),
       before->chargedArrears + (entry.arrears - before->entry.arrears), household, id});
  transaction.commit();
  return Outcome::Done;
}

Outcome remove(store::Database& db, qint64 household, qint64 id) {
  store::Transaction transaction(db);
  std::optional<Claim> row = stored(db, household, id);
  if (!row) return Outcome::Gone;
  // Unlike change(), which refuses only a new group, any settled part blocks deletion.
  if (row->hasReceipt()) return Outcome::HasReceipt;
  db.exec("DELETE FROM Datorii WHERE IDGOS = ? AND IDDAT = ?", {household, id});
  transaction.commit();
  return Outcome::Done;
}

}  // namespace ardeva::manual_obligations
