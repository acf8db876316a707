#pragma once

#include "core/messages.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace ardeva {
class SettingValues;
namespace store {
class Database;
}
}  // namespace ardeva

// A stored receipt as its printed form shows it: the town hall, the taxpayer, the cashier and one
// line per claim paid.
namespace ardeva::collection {

struct ReceiptLine {
  QString claim;  // the claim and its explanation
  QString code;   // its budget classification code
  // What was paid, as positive amounts; the current year includes what went into the deposit.
  qint64 current = 0, arrears = 0, increases = 0, bonification = 0;
  qint64 total() const { return current + arrears + increases - bonification; }
  void add(const ReceiptLine& other);
};

struct Receipt {
  // The town hall that issues it; the locality in upper case.
  QString county, municipality, fiscalCode, locality;
  QString series;
  qint64 number = 0;
  QDate date;
  QString taxpayer, address, payer;
  QString personKind;  // "PF" natural person, "PJ" legal person
  QString roll;
  QString personalCode, companyCode;  // the taxpayer's code under its kind, " - " under the other
  QString cashierIdentity, cashierName;
  std::vector<ReceiptLine> lines;  // in the order of the claims

  ReceiptLine totals() const;
};

// The receipt with that document identifier; nothing when the document holds no receipt lines
// (none stored, or an accounting note, a payment order, a bank transfer).
std::optional<Receipt> readReceipt(store::Database& db, const SettingValues& townHall, qint64 idchit);

inline const QString kReceiptPrintTitle = QStringLiteral("Listare chitanta");
inline const QString kEmptyReceipt = QStringLiteral("Chitanta nu contine nimic!");
inline const QString kPrinterNotReady =
    kNoPrinter + QStringLiteral("\r\nIntrati la istoric chitante si listati din nou!");

}  // namespace ardeva::collection
