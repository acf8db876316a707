#include "core/schema.h"

#include <QStringList>
#include <stdexcept>

namespace ardeva::schema {

namespace {

using store::Column;
using Columns = std::vector<Column>;

Column id(const QString& name) {
  return Column::decimal(name, 10);
}
Column lei(const QString& name) {
  return Column::decimal(name, kLeiDigits);
}
Column text(const QString& name, int length) {
  return Column::text(name, length);
}

void add(Columns& to, const Columns& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Money columns named prefix1 .. prefixN.
Columns leiFamily(const QString& prefix, int count, const QString& suffix = {}) {
  // The suffix follows the number: prefix G, count 15 and suffix A give G1A to G15A.
  Columns c;
  for (int i = 1; i <= count; ++i) c.push_back(lei(prefix + QString::number(i) + suffix));
  return c;
}

// Areas named prefix + category + zone, category by category: L1A, L1B, ..., L11D.
Columns areaFamily(const QString& prefix, int categories, const QString& zones) {
  // An area has 8 digits, 4 of them decimals. Eleven categories with the zones ABCD make 44
  // columns.
  Columns c;
  for (int k = 1; k <= categories; ++k)
    for (QChar zone : zones) c.push_back(Column::decimal(prefix + QString::number(k) + zone, 8, 4));
  return c;
}

Columns defZone() {
  return {id("ID"), text("LOCALIT", 32), text("ZONA", 1), text("RANG", 3)};
}

Columns gospodar() {
  return {id("IDGOS"),        text("SATUL", 32), text("ROL", 9),    text("NUMEP", 40), text("CNP", 13),
          text("ADRESA", 40), text("TIP", 8),    text("SCUTIT", 2), text("OBS", 100),  text("NOTAX", 2)};
}

Columns pag1() {
  Columns c{id("IDGOS")};
  add(c, areaFamily("L", 11, "ABCD"));
  return c;
}

Columns pag2() {
  Columns c{id("IDGOS")};
  for (int i = 1; i <= 4; ++i) {
    QString n = QString::number(i);
    add(c, {Column::decimal("C" + n + "S", 8, 2), lei("C" + n + "A"), lei("C" + n + "C"),
            text("C" + n + "Z", 1), text("C" + n + "R", 3), Column::decimal("V" + n, 8), text("AM" + n, 2),
            text("INV" + n, 2), lei("NR" + n)});
  }
  for (const QString& n : {QString(), QStringLiteral("2")})
    add(c, {Column::decimal("CAS" + n, 8, 2), lei("CAA" + n), lei("CAC" + n), text("CAZ" + n, 1),
            text("CAR" + n, 3)});
  for (const QString& n : {QStringLiteral("1"), QStringLiteral("2")})
    add(c, {Column::decimal("VA" + n, 8), text("AMA" + n, 2), text("INVA" + n, 2)});
  return c;
}

Columns pag4() {
  Columns c{id("IDGOS")};
  // Yards in m², as large as the land columns' 9,999.9999 ha.
  for (QChar zone : QStringLiteral("ABCDE")) c.push_back(Column::decimal(QStringLiteral("CC") + zone, 12, 4));
  // Forty columns, AL1A to AL8E. Older files can lack zone E; the upgrade then adds CCE and AL1E
  // to AL8E with the value 0.
  add(c, areaFamily("AL", 8, "ABCDE"));
  return c;
}

Columns pag5() {
  Columns c{id("IDGOS")};
  add(c, leiFamily("AUTO", 16));
  add(c, {lei("ALTE"), lei("ATB1"), lei("ATB2"), lei("ATBNR1"), lei("ATBNR2")});
  add(c, leiFamily("TRAC", 4));
  add(c, leiFamily("TBUC", 4));
  add(c, leiFamily("REM", 4));
  // The fifteen A columns come before the first B column, so G1A and G1B are 15 places apart. The
  // GC columns below are split the same way, 24 places apart.
  add(c, leiFamily("G", 15, "A"));
  add(c, leiFamily("G", 15, "B"));
  add(c, leiFamily("GC", 24, "A"));
  add(c, leiFamily("GC", 24, "B"));
  add(c, leiFamily("APA", 13));
  return c;
}

// Serves three tables: LIN1 to LIN4 for Pag6, LIN1 to LIN6 for Pag7, and LIN1 to LIN11 as the
// start of Pag8.
Columns counts(int lines) {
  Columns c{id("IDGOS")};
  add(c, leiFamily("LIN", lines));
  return c;
}

Columns pag8() {
  Columns c = counts(11);
  add(c, leiFamily("PEN", 4));
  add(c, leiFamily("SOLD", 4));
  return c;
}

// The quantity of an obligation holds whatever the pages sum up or multiply: four book values of
// 8 digits, a tractor line's capacity times its count (two numbers of 6 digits).
Column quantity() {
  return Column::decimal("CANT", 16, 4);
}

Columns datorii() {
  return {id("IDDAT"),       id("IDGOS"),        Column::date("DINDATA"),
          text("SATUL", 32), text("ROL", 9),     text("GRUPA", 60),
          text("DENUM", 50), text("DOCJUS", 50), id("NR"),
          lei("SUMA"),       lei("REST"),        lei("REDUC"),
          text("UM", 8),     quantity(),         lei("REDUCP"),
          lei("SCUTIT"),     text("TIP", 1),     lei("SUMA2"),
          lei("RESTINI")};
}

Columns soldCalc() {
  return {id("IDRES"),   id("IDGOS"),   text("SATUL", 32), text("ROL", 9), text("GRUPA", 60), lei("SUMA"),
          lei("REST"),   lei("REDUC"),  lei("SCUTIRE"),    lei("DATOR"),   lei("DEPOZ"),      lei("MAJOR"),
          lei("DATORI"), lei("DEPOZI"), lei("MAJORI"),     text("TIP", 1)};
}

Columns debit() {
  Columns c{id("IDDEB"),
            id("IDGOS"),
            text("GRUPA", 60),
            text("DOCJUS", 50),
            id("NR"),
            text("CATEG", 9),
            text("DENUM", 50),
            Column::date("DINDATA"),
            Column::date("PENDATA"),
            text("FISIER", 8)};
  for (int i = 1; i <= 8; ++i)
    add(c, {text("CAMP" + QString::number(i), 6), text("VAL" + QString::number(i), 10)});
  add(c, {lei("SUMAINI"), lei("SUMAC")});
  return c;
}

Columns chitante(bool withUndoKey) {
  Columns c{id("IDCHIT"), id("IDGOS")};
  if (withUndoKey) c.push_back(id("IDANUL"));
  add(c, {text("SERIA", 10),     id("NR"),
          Column::date("DATAI"), text("SATUL", 32),
          text("ROL", 9),        text("GRUPA", 60),
          text("DENUM", 50),     text("CODCLAS", 24),
          text("NUMEP", 40),     text("CNP", 13),
          text("ADRESA", 40),    text("TIPF", 1),
          text("PLATNUME", 40),  text("INCANUME", 32),
          text("LEGITIMA", 32),  lei("RESTANTA"),
          lei("MAJOREST"),       lei("DEPOZIT"),
          lei("CURENT"),         lei("MAJOR"),
          lei("REDUCERE"),       lei("TOTAL"),
          text("TIP", 1)});
  return c;
}

// IDDAT and the five amounts are named as in Datorii. The upgrade drops the other copied columns
// from older files.
Columns undelDat() {
  return {id("IDANUL"), id("IDDAT"), lei("SUMA"), lei("REST"), lei("REDUC"), lei("SUMA2"), lei("RESTINI")};
}

Columns undelSold() {
  Columns c{id("IDANUL"), id("IDRES")};
  for (const char* n :
       {"SUMA", "REST", "REDUC", "SCUTIRE", "DATOR", "DEPOZ", "MAJOR", "DATORI", "DEPOZI", "MAJORI"})
    c.push_back(lei(QLatin1String(n)));
  return c;
}

Columns undelDebit() {
  return {id("IDANUL"), id("IDDEB"), lei("SUMAINI"), lei("SUMAC")};
}

// Why a document was cancelled, by whom and when: the program's own record, which no window edits.
Columns motivAnul() {
  return {id("IDCHIT"), text("MOTIV", 80), text("ANULNUME", 32), Column::date("DATAANUL"),
          text("ORAANUL", 8)};
}

// The repairs made by hand on the obligations and balances in the verification window: who, when,
// which row of which table, the column and its value before and after, in a record of the program's
// own. A deletion leaves one line for every column that held a value, without a new value. A value
// is as wide as the widest value of the tables repaired (GRUPA), so each is kept whole.
Columns reparatii() {
  return {Column::date("DATAREP"), text("ORAREP", 8),   text("UTILIZ", 32), text("TABELA", 8), id("IDRAND"),
          text("OPERATIE", 10),    text("COLOANA", 10), text("VECHI", 60),  text("NOU", 60)};
}

Columns regCasa() {
  return {id("IDRC"),           Column::date("DATAI"), text("DOCJUS", 50),
          text("INCANUME", 32), lei("PLATIT"),         lei("INCASAT")};
}

// The cash book a workstation reads: RegCasa's columns, but a centralizer line sums a whole day
// of receipts, so its amounts get room beyond the six digits of a single receipt's line.
Columns regCasaZi() {
  return {id("IDRC"),           Column::date("DATAI"),         text("DOCJUS", 50),
          text("INCANUME", 32), Column::decimal("PLATIT", 10), Column::decimal("INCASAT", 10)};
}

Columns codCL() {
  return {id("IDCOD"), text("GRUPA", 60), text("CODCLF", 24), text("CODCLJ", 24), text("TIP", 1)};
}

Columns ini() {
  return {text("FORMA", 12), text("NUME", 32), text("VALOARE", 40)};
}

// The cash desk's working rows: the yearly taxes, the taxes and fines, and the debits of one
// taxpayer with what is due on them and what the cashier types in ACHITAT.
Columns impozite() {
  Columns c{id("IDRES"), text("GRUPA", 60)};
  for (const char* n : {"SUMA", "REST", "REDUC", "SCUTIRE", "DATOR", "DEPOZ", "MAJOR"})
    c.push_back(lei(QLatin1String(n)));
  c.push_back(text("TIP", 1));
  for (const char* n : {"CUR1", "RAM1", "MAJOR1", "RED1", "SCUT1", "DEPLATA", "ACHITAT"})
    c.push_back(lei(QLatin1String(n)));
  return c;
}

Columns taxe() {
  return {id("IDDAT"),  text("GRUPA", 60), text("DENUM", 50), text("DOCJUS", 50),
          id("NR"),     text("TIP", 1),    lei("SUMA"),       Column::date("DINDATA"),
          lei("SUMA2"), lei("RESTINI"),    lei("REST"),       lei("REDUC"),
          lei("CUR1"),  lei("REST1"),      lei("DEPLATA"),    lei("ACHITAT")};
}

Columns debite() {
  return {
      id("IDDEB"),       text("GRUPA", 60),       text("DOCJUS", 50),      id("NR"),       text("CATEG", 9),
      text("DENUM", 50), Column::date("DINDATA"), Column::date("PENDATA"), lei("SUMAINI"), lei("SUMAC"),
      lei("MAJOR"),      lei("DEPLATA"),          lei("ACHITAT")};
}

Columns detalii() {
  return {Column::date("DINDATA"), text("GRUPA", 60), text("DENUM", 50),
          text("DOCJUS", 50),      id("NR"),          lei("SUMA2"),
          lei("RESTINI"),          quantity(),        text("UM", 8)};
}

std::vector<TableLayout> build() {
  const QString dbf = QStringLiteral(".dbf");
  return {
      {"Ini", dbf, ini()},
      {"CODCL", dbf, codCL()},
      {"DefZone", QStringLiteral(".DBF"), defZone()},
      {"Gospodar", dbf, gospodar()},
      {"Pag1", dbf, pag1()},
      {"Pag2", dbf, pag2()},
      {"Pag4", dbf, pag4()},
      {"Pag5", dbf, pag5()},
      {"Pag6", dbf, counts(4)},
      {"Pag7", dbf, counts(6)},
      {"Pag8", dbf, pag8()},
      {"Datorii", dbf, datorii()},
      {"SoldCalc", dbf, soldCalc()},
      {"Debit", dbf, debit()},
      {"Chitante", dbf, chitante(true)},
      {"UndelDat", dbf, undelDat()},
      {"UndelSold", dbf, undelSold()},
      {"UndelDebit", dbf, undelDebit()},
      {"ChitAnul", dbf, chitante(false)},
      {"MotivAnul", dbf, motivAnul()},
      {"Reparatii", dbf, reparatii()},
      {"RegCasa", dbf, regCasa()},
  };
}

}  // namespace

// The list is const and C++ initialises a local static once even when several threads call, so
// callers can share it without a lock.
const std::vector<TableLayout>& tables() {
  static const std::vector<TableLayout> all = build();
  return all;
}

// PAG1 and pag1 both find Pag1. The pointer leads into the shared list, so the caller must not
// delete it.
const TableLayout* find(const QString& name) {
  for (const TableLayout& t : tables())
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

const TableLayout& workingTable(const QString& name) {
  static const std::vector<TableLayout> all = {
      // The users as the administrator window lists them.
      {"u",
       ".dbf",
       {text("NUME", 32), text("PAROLA", 32), text("GRAD", 16), text("LEGIT", 32), text("SERIA", 10),
        text("NR", 9)}},
      {"Impozite", ".dbf", impozite()},
      {"Taxe", ".dbf", taxe()},
      {"Debite", ".dbf", debite()},
      {"Detalii", ".dbf", detalii()},
      {"RegCasaZi", ".dbf", regCasaZi()},
      // The households of a locality whose page-7 quantity is being set.
      {"FixTaxa", ".dbf", {id("IDGOS")}},
  };
  for (const TableLayout& t : all)
    if (t.name.compare(name, Qt::CaseInsensitive) == 0) return t;
  throw std::logic_error("unknown working table " + name.toStdString());
}

const TableLayout& setAsideTable(const QString& name) {
  struct Kept {
    QString source;
    TableLayout layout;
  };
  auto keeping = [](const QString& source, const QString& name) {
    Kept k{source, {name, ".dbf", table(source).columns}};
    k.layout.columns.push_back(Column::date("STERSLA"));
    return k;
  };
  static const std::vector<Kept> all = {keeping("Datorii", "DatOrfane"), keeping("SoldCalc", "SoldOrfane")};
  for (const Kept& k : all)
    if (k.source.compare(name, Qt::CaseInsensitive) == 0) return k.layout;
  throw std::logic_error("no table keeps the rows of " + name.toStdString());
}

// For names fixed in the program: a miss is a programming error and throws, so callers need no
// null check.
const TableLayout& table(const QString& name) {
  if (const TableLayout* t = find(name)) return *t;
  throw std::logic_error("unknown table " + name.toStdString());
}

}  // namespace ardeva::schema
