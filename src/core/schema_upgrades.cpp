#include "core/schema_upgrades.h"

#include "base/error.h"
#include "core/schema.h"
#include "core/startup.h"
#include "store/database.h"
#include "store/dbf_file.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

namespace ardeva {

namespace {

using store::Column;
using store::ColumnChange;

// The administrator's default zone and rank as the window starts with them: the settings are
// loaded only after the upgrades.
const QString kInitialZone = QStringLiteral("A");
const QString kInitialRank = QStringLiteral("IV");

// A column a step adds, with the value its rows get (an SQL expression over the row as it was).
struct Added {
  Column column;
  QString value;
};

class Upgrade {
 public:
  Upgrade(store::Database& db, StartupObserver& observer, Messages& messages)
      : db_(db), observer_(observer), messages_(messages) {}

  void run() {
    widenColumns();
    // The steps of the earlier versions, in their order, each decided by the layout of the table it
    // changes: a table lost and made anew in today's layout says nothing of the others.
    unevaluatedBuildings();
    vehicleLines();
    declaredArrears();
    households();
    increases();
    if (has("Gospodar", "VOLUM")) change("Gospodar", {}, {"VOLUM"});
    slimUndoCopies();
    if (!has("Gospodar", "NOTAX"))
      change("Gospodar", {added("Gospodar", "NOTAX", "'NU'")});  // "Fara majorari"
    for (const char* table : {"Debit", "Datorii"})               // the slip or document number
      if (!has(table, "NR")) change(table, {added(table, "NR", "0")});
    zoneEAndSecondAnnex();
    if (!has("Pag2", "NR1"))  // the dwellings' numbers
      change("Pag2", {added("Pag2", "NR1", "1"), added("Pag2", "NR2", "2"), added("Pag2", "NR3", "3"),
                      added("Pag2", "NR4", "4")});
  }

 private:
  bool has(const QString& table, const QString& column) const {
    for (const store::Field& f : db_.fields(table))
      if (f.name.compare(column, Qt::CaseInsensitive) == 0) return true;
    return false;
  }

  // A column of the table's layout, added with the value its rows get.
  static Added added(const QString& table, const QString& column, const QString& value) {
    for (const Column& c : schema::table(table).columns)
      if (c.name == column) return {c, value};
    throw std::logic_error("no column " + column.toStdString() + " in the layout of " + table.toStdString());
  }

  // Runs a change of one table; its error names the table.
  template <typename Work>
  void guarded(const QString& table, Work work) {
    try {
      work();
    } catch (const Error& e) {
      throw Error(
          QStringLiteral("Tabela %1 nu a putut fi adusa la structura actuala si a ramas cum era:\r\n%2")
              .arg(table, e.message()));
    }
  }

  // A table's part of a step, in one change of its file: the columns added, with their values, and
  // those dropped that it still has.
  void change(const QString& table, const std::vector<Added>& columns, const QStringList& dropped = {},
              const store::Database::RowProgress& eachRow = {}) {
    std::vector<ColumnChange> changes;
    for (const QString& column : dropped)
      if (has(table, column)) changes.push_back({ColumnChange::Kind::Drop, Column::text(column, 1)});
    for (const Added& a : columns) changes.push_back({ColumnChange::Kind::Add, a.column, a.value});
    if (!changes.empty()) guarded(table, [&] { db_.alterTable(table, changes, eachRow); });
  }

  // This version's own step: a number column that its layout has made wider (the quantity of an
  // obligation row, the yards) is widened in every older table, its values kept. It is the one step
  // that also changes tables of the last version's layout, which had these columns narrower; a
  // column with as many whole digits as the layout's is left as it is, whatever its decimals. It
  // comes first: the conversion of the vehicle lines multiplies quantities already.
  void widenColumns() {
    for (const schema::TableLayout& layout : schema::tables()) {
      if (!db_.hasTable(layout.name)) continue;
      std::vector<store::Field> fields = db_.fields(layout.name);
      std::vector<ColumnChange> changes;
      for (const Column& c : layout.columns) {
        if (c.type != Column::Type::Decimal) continue;
        auto f = std::find_if(fields.begin(), fields.end(),
                              [&](const store::Field& f) { return f.name == c.name; });
        if (f == fields.end() || !f->isNumeric()) continue;
        if (f->integerDigits() >= c.size - c.scale) continue;
        // Not a decimal lost: with more of them than the layout's, as many whole digits as still fit.
        int decimals = std::max(f->decimals, c.scale);
        int whole = std::min(c.size - c.scale, Column::kMaxDigits - decimals);
        if (whole <= f->integerDigits()) continue;
        changes.push_back({ColumnChange::Kind::Retype, Column::decimal(c.name, whole + decimals, decimals)});
      }
      if (changes.empty()) continue;
      observer_.status(QStringLiteral("Largirea coloanelor tabelei %1...").arg(layout.name));
      guarded(layout.name, [&] { db_.alterTable(layout.name, changes); });
    }
  }

