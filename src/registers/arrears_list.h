#pragma once

#include "core/working_year.h"
#include "registers/selection.h"

#include <QString>
#include <vector>

namespace ardeva {
class Messages;
class Progress;
class SettingValues;
namespace sheets {
class SheetWriter;
}
namespace store {
class Database;
}
}  // namespace ardeva

// The arrears list ("Lista cu ramasite"): what every taxpayer of the selection owes at a date, one
// row each and one column (or two) per tax, fee or debit group, as the cash desk computes it.
namespace ardeva::registers {

// A group's amounts: what is left of it, and the late-payment increases on it.
struct Owed {
  qint64 balance = 0;
  qint64 increases = 0;
};

struct ArrearsRow {
  qint64 household = 0;
  QString roll, name, code;
  std::vector<Owed> groups;  // by the list's group index; a group met later is missing
  qint64 total = 0;          // what the cash desk asks of the taxpayer at the date
};

// The groups in the order they were first met: each taxpayer's yearly taxes, then his taxes and
// fines, then his debits. Any number of them is taken.
struct ArrearsList {
  std::vector<QString> groups;
  std::vector<ArrearsRow> rows;
};

// The list of the households of the selection at its date, ordered by locality and roll; no rows
// when the selection holds none.
ArrearsList arrearsList(store::Database& db, const SettingValues& values, const WorkingYear& year,
                        const Selection& selection, Progress& progress);

// The list as its sheet "Ramas": the town hall from `values`, the selection's locality and date.
void writeArrearsList(sheets::SheetWriter& sheet, const ArrearsList& list, const SettingValues& values,
                      const WorkingYear& year, const Selection& selection);

// Computes the list and delivers it into the next free "Ramas" file, with the progress shown; a
// selection without taxpayers is told instead.
void deliverArrearsList(store::Database& db, const SettingValues& values, const WorkingYear& year,
                        const Selection& selection, Messages& messages, Progress& progress);

}  // namespace ardeva::registers
