#pragma once

#include <QDate>
#include <QString>

namespace ardeva {
class Messages;
class Progress;
class SettingValues;
namespace store {
class Database;
}
}  // namespace ardeva

// The centralizers of the stored documents of a period, written as spreadsheets for the accountant.
namespace ardeva::sheets {

class SheetWriter;

// Both ends included.
struct Period {
  QDate from, to;
};
inline const QString kPeriodRefusal = QStringLiteral("Perioada incorecta!");
// kPeriodRefusal when the period ends before it begins, otherwise empty.
QString periodProblem(const Period& period);

enum class Centralizer { ByTaxName, ByCode, Receipts, CashiersTotal, CodeTotals, Compensations };

// What tells a centralizer apart: the companion's name of its kind, the caption that starts it, the
// title of its sheet and the name its files are numbered after.
struct CentralizerKind {
  Centralizer which;
  QString name;
  QString caption;
  QString title;
  QString fileBase;
};
const CentralizerKind& kindOf(Centralizer which);
// The kind named `name` by the companion; nullptr when none is.
const CentralizerKind* kindNamed(const QString& name);

// The cashier whose documents a centralizer counts: the one chosen (none for every cashier) for the
// administrator and the roll clerks, always the user himself for anyone else.
QString centralizerCashier(int rank, const QString& chosen, const QString& user);

// Writes the centralizer of the period into `sheet` (not saved), from the documents of `cashier`
// (empty: of every cashier; the kinds of every cashier ignore it). The town hall and the accountant
// come from `values`; `progress` is told what is being done. A refused period is an error
// (ardeva::Error).
void writeCentralizer(store::Database& db, const SettingValues& values, Centralizer which,
                      const Period& period, const QString& cashier, SheetWriter& sheet, Progress& progress);

// Writes the centralizer into the next free file of its name in the reports' folder, with the
// progress shown, and opens it (telling `messages`, under its caption, where it is when it cannot
// be opened). An error closes the progress; a per-document sheet is then opened as far as it was
// written. The error is passed on.
void deliverCentralizer(store::Database& db, const SettingValues& values, Centralizer which,
                        const Period& period, const QString& cashier, Messages& messages, Progress& progress);

}  // namespace ardeva::sheets
