#include "core/classification_codes.h"

#include "core/settings_file.h"
#include "core/text_rules.h"
#include "store/database.h"

namespace ardeva {

namespace {
constexpr qint64 kLastSeedCode = 12;  // the claims every database starts with
}

QString classificationCode(store::Database& db, const QString& group, bool naturalPerson) {
  store::ResultSet row =
      db.query("SELECT CODCLF, CODCLJ FROM CODCL WHERE GRUPA = ? ORDER BY rowid LIMIT 1", {group});
  if (row.isEmpty()) return {};
  return row.text(naturalPerson ? "CODCLF" : "CODCLJ");
}

std::vector<ClassificationCode> classificationCodes(store::Database& db, CodeOrder order) {
  const char* orderBy = order == CodeOrder::Group     ? "GRUPA COLLATE ROMANIAN"
                        : order == CodeOrder::Natural ? "CODCLF"
                        : order == CodeOrder::Legal   ? "CODCLJ"
                                                      : "TIP, GRUPA COLLATE ROMANIAN";
  std::vector<ClassificationCode> codes;
  store::ResultSet rows =
      db.query(QStringLiteral("SELECT IDCOD, GRUPA, CODCLF, CODCLJ FROM CODCL ORDER BY %1")
                   .arg(QLatin1String(orderBy)));
  for (; !rows.eof(); rows.next())
    codes.push_back({rows.integer("IDCOD"), rows.text("GRUPA"), rows.text("CODCLF"), rows.text("CODCLJ")});
  return codes;
}

CodeProblem codeProblem(store::Database& db, const ClassificationCode& code, std::optional<qint64> editing) {
  using Field = CodeField;
  if (code.group.isEmpty()) return {Field::Group, QStringLiteral("Lipseste denumirea creantei!")};
  if (code.natural.isEmpty()) return {Field::Natural, QStringLiteral("Lipseste contul!")};
  if (code.legal.isEmpty()) return {Field::Legal, QStringLiteral("Lipseste contul!")};
  auto badAccount = [](const QString& c) {
    return c.startsWith(QStringLiteral("RO")) && !isValidBankAccount(c);
  };
  if (badAccount(code.natural)) return {Field::Natural, QStringLiteral("Cont incorect!")};
  if (badAccount(code.legal)) return {Field::Legal, QStringLiteral("Cont incorect!")};
  // A row being modified keeps its name, even one another row shares ("Concesionari" is twice among
  // the first rows): only a name it did not have is checked.
  if (editing && db.query("SELECT COUNT(*) AS N FROM CODCL WHERE IDCOD = ? AND UPPER(GRUPA) = UPPER(?)",
                          {*editing, code.group})
                         .integer("N") > 0)
    return {};
  qint64 same = db.query("SELECT COUNT(*) AS N FROM CODCL WHERE UPPER(GRUPA) = UPPER(?) AND IDCOD <> ?",
                         {code.group, editing.value_or(-1)})
                    .integer("N");
  if (same > 0) return {Field::Group, QStringLiteral("Exista deja creanta in lista!!")};
  return {};
}

qint64 addCode(store::Database& db, SettingsFile& settings, const ClassificationCode& code) {
  qint64 id = settings.nextNumber(SettingsFile::kCounters, "IDCOD").toLongLong();
  db.exec("INSERT INTO CODCL (IDCOD, GRUPA, CODCLF, CODCLJ, TIP) VALUES (?, ?, ?, ?, 'T')",
          {id, code.group, code.natural, code.legal});
  return id;
}

void changeCode(store::Database& db, const ClassificationCode& before, const ClassificationCode& after) {
  store::Transaction t(db);
  // Receipts take the code of the first row of their group; a second row of the same name (as
  // "Concesionari" is) gives none, so its codes are not written into the receipt lines.
  bool read = db.query("SELECT IDCOD FROM CODCL WHERE GRUPA = ? ORDER BY rowid LIMIT 1", {before.group})
                  .integer("IDCOD") == before.id;
  // Each code goes to the lines of its kind of payer: TIPF "F" a natural person, anything else a legal
  // one, as the receipt prints it.
  if (read && before.natural != after.natural)
    db.exec("UPDATE Chitante SET CODCLAS = ? WHERE GRUPA = ? AND TIPF = 'F'", {after.natural, before.group});
  if (read && before.legal != after.legal)
    db.exec("UPDATE Chitante SET CODCLAS = ? WHERE GRUPA = ? AND (TIPF IS NULL OR TIPF <> 'F')",
            {after.legal, before.group});
  db.exec("UPDATE CODCL SET CODCLF = ?, CODCLJ = ? WHERE IDCOD = ?", {after.natural, after.legal, before.id});
  t.commit();
}

bool canDeleteCode(qint64 id) {
  return id > kLastSeedCode;
}

bool deleteCode(store::Database& db, qint64 id) {
  if (!canDeleteCode(id)) return false;
  db.exec("DELETE FROM CODCL WHERE IDCOD = ?", {id});
  return true;
}

}  // namespace ardeva
