#pragma once

#include "core/working_year.h"
#include "registers/selection.h"

#include <QString>
#include <vector>

namespace ardeva {
class Messages;
class Progress;
namespace households {
struct Household;
}
namespace sheets {
class SheetWriter;
}
namespace store {
class Database;
}
}  // namespace ardeva

// The roll page: a taxpayer's account, tax by tax, with the balance carried from earlier years, the
// year's debit, the borderouri and every payment, and a running balance; and the roll register, a
// page for every taxpayer of a selection.
namespace ardeva::registers {

// One line of a page. A blank line (no text) separates the groups on paper.
struct RollLine {
  int order = 5;  // 1 to 4 the yearly taxes in their order, 5 any other group
  QString group;  // in capitals
  int position = 0;
  QString text;  // the document the line is based on
  qint64 debit = 0, credit = 0, balance = 0, increases = 0;

  bool blank() const { return text.isEmpty(); }
};

struct RollPage {
  QString locality, roll, name, address;
  QString assets;               // "Teren arabil = 0.05 ha; Cladiri = 100 mp; "
  std::vector<RollLine> lines;  // by group order, group and position
};

// The page of the household (its record gives the name, address and the terms of its increases).
RollPage rollPage(store::Database& db, const WorkingYear& year, const households::Household& household);

// The households of the roll register's selection, by locality and roll number.
std::vector<households::Household> rollHouseholds(store::Database& db, const Selection& selection);
// The title under which an empty selection is told.
inline const QString kSelectRollsTitle = QStringLiteral("Selectare ROL-uri");

// The pages of the households in their order, the progress told of each.
std::vector<RollPage> rollPages(store::Database& db, const WorkingYear& year,
                                const std::vector<households::Household>& households, Progress& progress);

// The pages as one sheet "ROL": a block each from row 1, two rows apart, without the blank lines.
void writeRollRegister(sheets::SheetWriter& sheet, const std::vector<RollPage>& pages);

// "Export in Excel": the register of the selection into the next free "ROL" file, opened; an empty
// selection is told instead.
void deliverRollRegister(store::Database& db, const WorkingYear& year, const Selection& selection,
                         Messages& messages, Progress& progress);

}  // namespace ardeva::registers