  // Buildings not re-evaluated.
  void unevaluatedBuildings() {
    if (has("Pag2", "INV1")) return;
    std::vector<Added> columns;
    for (const char* column : {"INV1", "INV2", "INV3", "INV4", "INVA1", "INVA2"})
      columns.push_back(added("Pag2", column, "'NU'"));
    change("Pag2", columns);
  }

  // Version 1.39 counted tractors and buses on one line per capacity; they become numbered lines
  // of a capacity times count, in one transaction. The document number, added later, tells an
  // obligation table of today, whose lines are never converted again.
  void vehicleLines() {
    const QString tractorsWithoutCapacity = QStringLiteral("Tractoare inmatr.cap.cil.0cmc");
    const QString busesWithoutCapacity = QStringLiteral("Autobuze,autocare,microbuze,cap.cil.0cmc");
    if (has("Datorii", "NR") ||
        db_.query("SELECT COUNT(*) AS N FROM Datorii WHERE DENUM = ?", {tractorsWithoutCapacity})
                .integer("N") == 0)
      return;
    guarded("Datorii", [&] {
      store::Transaction t(db_);
      db_.exec("DELETE FROM Datorii WHERE DENUM = ? OR DENUM = ?",
               {tractorsWithoutCapacity, busesWithoutCapacity});
      numberVehicleLines(QStringLiteral("UpGrade 1.39 Tractoare..."),
                         QStringLiteral("Tractoare inmatr.cap.cil."),
                         QStringLiteral("Tractoare inmatriculate "));
      numberVehicleLines(QStringLiteral("UpGrade 1.39 Autobuze..."),
                         QStringLiteral("Autobuze,autocare,microbuze,cap.cil."),
                         QStringLiteral("Autobuze,autocare,microbuze "));
      t.commit();
    });
  }

  // The lines named `prefix` + capacity + "cmc" of each household, in the order of their
  // identifiers, become `numbered` + 1, 2, ... with the quantity times the capacity. A line that
  // repeats the identifier of the one before (which a sound table does not have) is removed.
  void numberVehicleLines(const QString& status, const QString& prefix, const QString& numbered) {
    observer_.status(status);
    store::ResultSet lines = db_.query(
        "SELECT rowid AS R, IDDAT, SATUL, ROL, DENUM, CANT FROM Datorii "
        "WHERE DENUM LIKE ? ORDER BY SATUL, ROL, IDDAT, DENUM DESC",
        {prefix + u'%'});
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]+$"));
    const qint64 total = lines.recordCount();
    qint64 done = 0, n = 0, previous = 0;
    QString household;
    for (; !lines.eof(); lines.next()) {
      // A roll number is unique within its village only: a household is both.
      QString current = lines.text("SATUL") + u'\x1F' + lines.text("ROL");
      bool repeated = done > 0 && current == household && lines.integer("IDDAT") == previous;
      if (done == 0 || current != household) n = 0;
      household = current;
      previous = lines.integer("IDDAT");
      observer_.rows(++done, total);
      if (repeated) {
        db_.exec("DELETE FROM Datorii WHERE rowid = ?", {lines.integer("R")});
        continue;
      }
      QString name = lines.text("DENUM");
      QString capacity = name.mid(prefix.size());
      capacity.chop(3);  // "cmc"
      capacity = capacity.trimmed();
      if (capacity == u"0") continue;
      if (!wholeNumber.match(capacity).hasMatch())
        throw Error(QStringLiteral("Capacitatea \"%1\" a liniei \"%2\" (IDDAT %3) nu este un numar intreg.")
                        .arg(capacity, name)
                        .arg(lines.integer("IDDAT")));
      bool fits = false;
      qint64 cubicCentimetres = capacity.toLongLong(&fits), quantity = 0;
      if (!fits || __builtin_mul_overflow(lines.fixed("CANT").wholeLei(), cubicCentimetres, &quantity))
        throw Error(QStringLiteral("Cantitatea liniei \"%1\" (IDDAT %2) inmultita cu capacitatea nu incape.")
                        .arg(name)
                        .arg(lines.integer("IDDAT")));
      db_.exec("UPDATE Datorii SET DENUM = ?, UM = 'cmc', CANT = ? WHERE rowid = ?",
               {numbered + QString::number(++n), qint64(quantity), lines.integer("R")});
    }
  }

