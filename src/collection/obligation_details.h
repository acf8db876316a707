#pragma once

#include "base/fixed_point.h"
#include "core/working_year.h"

#include <QDate>
#include <QString>
#include <vector>

namespace ardeva::store {
class Database;
}

// The list of everything a taxpayer was charged this year: the obligation rows as assessed or
// entered, the debits raised during the year and the arrears of every yearly tax, kept in the
// working table Detalii while the list is shown.
namespace ardeva::collection {

struct DetailLine {
  QDate since;         // DINDATA
  QString group;       // GRUPA
  QString name;        // DENUM
  QString document;    // DOCJUS
  qint64 number = 0;   // NR
  qint64 current = 0;  // SUMA2: the current amount as charged
  qint64 arrears = 0;  // RESTINI: the arrears as charged
  Fixed quantity;      // CANT
  QString unit;        // UM
};

// The name of the rows that carry a yearly tax's arrears.
inline const QString kArrearsLine = QStringLiteral("*** Lista Ramasite");

// The working table of the lines, made for each look at them.
inline const QString kDetailsTable = QStringLiteral("Detalii");
// Makes the table, dropped before (dropDetails), with the household's lines and returns them ordered
// by group, name and date. The arrears lines are dated 1 January of the working year.
std::vector<DetailLine> writeDetails(store::Database& db, qint64 household, WorkingYear year);
void dropDetails(store::Database& db);

}  // namespace ardeva::collection
