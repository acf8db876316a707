#include "transfer/ra_import.h"

#include "admin/archive.h"
#include "admin/localities.h"
#include "base/error.h"
#include "core/ansi_text.h"
#include "core/distinct_values.h"
#include "core/messages.h"
#include "core/row_insert.h"
#include "core/setting_values.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/working_year.h"
#include "store/database.h"
#include "store/dbf_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace ardeva::ra_import {

namespace {

// The RA tables the import reads (Tarlale and OmTarla, the RA's plots, give the tax register nothing).
const char* const kTables[] = {"Identificare", "CAP1", "Cap2", "CAP10", "Cap7", "Cap9"};
// How many households a refusal message names, before it counts the rest.
constexpr int kRefusalsNamed = 20;

// Writes the archive's entries as the files of the RA's "Data" folder, refusing an entry that
// would land outside it.
class Unpacked : public archive::Sink {
 public:
  explicit Unpacked(const QString& folder) : folder_(folder) {}
  void begin(const QString& name, qint64) override {
    file_ = std::make_unique<QFile>(QDir(folder_).filePath(names_.file(name)));
    if (!file_->open(QIODevice::WriteOnly | QIODevice::NewOnly)) failed();
  }
  void data(const char* bytes, qint64 n) override {
    if (file_->write(bytes, n) != n) failed();
  }
  void end() override {
    if (!file_->flush()) failed();
    file_->close();
  }

