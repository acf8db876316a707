/*
 * Moves the setting values between memory, the table Ini and the settings file. load takes them
 * from Ini when it has rows; otherwise it reads the legacy file, if there is one, over the current
 * values and calls save, which makes the table through createTable. values_ and
 * settingDefinitions() are walked with one index, so their orders must agree.
 */
#include "admin/administrator_settings.h"

#include "core/ansi_text.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "store/database.h"

#include <QDir>
#include <QFile>

namespace ardeva::admin {

namespace {

using Kind = SettingDefinition::Kind;

const QString kOptions = QStringLiteral("Server");

}  // namespace

void AdministratorSettings::createTable(store::Database& db) const {
  if (db.hasTable(kTable)) db.dropTable(kTable);
  const schema::TableLayout& layout = schema::table(kTable);
  db.createTableFile(layout.fileName(), layout.columns);
  store::Transaction t(db);
  const auto& all = settingDefinitions();
  for (size_t i = 0; i < all.size(); ++i)
    db.exec("INSERT INTO Ini (FORMA, NUME, VALOARE) VALUES (?, ?, ?)",
            {all[i].owner, all[i].name, values_[i]});
  t.commit();
}

void AdministratorSettings::load(store::Database& db, SettingsFile& settings) {
  // hasTable comes first because the count can be asked only of a table that exists; an empty
  // table counts as absent.
  bool stored = db.hasTable(kTable) && db.query("SELECT COUNT(*) AS N FROM Ini").integer("N") > 0;
  if (stored) {
    store::ResultSet rows = db.query("SELECT FORMA, NUME, VALOARE FROM Ini ORDER BY FORMA, NUME");
    for (; !rows.eof(); rows.next()) {
      const SettingDefinition* d = findSetting(rows.text("NUME"));
      // A row counts only when its name is known and its FORMA is that setting's owner; other rows
      // leave the values as they were.
      if (d && d->owner.compare(rows.text("FORMA"), Qt::CaseInsensitive) == 0)
        setText(d->name, rows.text("VALOARE"));
    }
  }
  previewReceipt = settings.read(kOptions, "PREVIEWL") == u"DA";
  reductionUnder50 = settings.read(kOptions, "BONIF50") == u"DA";
  // save does not write this option, so its default is put in the file here.
  if (settings.read(kOptions, "FARAMAJORARI").isEmpty()) settings.write(kOptions, "FARAMAJORARI", "NU");
  withoutIncreases = settings.read(kOptions, "FARAMAJORARI") == u"DA";
  // The options are read before this point because save below writes two of them back from memory.
  if (stored) return;
  QString legacy = QDir(db.directory()).filePath(kLegacyFile);
  if (QFile::exists(legacy)) readLegacyFile(legacy);
  save(db, settings);
}

void AdministratorSettings::readLegacyFile(const QString& path) {
  // Town hall, county, mayor, accountant, zone, rank, the window's numbers (without the yard levels),
  // those of the two frames, then locality and fiscal code.
  QStringList order = {"PrimariaLab", "JudetulLab", "PrimarLab", "ContabilLab", "ComboBox2", "ComboBox3"};
  // The legacy file has no names: line i belongs to order[i], so a change in this sequence shifts
  // the values after it.
  for (const SettingDefinition& d : settingDefinitions())
    if (d.kind == Kind::Number && !d.name.startsWith(QStringLiteral("ICC"))) order << d.name;
  order << "LocalitateaLab"
        << "CUILab";
  QStringList lines = readAnsiLines(path);
  // A short file leaves the remaining values untouched, and extra lines are ignored.
  for (qsizetype i = 0; i < order.size() && i < lines.size(); ++i) setText(order[i], lines[i]);
}

void AdministratorSettings::save(store::Database& db, SettingsFile& settings) const {
  settings.write(kOptions, "PREVIEWL", previewReceipt ? "DA" : "NU");
  settings.write(kOptions, "BONIF50", reductionUnder50 ? "DA" : "NU");
  // An UPDATE adds no rows, so an empty table is made anew as well.
  if (!db.hasTable(kTable) || db.query("SELECT COUNT(*) AS N FROM Ini").integer("N") == 0)
    return createTable(db);
  store::Transaction t(db);
  const auto& all = settingDefinitions();
  for (size_t i = 0; i < all.size(); ++i)
    db.exec("UPDATE Ini SET VALOARE = ? WHERE FORMA = ? AND NUME = ?",
            {values_[i], all[i].owner, all[i].name});
  t.commit();
}

}  // namespace ardeva::admin
