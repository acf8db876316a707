#include "newyear/new_year.h"

#include "admin/administrator_settings.h"
#include "admin/backup.h"
#include "base/error.h"
#include "collection/working_set.h"
#include "core/clock.h"
#include "core/database_setup.h"
#include "core/edition.h"
#include "core/login.h"
#include "core/messages.h"
#include "core/row_insert.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/user_file.h"
#include "core/workstation_paths.h"
#include "newyear/page_changes.h"
#include "platform/file.h"
#include "platform/temporary_name.h"
#include "sheets/report_sheet.h"
#include "sheets/sheet_writer.h"
#include "store/database.h"
#include "store/directory_lock.h"
#include "store/journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>

namespace ardeva::newyear {

namespace {

// A file of last year's directory that the new year takes over, by the name it has there (any
// letter case) and the one it gets in the data directory.
struct Carry {
  QString source;
  QString target;
};

Carry table(const char* sourceName, const char* layout) {
  return {QLatin1String(sourceName), schema::table(QLatin1String(layout)).fileName()};
}

// The settings: localities, rates, classification codes, users, households, the settings file,
// so that users, passwords, receipt series and every next-number counter go on from last year.
const std::vector<Carry>& settingsFiles() {
  static const std::vector<Carry> all = {
      table("DEFZONE.dbf", "DefZone"),   table("Ini.dbf", "Ini"),
      table("CODCL.dbf", "CODCL"),       {user_file::kFileName, user_file::kFileName},
      table("GOSPODAR.dbf", "Gospodar"), {SettingsFile::kFileName, SettingsFile::kFileName}};
  return all;
}

// The asset pages and the arrears page, then the templates the town hall edited.
const std::vector<Carry>& pageFiles() {
  static const std::vector<Carry> all = {table("PAG1.dbf", "Pag1"),
                                         table("PAG2.dbf", "Pag2"),
                                         table("PAG4.dbf", "Pag4"),
                                         table("PAG5.dbf", "Pag5"),
                                         table("PAG6.dbf", "Pag6"),
                                         table("PAG7.dbf", "Pag7"),
                                         table("PAG8.dbf", "Pag8"),
                                         {"Executoriu.rtf", "Executoriu.rtf"},
                                         {"Instiintare.rtf", "Instiintare.rtf"},
                                         {"Somatie.rtf", "Somatie.rtf"}};
  return all;
}

// What the opening arrears are worked out from, which the new year does not keep.
const char* const kLastYearTables[] = {"SoldCalc", "Datorii", "Debit"};

// The file of the folder with that name in any letter case; empty when there is none.
QString fileNamed(const QString& folder, const QString& name) {
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
    if (f.fileName().compare(name, Qt::CaseInsensitive) == 0) return f.fileName();
  return {};
}

QByteArray contentsOf(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw Error(QStringLiteral("Fisierul %1 nu poate fi citit: %2").arg(path, f.errorString()));
  return f.readAll();
}

// Copies a file through a name of its own beside the copy, which takes the copy's name only once
// whole on the disk, and is then read back against the original.
void copyChecked(const QString& from, const QString& to) {
  const QByteArray bytes = contentsOf(from);
  QSaveFile out(to);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
    throw Error(QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(to, out.errorString()));
  if (contentsOf(to) != bytes)
    throw Error(QStringLiteral("Copia %1 nu este identica cu fisierul %2.").arg(to, from));
}

// A file of the directory that is data: not the store's lock file or journal, nor a backup archive,
// nor what a process that died left of a file it was writing.
bool isData(const QFileInfo& f) {
  const QString name = f.fileName();
  return f.isFile() && !f.isSymLink() && platform::fileReplacedBy(name).isEmpty() &&
         name.compare(store::DirectoryLock::kFileName, Qt::CaseInsensitive) != 0 &&
         name.compare(store::Journal::kFileName, Qt::CaseInsensitive) != 0 &&
         f.suffix().compare(QStringLiteral("a09"), Qt::CaseInsensitive) != 0;
}

qint64 householdCount(const QString& dataDirectory) {
  if (fileNamed(dataDirectory, schema::table("Gospodar").fileName()).isEmpty()) return 0;
  store::Database db(dataDirectory);
  return db.query("SELECT COUNT(*) AS N FROM Gospodar").integer("N");
}

void refuseHouseholds(const QString& dataDirectory) {
  if (householdCount(dataDirectory) > 0) throw Error(notEmptyMessage(dataDirectory));
}

// Takes over the files of a step into the work folder, the bar at each one; a missing one is told.
void takeOver(const std::vector<Carry>& files, const QString& from, Plan& plan, Progress& progress,
              const QString& description) {
  progress.setDescription(description);
  progress.setMaximum(int(files.size()));
  int position = 0;
  for (const Carry& c : files) {
    if (QString found = fileNamed(from, c.source); found.isEmpty()) {
      plan.summary << QStringLiteral("Fisierul %1 lipseste din datele anului trecut si nu a fost preluat.")
                          .arg(c.source);
    } else {
      copyChecked(QDir(from).filePath(found), plan.work->filePath(c.target));
      plan.files << c.target;
    }
    progress.setPosition(++position);
  }
}

// The opening arrears that the arrears pages of the households hold, read back, by group.
void addArrearsPages(GroupTotals& totals, store::Database& db, const std::vector<HouseholdOpening>& of) {
  QSet<qint64> households;
  for (const HouseholdOpening& h : of) households.insert(h.id);
  for (store::ResultSet rows = db.query("SELECT * FROM Pag8"); !rows.eof(); rows.next()) {
    if (!households.contains(rows.integer("IDGOS"))) continue;
    std::vector<qint64> amounts;
    for (const QByteArray& column : arrearsPageColumns())
      amounts.push_back(rows.integer(QLatin1String(column)));
    addOpening(totals, fromArrearsPage(amounts));
  }
}

// The opening arrears of every household, written onto the arrears page of the work folder.
void openingArrears(store::Database& db, SettingsFile& settings, Plan& plan, Progress& progress) {
  store::ResultSet households = db.query(
      "SELECT IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX FROM Gospodar ORDER BY SATUL COLLATE ROMANIAN, "
      "CAST(ROL AS FLOAT), IDGOS");
  if (households.isEmpty()) return;  // nothing owed: the pages stay as they were copied
  progress.setDescription(QStringLiteral("Calculez ramasitele..."));
  progress.setMaximum(households.recordCount());
  admin::AdministratorSettings rates;
  rates.load(db, settings);
  const Carried carried = plan.choices.carried();
  GroupTotals closing;
  store::Transaction t(db);
  QStringList sets;
  for (const QByteArray& column : arrearsPageColumns())
    sets << QLatin1String(column) + QStringLiteral(" = ?");
  const QString setting = sets.join(QStringLiteral(", "));
  db.exec(QStringLiteral("UPDATE Pag8 SET %1").arg(setting),
          QVariantList(qsizetype(arrearsPageColumns().size()), qint64(0)));
  for (int n = 1; !households.eof(); households.next(), ++n) {
    HouseholdOpening h{households.integer("IDGOS"),
                       households.text("SATUL"),
                       households.text("ROL"),
                       households.text("NUMEP"),
                       0,
                       {}};
    const collection::Terms terms =
        collection::Terms::of(households.text("TIP"), households.text("NOTAX"), plan.lastYear.lastDay(),
                              rates.reductionUnder50, plan.lastYear);
    const collection::WorkingSet set = collection::workingSet(db, h.id, terms);
    h.opening = openingOf(set, carried);
    GroupTotals own;
    addClosing(own, set, carried);
    for (const QString& g : own.groups()) {
      h.closing += own.of(g);
      closing.add(g, own.of(g));
    }

    const std::vector<qint64> amounts = arrearsPageAmounts(h.opening);
    QVariantList values(amounts.begin(), amounts.end());
    values << h.id;
    db.exec(QStringLiteral("UPDATE Pag8 SET %1 WHERE IDGOS = ?").arg(setting), values);
    // A household without its arrears page gets one when it owes something.
    if (db.changes() == 0 && std::any_of(amounts.begin(), amounts.end(), [](qint64 a) { return a != 0; })) {
      NamedValues row = {{"IDGOS", h.id}};
      for (size_t i = 0; i < amounts.size(); ++i)
        row.push_back({arrearsPageColumns()[i].constData(), amounts[i]});
      insertRow(db, QStringLiteral("Pag8"), row);
    }
    plan.households.push_back(std::move(h));
    progress.setPosition(n);
  }
  t.commit();
  // What the pages hold, as the new year will read them, with the obligations to be added.
  GroupTotals opening;
  addArrearsPages(opening, db, plan.households);
  for (const HouseholdOpening& h : plan.households)
    for (const CarriedObligation& o : h.opening.obligations) opening.add(o.group, o.amount);
  GroupTotals every = closing;
  for (const QString& g : opening.groups()) every.add(g, 0);
  for (const QString& g : every.groups()) plan.totals.push_back({g, closing.of(g), opening.of(g)});
}

// The new obligation rows of the fees and fines carried over, all of them arrears.
void writeObligations(store::Database& db, SettingsFile& settings, const Plan& plan, qint64& first,
                      qint64& count) {
  count = 0;
  for (const HouseholdOpening& h : plan.households) count += qint64(h.opening.obligations.size());
  if (count == 0) return;
  first = settings.takeNumbers(SettingsFile::kCounters, QStringLiteral("IDDAT"), count);
  qint64 id = first;
  store::Transaction t(db);
  for (const HouseholdOpening& h : plan.households)
    for (const CarriedObligation& o : h.opening.obligations)
      insertRow(db, QStringLiteral("Datorii"),
                {{"IDDAT", id++},
                 {"IDGOS", h.id},
                 {"DINDATA", o.since.isValid() ? QVariant(o.since) : QVariant()},
                 {"SATUL", h.village},
                 {"ROL", h.roll},
                 {"GRUPA", o.group},
                 {"DENUM", o.name},
                 {"DOCJUS", o.document},
                 {"NR", 0},
                 {"SUMA", 0},
                 {"REST", o.amount},
                 {"REDUC", 0},
                 {"UM", QStringLiteral("buc")},
                 {"CANT", 1},
                 {"REDUCP", 0},
                 {"SCUTIT", 0},
                 {"TIP", QStringLiteral("M")},
                 {"SUMA2", 0},
                 {"RESTINI", o.amount}});
  t.commit();
}

// The opening arrears as the new data directory holds them, read back: they must be last year's
// closing situation, tax by tax, or the directory is not put in place.
void checkWritten(store::Database& db, const Plan& plan, qint64 first, qint64 count) {
  GroupTotals written;
  addArrearsPages(written, db, plan.households);
  for (store::ResultSet rows =
           db.query("SELECT GRUPA, REST FROM Datorii WHERE IDDAT >= ? AND IDDAT < ?", {first, first + count});
       !rows.eof(); rows.next())
    written.add(rows.text("GRUPA"), rows.integer("REST"));
  for (const TaxTotal& t : plan.totals)
    if (written.of(t.group) != t.closing)
      throw Error(
          QStringLiteral("Ramasitele scrise la %1 (%2 lei) nu sunt situatia de la 31 decembrie (%3 lei). "
                         "Initializarea nu a fost facuta.")
              .arg(t.group)
              .arg(written.of(t.group))
              .arg(t.closing));
}

}  // namespace

Plan::Plan() = default;
Plan::~Plan() = default;
Plan::Plan(Plan&&) noexcept = default;
Plan& Plan::operator=(Plan&&) noexcept = default;

bool Plan::agrees() const {
  return std::all_of(totals.begin(), totals.end(), [](const TaxTotal& t) { return t.closing == t.opening; });
}

QString notEmptyMessage(const QString& dataDirectory) {
  return QStringLiteral(
             "Directorul de date %1 contine deja gospodarii. Initializarea anului nou se face doar pe "
             "o baza de date goala.")
      .arg(QDir::toNativeSeparators(dataDirectory));
}

QString lastYearDataDirectory() {
  const QString program = workstation_paths::lastYearProgramDirectory();
  if (program.trimmed().isEmpty()) return {};
  const QString data = QDir(program).filePath(QStringLiteral("Data"));
  return QFileInfo(data).isDir() ? data : QString();
}

QString offeredAtLogin(bool databaseEmpty, int rank) {
  return databaseEmpty && rank == rank::Administrator ? lastYearDataDirectory() : QString();
}

WorkingYear yearOf(const QString& lastYearDirectory) {
  return WorkingYear::of(SettingsFile(lastYearDirectory));
}

Plan prepare(const QString& lastYearDirectory, const QString& dataDirectory, const Choices& choices,
             Progress& progress) {
  if (!QFileInfo(lastYearDirectory).isDir())
    throw Error(QStringLiteral("Directorul cu datele anului trecut %1 nu exista.").arg(lastYearDirectory));
  if (QDir(lastYearDirectory).canonicalPath() == QDir(dataDirectory).canonicalPath())
    throw Error(QStringLiteral("Datele anului trecut si cele ale anului nou sunt in acelasi director."));
  // What is written beside the data directory (the totals, the new directory while it is made)
  // would land in last year's.
  const QString lastYearPath = QDir(lastYearDirectory).canonicalPath() + u'/';
  const QFileInfo data(QDir(dataDirectory).absolutePath());
  const QString dataPath = (data.exists() ? data.canonicalFilePath() : data.absoluteFilePath()) + u'/';
  if (dataPath.startsWith(lastYearPath, Qt::CaseInsensitive))
    throw Error(
        QStringLiteral("Directorul de date %1 este in directorul cu datele anului trecut %2.")
            .arg(QDir::toNativeSeparators(dataDirectory), QDir::toNativeSeparators(lastYearDirectory)));
  refuseHouseholds(dataDirectory);
  // A commit of last year's program left halfway (or under way) would be copied half done; its
  // directory is not ours to roll back.
  auto noCommitLeft = [&] {
    platform::File reader;
    if (store::Journal::isHot(lastYearDirectory, reader, nullptr))
      throw Error(QStringLiteral("Datele anului trecut din %1 au o modificare neterminata. Porniti o data "
                                 "programul anului trecut pe ele, apoi reluati initializarea.")
                      .arg(QDir::toNativeSeparators(lastYearDirectory)));
  };
  noCommitLeft();
  Plan plan;
  plan.choices = choices;
  plan.work = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ardeva-an-nou-XXXXXX"));
  if (!plan.work->isValid())
    throw Error(QStringLiteral("Nu se poate crea un director de lucru in %1.").arg(QDir::tempPath()));

  // Last year's files are copied, then worked on: its directory is only read.
  takeOver(settingsFiles(), lastYearDirectory, plan, progress, QStringLiteral("Preiau setarile..."));
  takeOver(pageFiles(), lastYearDirectory, plan, progress, QStringLiteral("Preiau matricola recalculata..."));
  const QStringList carriedFiles = plan.files;
  for (const char* name : kLastYearTables) {
    const QString file = schema::table(QLatin1String(name)).fileName();
    if (QString found = fileNamed(lastYearDirectory, file); !found.isEmpty())
      copyChecked(QDir(lastYearDirectory).filePath(found), plan.work->filePath(file));
    else
      plan.summary << QStringLiteral(
                          "Fisierul %1 lipseste din datele anului trecut: ramasitele sunt calculate fara el.")
                          .arg(file);
  }
  noCommitLeft();
  SettingsFile settings(plan.work->path());
  plan.lastYear = yearOf(plan.work->path());
  {
    store::Database db(plan.work->path());
    // A table last year lacks has no rows: its layout stands in for it, and a debit on a missing
    // asset page finds no row of its household there.
    for (const char* name : {"Gospodar", "Pag1", "Pag2", "Pag4", "Pag5", "Pag6", "Pag7", "Pag8", "SoldCalc",
                             "Datorii", "Debit"}) {
      const schema::TableLayout& layout = schema::table(QLatin1String(name));
      if (!db.hasTable(layout.name)) db.createTableFile(layout.fileName(), layout.columns);
    }
    if (choices.salesAndPurchases) {
      progress.setDescription(QStringLiteral("Operez debite %1...").arg(plan.lastYear.number()));
      SalesAndPurchases done = applySalesAndPurchases(db, [&](int n, int total) {
        progress.setMaximum(total);
        progress.setPosition(n);
      });
      plan.salesAndPurchasesApplied = done.applied;
      for (const SkippedDebit& s : done.skipped)
        plan.summary << QStringLiteral("Debitul %1 al gospodariei %2 nu a fost aplicat: %3.")
                            .arg(s.debit)
                            .arg(s.household)
                            .arg(s.reason);
    } else {
      plan.summary << QStringLiteral(
          "Paginile au fost preluate fara vanzarile si cumpararile de anul trecut.");
    }
    openingArrears(db, settings, plan, progress);
    for (const char* name : {"Pag1", "Pag2", "Pag4", "Pag5", "Pag6", "Pag7", "Pag8"})
      if (carriedFiles.contains(schema::table(QLatin1String(name)).fileName()))
        plan.pages << QStringLiteral("%1: %2 randuri")
                          .arg(QLatin1String(name))
                          .arg(db.query(
                                     QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QLatin1String(name)))
                                   .integer("N"));
  }
  // The arrears page is the new year's even when last year had none.
  const QString arrearsPage = schema::table("Pag8").fileName();
  if (!plan.households.empty() && !plan.files.contains(arrearsPage)) plan.files << arrearsPage;
  return plan;
}

}  // namespace ardeva::newyear

