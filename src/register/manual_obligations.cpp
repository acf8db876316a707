#include "register/manual_obligations.h"

#include "core/settings_file.h"
#include "core/tax_groups.h"
#include "core/text_rules.h"
#include "register/households.h"
#include "store/database.h"

namespace ardeva::manual_obligations {

QStringList claimGroups(store::Database& db, Groups which) {
  QString sql = QStringLiteral(
      "SELECT DISTINCT GRUPA FROM CODCL WHERE TRIM(COALESCE(GRUPA, '')) <> '' AND COALESCE(TIP, '') <> 'I'");
  QVariantList parameters;
  if (which == Groups::CashDesk) {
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
  int amounts = int(entry.current != 0) + int(entry.arrears != 0) + int(entry.reduction != 0);
  return amounts > 1    ? EntryProblem::SeveralAmounts
         : amounts == 0 ? EntryProblem::NoAmount
                        : EntryProblem::None;
}

ClaimEntry normalized(ClaimEntry entry) {
  entry.document = squeezeSpaces(entry.document);
  return entry;
}

qint64 addClaim(store::Database& db, SettingsFile& settings, const households::Household& household,
                const ClaimEntry& entry) {
  qint64 id = settings.nextNumber(SettingsFile::kCounters, "IDDAT").toLongLong();
  db.exec(
      "INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, NR, SUMA, REST, REDUC, "
      "UM, "
      "CANT, REDUCP, SCUTIT, TIP, SUMA2, RESTINI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'buc', 1, 0, "
      "0, 'M', ?, ?)",
      {id, household.id, entry.date, household.village, household.roll, entry.group, entry.group,
       entry.document, entry.number, entry.current, entry.arrears, entry.reduction, entry.current,
       entry.arrears});
  return id;
}

}  // namespace ardeva::manual_obligations