 private:
  [[noreturn]] void failed() {
    throw Error(
        QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(file_->fileName(), file_->errorString()));
  }
  QString folder_;
  archive::EntryNames names_;
  std::unique_ptr<QFile> file_;
};

// The RA keeps numbers in numeric or in text fields: either reads as a number, or as nothing.
std::optional<Fixed> numberOf(const store::Record& r, const char* field) {
  return Fixed::fromVariant(r.value(QLatin1String(field)));
}
Fixed amountOf(const store::Record& r, const char* field) {
  return numberOf(r, field).value_or(Fixed());
}
// A text field, or a number written as the shortest text that keeps it (a roll number, a code).
QString textOf(const store::Record& r, const char* field) {
  QVariant v = r.value(QLatin1String(field));
  if (v.isNull() || v.typeId() == QMetaType::QString) return v.toString().trimmed();
  std::optional<Fixed> n = Fixed::fromVariant(v);
  return n ? n->toShortString() : v.toString().trimmed();
}

// The rows of an RA table, of the working year when the table keeps years, in row order.
store::ResultSet chapter(store::Database& ra, const char* table, const char* fields, bool byYear, int year) {
  QString sql =
      QStringLiteral("SELECT CODID, RAND, %1 FROM %2").arg(QLatin1String(fields), QLatin1String(table));
  if (byYear) sql += QStringLiteral(" WHERE CAST(ANUL AS INTEGER) = ?");
  return ra.query(sql + QStringLiteral(" ORDER BY CODID, CAST(RAND AS REAL)"),
                  byYear ? QVariantList{year} : QVariantList{});
}

// The zone and rank a household is assessed in: those of its locality, or the defaults.
struct Place {
  QString zone, rank;
};

Place placeOf(const std::map<QString, admin::Locality>& localities, const QString& locality,
              const SettingValues& administrator) {
  Place p{administrator.defaultZone(), administrator.defaultRank()};
  if (auto found = localities.find(locality); found != localities.end()) {
    if (!found->second.zone.trimmed().isEmpty()) p.zone = found->second.zone.trimmed();
    if (!found->second.rank.trimmed().isEmpty()) p.rank = found->second.rank.trimmed();
  }
  return p;
}

// The household's row of a page table, made empty when it has none.
void ensureRow(store::Database& db, const QString& table, qint64 id, const Place& place) {
  asset_pages::row(db, table, id, place.zone, place.rank, QStringLiteral("IDGOS"));
}

// The household's page row of `table` gets the values; a row is made first when it has none.
void storePage(store::Database& db, const QString& table, qint64 id, const asset_pages::Values& values,
               const Place& place) {
  ensureRow(db, table, id, place);
  QStringList sets;
  QVariantList parameters;
  for (auto v = values.cbegin(); v != values.cend(); ++v) {
    sets << v.key() + QStringLiteral(" = ?");
    parameters << v.value();
  }
  parameters << id;
  db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE IDGOS = ?").arg(table, sets.join(u", ")), parameters);
}

// The pages the RA gives the household, and the rows of pages 5, 7 and 8 every household has.
void storePages(store::Database& db, qint64 id, const Pages& pages, const Place& place) {
  const std::pair<const char*, const std::optional<asset_pages::Values>*> written[] = {
      {"Pag1", &pages.extravilan},
      {"Pag2", &pages.buildings},
      {"Pag4", &pages.intravilan},
      {"Pag6", &pages.animals}};
  for (const auto& [table, values] : written)
    if (*values) storePage(db, QLatin1String(table), id, **values, place);
  for (const char* table : {"Pag5", "Pag7", "Pag8"}) ensureRow(db, QLatin1String(table), id, place);
  if (pages.slowVehicles) db.exec("UPDATE Pag7 SET LIN6 = ? WHERE IDGOS = ?", {*pages.slowVehicles, id});
}

// Writes the household with its pages in one transaction; whether it is new to the register.
bool writeHousehold(Context& c, const RaHousehold& ra, const Place& place) {
  if (!ra.hasHead)
    throw Error(QStringLiteral("Registrul Agricol nu are capul gospodariei; gospodaria nu a fost preluata"));
  if (place.zone.size() != 1 || !kZones.contains(place.zone))
    throw Error(
        QStringLiteral("localitatea %1 are zona \"%2\", iar terenurile si cladirile au doar zonele A, B, C "
                       "si D; gospodaria nu a fost preluata")
            .arg(ra.locality, place.zone));
  const households::Household h = householdOf(ra);
  const Pages pages = pagesOf(ra, place.zone[0], place.rank);
  store::Transaction t(c.db);
  store::ResultSet found =
      c.db.query("SELECT IDGOS FROM Gospodar WHERE SATUL = ? AND ROL = ?", {h.village, h.roll});
  if (!found.isEmpty()) {
    // A household of the register keeps its number, its exemption and its remarks.
    const qint64 id = found.integer("IDGOS");
    c.db.exec(
        "UPDATE Gospodar SET SATUL = ?, ROL = ?, NUMEP = ?, CNP = ?, NOTAX = ?, ADRESA = ?, TIP = ? "
        "WHERE IDGOS = ?",
        {h.village, h.roll, h.name, h.code, h.noIncreases, h.address, h.type, id});
    storePages(c.db, id, pages, place);
    t.commit();
    return false;
  }
  // A number that a refused household took goes back, so that every run refusing it leaves the
  // counter where it stood.
  const std::vector<SettingsFile::Take> take = {{QStringLiteral("IDGOS"), 1}};
  const std::vector<qint64> first = c.settings.takeNumbers(SettingsFile::kCounters, take);
  try {
    insertRow(c.db, "Gospodar",
              {{"IDGOS", first[0]},
               {"SATUL", h.village},
               {"ROL", h.roll},
               {"NUMEP", h.name},
               {"CNP", h.code},
               {"ADRESA", h.address},
               {"TIP", h.type},
               {"SCUTIT", h.exempt},
               {"OBS", h.observations},
               {"NOTAX", h.noIncreases}});
    storePages(c.db, first[0], pages, place);
    t.commit();
  } catch (const Error&) {
    c.settings.giveBack(SettingsFile::kCounters, take, first);
    throw;
  }
  return true;
}

// Every household of the register, imported or not, has its rows of pages 5, 7 and 8.
void completePages(Context& c) {
  const Place place{c.administrator.defaultZone(), c.administrator.defaultRank()};
  for (const char* table : {"Pag5", "Pag7", "Pag8"}) {
    store::ResultSet missing = c.db.query(
        QStringLiteral(
            "SELECT IDGOS FROM Gospodar WHERE IDGOS NOT IN (SELECT IDGOS FROM %1 WHERE IDGOS IS NOT "
            "NULL)")
            .arg(QLatin1String(table)));
    for (; !missing.eof(); missing.next())
      asset_pages::createEmptyRow(c.db, QLatin1String(table), missing.integer("IDGOS"), place.zone,
                                  place.rank);
  }
}

Counts writeAll(Context& c, const std::vector<RaHousehold>& all) {
  std::map<QString, admin::Locality> localities;
  for (const admin::Locality& l : admin::localities(c.db)) localities.emplace(l.name.trimmed(), l);
  Counts counts;
  c.progress.setDescription(QStringLiteral("Identificare ..."));
  c.progress.setMaximum(int(all.size()));
  ShownProgress shown(c.progress);
  int done = 0;
  for (const RaHousehold& ra : all) {
    try {
      (writeHousehold(c, ra, placeOf(localities, ra.locality, c.administrator)) ? counts.imported
                                                                                : counts.updated)++;
    } catch (const Error& e) {
      // The reason alone, without the statement the store adds on the lines after it.
      counts.refused << households::aboutHousehold(householdOf(ra), e.message().section(u'\n', 0, 0));
    }
    c.progress.setPosition(++done);
  }
  c.progress.setDescription(QStringLiteral("Initializare ..."));
  completePages(c);
  return counts;
}

void unpack(const QString& raFile, const QString& folder, Progress& progress) {
  if (!QDir().mkpath(folder)) throw Error(QStringLiteral("Directorul %1 nu poate fi facut.").arg(folder));
  Unpacked unpacked(folder);
  archive::read(raFile, unpacked, &progress);
}

void failed(Context& c, const QString& why) {
  c.messages.show(QStringLiteral("Preluare date RA"), QStringLiteral("Preluare esuata !\r\n") + why,
                  MessageKind::Error, button::Ok);
}

}  // namespace

