/*
 * Reads and changes the rows of DefZone. Adding and updating each open a transaction and run the
 * name check inside it, so a refused name throws before the row is written and before the commit.
 * The same check can be called on its own beforehand, when its answer is a text to show and not an
 * error.
 */
#include "admin/localities.h"

#include "base/error.h"
#include "core/settings_file.h"
#include "core/text_rules.h"
#include "store/database.h"

namespace ardeva::admin {

std::vector<Locality> localities(store::Database& db) {
  std::vector<Locality> all;
  for (store::ResultSet rows =
           db.query("SELECT ID, LOCALIT, ZONA, RANG FROM DefZone ORDER BY LOCALIT COLLATE ROMANIAN");
       !rows.eof(); rows.next())
    all.push_back({rows.integer("ID"), rows.text("LOCALIT"), rows.text("ZONA"), rows.text("RANG")});
  return all;
}

QString localityProblem(store::Database& db, const QString& text, std::optional<qint64> editing) {
  QString name = squeezeSpaces(text);
  if (name.isEmpty()) return QStringLiteral("Nu ati specificat localitatea!");
  // With no `editing` the ID left out is -1, so a row with the same name under any other ID
  // counts. While locality 7 is edited, row 7 is left out and may keep its own name.
  qint64 others = db.query("SELECT COUNT(*) AS N FROM DefZone WHERE LOCALIT = ? COLLATE ROMANIAN AND ID <> ?",
                           {name, editing.value_or(-1)})
                      .integer("N");
  return others > 0 ? QStringLiteral("Localitatea specificat exista deja!") : QString();
}

namespace {

// Checked again inside the transaction that stores the locality: another workstation may have
// added the name since the dialog checked it.
void refuseProblem(store::Database& db, const Locality& locality, std::optional<qint64> editing) {
  if (QString problem = localityProblem(db, locality.name, editing); !problem.isEmpty()) throw Error(problem);
}

}  // namespace

qint64 addLocality(store::Database& db, SettingsFile& settings, const Locality& locality) {
  // The number is drawn before the transaction opens, so a name refused below has already used one
  // up.
  qint64 id = settings.nextNumber(SettingsFile::kCounters, "DEFZONE").toLongLong();
  store::Transaction t(db);
  refuseProblem(db, locality, std::nullopt);
  db.exec("INSERT INTO DefZone (ID, LOCALIT, ZONA, RANG) VALUES (?, ?, ?, ?)",
          {id, locality.name, locality.zone, locality.rank});
  t.commit();
  return id;
}

void updateLocality(store::Database& db, const Locality& locality) {
  store::Transaction t(db);
  refuseProblem(db, locality, locality.id);
  db.exec("UPDATE DefZone SET LOCALIT = ?, ZONA = ?, RANG = ? WHERE ID = ?",
          {locality.name, locality.zone, locality.rank, locality.id});
  t.commit();
}

void deleteLocality(store::Database& db, qint64 id) {
  db.exec("DELETE FROM DefZone WHERE ID = ?", {id});
}

}  // namespace ardeva::admin
