#pragma once

#include "base/fixed_point.h"
#include "core/refusal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace ardeva {
class SettingsFile;
namespace store {
class Database;
}
}  // namespace ardeva

// Changes during the year of a household's taxed assets (rows of Debit): a purchase or an increase
// adds to the yearly tax, a sale or a reduction takes from it.
namespace ardeva::debits {

inline const QString kPurchase = QStringLiteral("Cumparare");
inline const QString kSale = QStringLiteral("Vanzare");
inline const QString kReduction = QStringLiteral("Reducere");
inline const QString kIncrease = QStringLiteral("Majorare");
const QStringList& categories();  // in the dialog's order
const QStringList& groups();      // the four yearly taxes
// The kind of the supporting document: "BD" for what adds to the tax, "BS" for what takes from it.
QString documentKind(const QString& category);
// A reduction or an increase changes the tax, not the assets: it needs no asset details.
bool changesTaxOnly(const QString& category);

// The day from which late-payment increases run: the first 15th of a month after `date`.
QDate increasesFrom(const QDate& date);

// The page of asset details a group shows.
enum class Page { NaturalBuilding, LegalBuilding, LandInside, LandOutside, Transport };
Page page(const QString& group, bool juridical);

// A category of transport means: its page field counts the vehicles, except where a capacity is
// entered (with `capacityField` the count goes to `countField`, if any).
struct TransportCategory {
  QString name;
  QString field;         // the count, or the capacity where there is one
  QString countField;    // the count beside a capacity
  QString capacityUnit;  // "cmc", "total tdw", or empty: no capacity
  bool counted() const { return capacityUnit.isEmpty() || !countField.isEmpty(); }
};
const std::vector<TransportCategory>& transportCategories();  // in Romanian order
const TransportCategory* transportCategory(const QString& name);

// The land categories of the page of land inside the built-up area: "Curti-constructii", then those
// rated by number 1..8.
const QStringList& insideLandCategories();
QString areaUnit(int insideCategory);  // "mp" for yards and buildings, "ha" otherwise

// What the asset details page holds; only the fields of the shown page count.
struct Details {
  bool annex = false;        // buildings
  Fixed surface;             // natural person's building, mp
  int year = 0;              // natural person's building
  int material = 1;          // 1: "1 SAU 2", 2: "3,4 SAU 5"
  QString zone;              // buildings and land
  QString rank;              // natural person's building
  Fixed value;               // legal person's building, lei
  bool amortized = false;    // legal person's building
  bool unevaluated = false;  // legal person's building
  int landCategory = 0;      // inside: index in insideLandCategories(); outside: 1..11
  Fixed area;                // land
  QString transport;         // a transport category's name
  qint64 capacity = 0;       // transport
  qint64 count = 0;          // transport

  bool operator==(const Details&) const = default;
};

// A debit as the clerk enters it; the amount is the tax of the change, whole lei, without sign.
struct Entry {
  QDate date;         // DINDATA
  QString group;      // GRUPA
  QString category;   // CATEG
  QString document;   // DOCJUS
  qint64 number = 0;  // NR
  qint64 amount = 0;
  Details details;

  bool operator==(const Entry&) const = default;
};

// The entry as it is stored: the explanation squeezed, and no asset details for a change of the tax
// alone.
Entry normalized(Entry entry, Page page);

enum class Field { Surface, Year, Value, Area, Capacity, Count, Amount };
using Problem = Refusal<Field>;
// What the dialog refuses of a normalized entry, at which field.
Problem problem(const Entry& entry, Page page, int workingYear);

// The row's signed amount: negative for a sale or a reduction.
qint64 signedAmount(const Entry& entry);

// What the row says of the asset: DENUM, FISIER and the field pairs.
struct Asset {
  QString name;
  QString table;
  std::vector<std::pair<QString, QString>> pairs;
};
Asset asset(const Entry& entry, Page page);

// A stored debit with what has been collected of it.
struct Debit {
  qint64 id = 0;
  Entry entry;
  qint64 initial = 0;    // SUMAINI
  qint64 remaining = 0;  // SUMAC
  bool collected() const { return initial != remaining; }
};
// The household's debits by group and date.
std::vector<Debit> list(store::Database& db, qint64 household, bool juridical);

// Stores a new debit under the next IDDEB; returns it.
qint64 add(store::Database& db, SettingsFile& settings, qint64 household, const Entry& entry, Page page);
// The outcome of a change or a deletion, decided on the row as it stands when it is written: another
// workstation may have collected from it or deleted it meanwhile.
enum class Outcome { Done, Collected, Gone };
// Rewrites the debit from the entry, keeping the part already collected of it; a debit collected
// from is rewritten only when `collectedConfirmed`.
Outcome change(store::Database& db, qint64 id, const Entry& entry, Page page, bool collectedConfirmed);
// Deletes the debit unless something was collected of it.
Outcome remove(store::Database& db, qint64 id);

inline const QString kChangeTitle = QStringLiteral("Modifica debit");
inline const QString kCollectedChange =
    QStringLiteral("La acest debit s-a taiat chitanta/OP/N.C.!\r\nSunteti sigur ca doriti modificarea?");
inline const QString kRemoveTitle = QStringLiteral("Stergere Debit");
inline const QString kCollectedRemoval =
    QStringLiteral("La debitul selectat s-a operat o incasare!\r\nAnulati mai intai chitanta sau N.C.!");
inline const QString kRemoveQuestion = QStringLiteral("Doriti sa stergem debitul selectat?");

}  // namespace ardeva::debits