RaDatabase readRa(const QString& raData, int year, Progress& progress) {
  store::Database ra(raData);
  ra.confineToTables();
  for (const char* table : kTables) {
    if (!ra.hasTable(QLatin1String(table)))
      throw Error(QStringLiteral("Salvarea nu contine tabela %1.").arg(QLatin1String(table)));
    // A table whose file holds fewer whole rows than its header counts would read as far as both
    // go: households or their rows would be left out without a word.
    const QString damaged =
        store::DbfFile(ra.tablePath(QLatin1String(table)), QLatin1String(table)).disagreement();
    if (!damaged.isEmpty())
      throw Error(
          QStringLiteral("Tabela %1 din salvare este deteriorata: %2.").arg(QLatin1String(table), damaged));
  }
  RaDatabase d;
  // The households of the year with a roll number, then their heads and the chapters' rows.
  std::multimap<qint64, size_t> byCode;
  std::map<std::pair<QString, QString>, int> rolls;
  for (store::ResultSet r = ra.query("SELECT CODID, LOCALIT, STRADA, NR, ROL, TIPRA FROM Identificare "
                                     "WHERE CAST(ANUL AS INTEGER) = ? ORDER BY CODID",
                                     {year});
       !r.eof(); r.next()) {
    std::optional<Fixed> roll = numberOf(r, "ROL");
    if (!roll || *roll < Fixed::fromLei(1)) continue;
    RaHousehold h;
    h.code = amountOf(r, "CODID").wholeLei();
    h.locality = textOf(r, "LOCALIT");
    h.street = textOf(r, "STRADA");
    h.houseNumber = textOf(r, "NR");
    h.roll = roll->toShortString();
    h.holderKind = amountOf(r, "TIPRA").wholeLei();
    ++rolls[{h.locality, h.roll}];
    byCode.emplace(h.code, d.households.size());
    d.households.push_back(h);
  }
  progress.setPosition(2);
  d.rolls = int(d.households.size());
  for (const auto& [pair, count] : rolls)
    if (count > 1) d.duplicateRolls.push_back(pair);
  std::sort(d.duplicateRolls.begin(), d.duplicateRolls.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return households::nameBefore(a.first, b.first);
    return households::rollBefore(a.second, b.second);
  });
  std::map<qint64, store::ResultSet::Bookmark> heads;
  store::ResultSet members =
      ra.query("SELECT CODID, COD, NUMEP, CNP, MENTIUNI FROM CAP1 WHERE CAST(ANUL AS INTEGER) = ?", {year});
  for (; !members.eof(); members.next())
    if (amountOf(members, "COD") == Fixed::fromLei(1))
      heads.emplace(amountOf(members, "CODID").wholeLei(), members.bookmark());
  progress.setPosition(6);
  for (RaHousehold& h : d.households) {
    if (auto head = heads.find(h.code); head != heads.end()) {
      members.gotoBookmark(head->second);
      h.hasHead = true;
      h.name = textOf(members, "NUMEP");
      h.personalCode = textOf(members, "CNP");
      h.remarks = textOf(members, "MENTIUNI");
    }
  }
  // The chapters' rows go to every household of their code.
  auto each = [&](store::ResultSet rows, const std::function<void(RaHousehold&, const store::Record&)>& add) {
    for (; !rows.eof(); rows.next()) {
      auto [first, last] = byCode.equal_range(amountOf(rows, "CODID").wholeLei());
      for (auto h = first; h != last; ++h) add(d.households[h->second], rows);
    }
  };
  each(chapter(ra, "Cap2", "BHA, BARI, IHA, IARI", true, year), [](RaHousehold& h, const store::Record& r) {
    h.land.push_back({int(amountOf(r, "RAND").wholeLei()),
                      amountOf(r, "BHA") + amountOf(r, "BARI").dividedBy(100),
                      amountOf(r, "IHA") + amountOf(r, "IARI").dividedBy(100)});
  });
  progress.setPosition(10);
  each(chapter(ra, "CAP10", "DETALII", false, year), [](RaHousehold& h, const store::Record& r) {
    h.buildings.push_back({amountOf(r, "RAND"), amountOf(r, "DETALII")});
  });
  progress.setPosition(14);
  each(chapter(ra, "Cap7", "NR", true, year), [](RaHousehold& h, const store::Record& r) {
    h.animals.push_back({amountOf(r, "RAND"), amountOf(r, "NR")});
  });
  progress.setPosition(18);
  each(chapter(ra, "Cap9", "NR", false, year), [](RaHousehold& h, const store::Record& r) {
    h.vehicles.push_back({amountOf(r, "RAND"), amountOf(r, "NR")});
  });
  progress.setPosition(22);
  return d;
}