  // The arrears as first established: what is still due on a row without a current amount.
  void declaredArrears() {
    for (const char* table : {"Datorii", "UndelDat"})
      if (!has(table, "RESTINI"))
        change(table, {added(table, "RESTINI", "CASE WHEN IFNULL(SUMA, 0) = 0 THEN REST ELSE 0 END")},
               {"DELA"});
  }

  // The household of each obligation, balance and receipt row, found by its village and roll
  // number; -1 when no household has them.
  void households() {
    QStringList tables;
    for (const char* table : {"Datorii", "SoldCalc", "Chitante", "UndelDat", "UndelSold", "ChitAnul"})
      if (!has(table, "IDGOS") && has(table, "SATUL") && has(table, "ROL")) tables << table;
    if (tables.isEmpty()) return;
    observer_.status(QStringLiteral("Schimbare format baza de date..."));
    const auto& gospodar = schema::table("Gospodar").columns;
    auto layoutOf = [&](const char* column) {
      return *std::find_if(gospodar.begin(), gospodar.end(),
                           [&](const Column& c) { return c.name == column; });
    };
    const QString work = QStringLiteral("I1");
    db_.createTable(work, {layoutOf("SATUL"), layoutOf("ROL"), layoutOf("IDGOS")}, true);
    struct Dropped {
      store::Database& db;
      QString table;
      ~Dropped() {
        try {
          db.dropTable(table);
        } catch (const Error&) {
          // A working table goes with the connection anyway.
        }
      }
    } dropped{db_, work};
    db_.exec("INSERT INTO I1 (SATUL, ROL, IDGOS) SELECT SATUL, ROL, IDGOS FROM Gospodar ORDER BY SATUL, ROL");
    observer_.status(QStringLiteral("Asteptati cateva minute..."));
    for (const QString& table : tables) {
      QString found =
          QStringLiteral(
              "IFNULL((WITH K AS MATERIALIZED (SELECT IFNULL(SATUL, '') AS S, IFNULL(ROL, '') AS R, "
              "IDGOS, rowid AS N FROM I1) SELECT K.IDGOS FROM K WHERE K.S = IFNULL(%1.SATUL, '') "
              "AND K.R = IFNULL(%1.ROL, '') ORDER BY K.N LIMIT 1), -1)")
              .arg(table);
      change(table, {{layoutOf("IDGOS"), found}}, {},
             [this](qint64 done, qint64 total) { observer_.rows(done, total); });
    }
  }

