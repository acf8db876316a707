#pragma once

#include "sheets/centralizers.h"

#include <QDate>
#include <QString>
#include <optional>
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

// The borderouri: the batches in which debits ("BD") and reductions ("BS") are entered, each with
// its number and date; one detailed taxpayer by taxpayer, or every debit borderou of a period on a
// row each, both with a column per tax group.
namespace ardeva::registers {

inline const QString kDebitBorderou = QStringLiteral("BD");
inline const QString kReductionBorderou = QStringLiteral("BS");

struct Borderou {
  QString kind;                  // kDebitBorderou or kReductionBorderou
  std::optional<qint64> number;  // none when it was entered without one
  QDate date;
  qint64 value = 0;  // what it debits or reduces, above 0

  QString numberText() const { return number ? QString::number(*number) : QString(); }
  bool operator==(const Borderou&) const = default;
};

// Every borderou of the obligations entered by hand and of the debits, ordered by kind, date and
// number.
std::vector<Borderou> borderouList(store::Database& db);

// The detailed borderou's sheet "Borderou" (not saved): a row per taxpayer of the borderou still in
// the register, by name, then the totals. False when it lists nobody (the sheet is whole still).
bool writeBorderou(store::Database& db, const SettingValues& values, const Borderou& borderou,
                   sheets::SheetWriter& sheet, Progress& progress);
// The centralizer of the debit borderouri of the period (not saved): a row per borderou by date
// and number, the reductions of the obligations left out.
void writeBorderouCentralizer(store::Database& db, const SettingValues& values, const sheets::Period& period,
                              sheets::SheetWriter& sheet, Progress& progress);

// The two written into the next free "Borderou" file and opened.
void deliverBorderou(store::Database& db, const SettingValues& values, const Borderou& borderou,
                     Messages& messages, Progress& progress);
void deliverBorderouCentralizer(store::Database& db, const SettingValues& values,
                                const sheets::Period& period, Messages& messages, Progress& progress);

}  // namespace ardeva::registers