namespace ardeva::newyear {

QString initialize(const Plan& plan, const QString& dataDirectory, Progress& progress,
                   const std::function<void()>& letGo) {
  if (!plan.agrees())
    throw Error(
        QStringLiteral("Ramasitele anului nou nu sunt situatia de la 31 decembrie pe fiecare impozit. "
                       "Initializarea nu a fost facuta."));
  const QFileInfo directory(QDir(dataDirectory).absolutePath());
  // The new data directory is put together beside the old one: its files, then last year's over
  // them, then the new year's rows.
  QTemporaryDir staging(directory.dir().filePath(directory.fileName() + QStringLiteral(".an-nou-XXXXXX")));
  if (!staging.isValid())
    throw Error(QStringLiteral("Langa directorul de date %1 nu se poate face un director nou: %2")
                    .arg(directory.filePath(), staging.errorString()));
  for (const QFileInfo& f : QDir(directory.filePath()).entryInfoList(QDir::Files | QDir::Hidden))
    if (isData(f)) copyChecked(f.absoluteFilePath(), staging.filePath(f.fileName()));
  for (const QString& file : plan.files) {
    const QString own = fileNamed(staging.path(), file);  // the data directory's spelling
    copyChecked(plan.work->filePath(file), staging.filePath(own.isEmpty() ? file : own));
  }
  {
    store::Database db(staging.path());
    SettingsFile settings(staging.path());
    createMissingTables(db, settings);  // a data directory that never started has none
    qint64 first = 0, count = 0;
    writeObligations(db, settings, plan, first, count);
    checkWritten(db, plan, first, count);
    plan.newYear().storeIn(settings);
  }
  const QString assembled = staging.filePath(QStringLiteral("AnNou.a09"));
  admin::backUp(staging.path(), assembled, progress);

  // The data directory's own backup, before anything of it changes.
  QString backup = admin::automaticBackupPath(directory.filePath(), clock::today());
  if (admin::backUp(directory.filePath(), backup, progress).result == admin::BackupResult::NothingToSave)
    backup.clear();
  auto beforeSwap = [&] {
    if (letGo) letGo();
    refuseHouseholds(directory.filePath());  // another workstation may have been quicker
  };
  try {
    if (admin::restore(assembled, directory.filePath(), progress, beforeSwap) ==
        admin::RestoreResult::Declined)
      throw Error(
          QStringLiteral("In directorul de date au aparut tabele noi in timpul initializarii. "
                         "Initializarea nu a fost facuta."));
  } catch (const admin::RestoreIncomplete&) {
    // Some files of each: the data directory goes back to its backup whole.
    if (!backup.isEmpty())
      admin::restore(backup, directory.filePath(), progress, {}, [](const QStringList&) { return true; });
    throw;
  }
  return backup;
}

QString saveTotals(const Plan& plan, const QString& dataDirectory) {
  const QFileInfo directory(QDir(dataDirectory).absolutePath());
  sheets::SheetWriter sheet(
      directory.dir().filePath(QStringLiteral("Initializare %1.xlsx").arg(plan.newYear().number())));
  // On one portrait page, as the other reports.
  sheets::startReport(sheet, sheets::kArial9Fonts);
  sheet.setFont(1);
  sheet.setColumnWidth(1, 32);
  sheet.setColumnWidth(2, 20);
  sheet.setColumnWidth(3, 20);
  sheet.text(1, 1, QStringLiteral("Grupa"));
  sheet.text(1, 2,
             QStringLiteral("Situatia la %1").arg(plan.lastYear.lastDay().toString(edition::kDateFormat)));
  sheet.text(1, 3,
             QStringLiteral("Ramasite la %1").arg(plan.newYear().firstDay().toString(edition::kDateFormat)));
  sheet.setFont(0);
  int row = 2;
  qint64 closing = 0, opening = 0;
  for (const TaxTotal& t : plan.totals) {
    sheet.text(row, 1, t.group);
    sheet.number(row, 2, double(t.closing));
    sheet.number(row, 3, double(t.opening));
    closing += t.closing;
    opening += t.opening;
    ++row;
  }
  sheet.setFont(1);
  sheet.text(row, 1, QStringLiteral("TOTAL"));
  sheet.number(row, 2, double(closing));
  sheet.number(row, 3, double(opening));
  sheet.save();
  return sheet.path();
}

}  // namespace ardeva::newyear