  // Penalties and interest become increases: the two amounts summed, a blank one counting 0. A row
  // whose sum does not fit its lei column, or one of whose amounts is text that is no number, gets a
  // blank increase instead, and the user is told of it in one message: the table's file is kept as
  // it was beside it, with the amounts, for the administrator to decide on.
  void increases() {
    QStringList report;
    auto tell = [&] {
      if (report.isEmpty()) return;
      report.prepend(
          QStringLiteral("Penalitatile si dobanzile unor randuri nu au putut fi adunate in majorari, "
                         "care au ramas necompletate:"));
      report << QStringLiteral("Administratorul hotaraste ce se trece in ele.");
      messages_.show(QStringLiteral("Pornire program"), report.join(QStringLiteral("\r\n")),
                     MessageKind::Warning, button::Ok);
    };
    try {
      for (const MergedTable& merged : kIncreases) {
        if (!has(merged.table, "PENAL")) continue;
        std::vector<Unmerged> unmerged = unmergedRows(merged);
        QString copy;
        if (!unmerged.empty())
          guarded(merged.table, [&] {
            copy = keepCopyOfTable(merged.table, db_.tablePath(merged.table),
                                   QStringLiteral("are randuri ale caror majorari nu pot fi calculate"));
          });
        std::vector<Added> columns;
        QStringList dropped;
        for (size_t m = 0; m < merged.merges.size(); ++m) {
          const Merge& merge = merged.merges[m];
          QStringList blank;
          for (const Unmerged& u : unmerged)
            if (u.merge == m) blank << QString::number(u.rowid);
          QString value = sum(merge);
          if (!blank.isEmpty())
            value =
                QStringLiteral("CASE WHEN rowid IN (%1) THEN NULL ELSE %2 END").arg(blank.join(u','), value);
          columns.push_back(added(merged.table, merge.into, value));
          dropped << merge.first << merge.second;
        }
        change(merged.table, columns, dropped);
        if (unmerged.empty()) continue;
        for (const Unmerged& u : unmerged) report << u.line;
        report << QStringLiteral("Fisierul tabelei %1, asa cum era, cu aceste valori, este pastrat in %2.")
                      .arg(QLatin1String(merged.table), copy);
      }
    } catch (const Error&) {
      tell();  // the tables merged before are merged for good
      throw;
    }
    tell();
  }

  // An increase and the penalty and interest it sums.
  struct Merge {
    const char* into;
    const char* first;
    const char* second;
  };
  struct MergedTable {
    const char* table;
    std::array<const char*, 2> ids;  // what names a row to the user; the second may be none
    std::array<Merge, 2> merges;
  };
  static constexpr MergedTable kIncreases[] = {
      {"SoldCalc", {"IDRES"}, {{{"MAJOR", "PENAL", "DOBANDA"}, {"MAJORI", "PENALI", "DOBANDAI"}}}},
      {"Chitante", {"IDCHIT"}, {{{"MAJOREST", "PENREST", "DOBREST"}, {"MAJOR", "PENAL", "DOBANDA"}}}},
      {"UndelSold", {"IDANUL", "IDRES"}, {{{"MAJOR", "PENAL", "DOBANDA"}, {"MAJORI", "PENALI", "DOBANDAI"}}}},
      {"ChitAnul", {"IDCHIT"}, {{{"MAJOREST", "PENREST", "DOBREST"}, {"MAJOR", "PENAL", "DOBANDA"}}}},
  };

  static QString sum(const Merge& merge) {
    return QStringLiteral("IFNULL(%1, 0) + IFNULL(%2, 0)")
        .arg(QLatin1String(merge.first), QLatin1String(merge.second));
  }

  // A row whose increase is left blank, with the line that tells the user why.
  struct Unmerged {
    qint64 rowid;
    size_t merge;
    QString line;
  };