std::optional<Counts> importFile(Context& c, const QString& raFile) {
  if (!raFile.endsWith(QStringLiteral(".ra")) || !QFileInfo(raFile).isFile()) {
    c.messages.show(kTitle, QStringLiteral("Fisierul %1 nu este salvare a Registrului Agricol!").arg(raFile),
                    MessageKind::Error, button::Ok);
    return std::nullopt;
  }
  // A folder of the import's own, gone with everything in it however the import ends.
  QTemporaryDir work(QDir::tempPath() + QStringLiteral("/ardeva-ra-XXXXXX"));
  RaDatabase ra;
  try {
    if (!work.isValid())
      throw Error(QStringLiteral("Nu se poate crea un director de lucru in %1.").arg(QDir::tempPath()));
    const QString data = QDir(work.path()).filePath(QStringLiteral("Data"));
    ShownProgress shown(c.progress);
    c.progress.setDescription(QStringLiteral("Verificare baza de date..."));
    unpack(raFile, data, c.progress);
    c.progress.setDescription(QStringLiteral("Prelucrare baza..."));
    c.progress.setMaximum(100);
    ra = readRa(data, WorkingYear::of(c.settings).number(), c.progress);
    c.progress.setPosition(26);
  } catch (const Error& e) {
    failed(c, e.message());
    return std::nullopt;
  }
  if (ra.rolls == 0) {
    c.messages.show(
        kTitle,
        QStringLiteral("Baza de date specificata este goala\r\nsau nu are trecut numarul unic de ROL!"),
        MessageKind::Error, button::Ok);
    return std::nullopt;
  }
  if (!c.messages.confirm(kTitle,
                          QStringLiteral("%1 gospodarii asteapta sa fie preluate.\r\nPreluam datele din "
                                         "Registrul Agricol?")
                              .arg(ra.rolls)))
    return std::nullopt;
  // Two households under one roll number of a locality would end up as one.
  if (!ra.duplicateRolls.empty()) {
    const auto& [locality, roll] = ra.duplicateRolls.front();
    c.messages.show(
        QStringLiteral("Problema in baza RA"),
        QStringLiteral("Exista in baza RA %1 de ROL-uri dublate!!\r\nDe exemplu, localitatea %2 ROL "
                       "%3!\r\nCorectati in RA si mai reveniti!")
            .arg(ra.duplicateRolls.size())
            .arg(locality, roll),
        MessageKind::Error, button::Ok);
    return std::nullopt;
  }
  Counts counts = writeAll(c, ra.households);
  writeAnsiLines(QDir(c.db.directory()).filePath(kVillageListFile),
                 distinctValues(c.db, "Gospodar", "SATUL"));
  return counts;
}

void tellEnd(Messages& messages, const Counts& counts) {
  messages.show(kTitle, endMessage(counts),
                counts.refused.isEmpty() ? MessageKind::Information : MessageKind::Warning, button::Ok);
}

QString endMessage(const Counts& counts) {
  const QString tally = QStringLiteral("Gospodarii noi: %1, actualizate: %2, nepreluate: %3.")
                            .arg(counts.imported)
                            .arg(counts.updated)
                            .arg(counts.refused.size());
  if (counts.refused.isEmpty()) return QStringLiteral("Preluarea s-a incheiat cu succes !\r\n") + tally;
  QStringList lines{QStringLiteral("Preluarea s-a incheiat, dar unele gospodarii nu au fost preluate."),
                    tally};
  lines += counts.refused.mid(0, kRefusalsNamed);
  if (counts.refused.size() > kRefusalsNamed)
    lines << QStringLiteral("... si inca %1 gospodarii.").arg(counts.refused.size() - kRefusalsNamed);
  return lines.join(QStringLiteral("\r\n"));
}

}  // namespace ardeva::ra_import