  // The rows of a table whose increases cannot be its sums, in the order of its records. An amount
  // the engine reads as blank is looked at in the file: its field may hold text that is no number.
  std::vector<Unmerged> unmergedRows(const MergedTable& merged) {
    const QString table = QLatin1String(merged.table);
    std::vector<Unmerged> unmerged;
    guarded(table, [&] {
      std::vector<std::set<qint64>> tooLarge(merged.merges.size());
      for (size_t m = 0; m < merged.merges.size(); ++m) {
        // The increases are lei columns; rounded as the store rounds what it writes into them.
        store::ResultSet rows =
            db_.query(QStringLiteral("SELECT rowid AS R FROM %1 WHERE ABS(ROUND(%2)) > %3")
                          .arg(table, sum(merged.merges[m]))
                          .arg(schema::kLargestAmount));
        for (; !rows.eof(); rows.next()) tooLarge[m].insert(rows.integer("R"));
      }

      store::DbfFile file(db_.tablePath(table), table);
      auto index = [&](const char* column) {
        int i = file.fieldIndex(QString::fromLatin1(column));
        if (i < 0) throw Error(QStringLiteral("Coloana %1 lipseste.").arg(QLatin1String(column)));
        return i;
      };
      // A field as the user is shown it: a number as it is written, anything else in quotes.
      struct Stored {
        QString shown;
        bool number;
      };
      store::Cell cell;
      std::string decoded;
      auto stored = [&](const char* record, int field) {
        file.decode(record, field, cell);
        QString text = QString::fromUtf8(file.text(record, field, decoded)).trimmed();
        bool number = cell.kind != store::Cell::Kind::Null || text.isEmpty();
        return Stored{number && !text.isEmpty() ? text : u'"' + text + u'"', number};
      };

      std::array<std::pair<int, int>, 2> sources;
      for (size_t m = 0; m < merged.merges.size(); ++m)
        sources[m] = {index(merged.merges[m].first), index(merged.merges[m].second)};
      constexpr qint64 kChunk = 512;
      const qint64 records = file.readState().records;
      std::string chunk;
      for (qint64 from = 0; from < records; from += kChunk) {
        const qint64 count = std::min(kChunk, records - from);
        chunk.resize(size_t(count * file.recordLength()));
        file.readRecords(from, count, chunk.data());
        for (qint64 r = 0; r < count; ++r) {
          const char* record = chunk.data() + r * file.recordLength();
          const qint64 rowid = from + r + 1;
          if (*record == '*') continue;  // deleted: the engine gives it no values
          for (size_t m = 0; m < merged.merges.size(); ++m) {
            const Merge& merge = merged.merges[m];
            Stored first = stored(record, sources[m].first), second = stored(record, sources[m].second);
            QStringList why;
            for (auto [column, value] : {std::pair(merge.first, &first), std::pair(merge.second, &second)})
              if (!value->number) why << QLatin1String(column) + QStringLiteral(" nu este un numar");
            if (why.isEmpty() && tooLarge[m].contains(rowid)) why << QStringLiteral("suma nu incape");
            if (why.isEmpty()) continue;
            QStringList row;
            for (const char* id : merged.ids)
              if (id) row << QLatin1String(id) + u' ' + stored(record, index(id)).shown;
            unmerged.push_back({rowid, m,
                                QStringLiteral("%1, %2: %3 = %4 %5 + %6 %7: %8")
                                    .arg(table, row.join(QStringLiteral(", ")), QLatin1String(merge.into),
                                         QLatin1String(merge.first), first.shown, QLatin1String(merge.second),
                                         second.shown, why.join(QStringLiteral(", ")))});
          }
        }
      }
    });
    return unmerged;
  }

  // Undo copies that still hold whole rows keep only the amounts they restore.
  void slimUndoCopies() {
    if (has("UndelDat", "DINDATA"))
      change("UndelDat", {},
             {"IDGOS", "DINDATA", "SATUL", "ROL", "GRUPA", "DENUM", "DOCJUS", "UM", "CANT", "REDUCP",
              "SCUTIT", "TIP"});
    if (has("UndelSold", "SATUL")) change("UndelSold", {}, {"IDGOS", "SATUL", "ROL", "GRUPA", "TIP"});
    if (has("UndelDebit", "DINDATA")) {
      QStringList columns = {"IDGOS", "GRUPA", "DOCJUS", "CATEG", "DENUM", "DINDATA", "PENDATA", "FISIER"};
      for (int i = 1; i <= 8; ++i)
        columns << QStringLiteral("CAMP%1").arg(i) << QStringLiteral("VAL%1").arg(i);
      change("UndelDebit", {}, columns);
    }
  }

  // Zone E of the land inside the built-up area, and the second annex.
  void zoneEAndSecondAnnex() {
    if (!has("Pag4", "CCE")) {
      std::vector<Added> columns = {added("Pag4", "CCE", "0")};
      for (int k = 1; k <= 8; ++k) columns.push_back(added("Pag4", QStringLiteral("AL%1E").arg(k), "0"));
      change("Pag4", columns);
    }
    if (!has("Pag2", "CAS2"))
      change("Pag2", {added("Pag2", "CAS2", "0"), added("Pag2", "CAA2", "0"), added("Pag2", "CAC2", "1"),
                      added("Pag2", "CAZ2", u'\'' + kInitialZone + u'\''),
                      added("Pag2", "CAR2", u'\'' + kInitialRank + u'\'')});
  }

  store::Database& db_;
  StartupObserver& observer_;
  Messages& messages_;
};

}  // namespace

void upgradeSchema(store::Database& db, StartupObserver& observer, Messages& messages) {
  Upgrade(db, observer, messages).run();
}

}  // namespace ardeva
