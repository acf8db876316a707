#pragma once

// A year of a commune's documents for the benchmarks: 3,000 households, 20,000 documents of one to
// four lines, two cashiers, and the manual operations of the cash book.

#include "store/database.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace bench {

inline constexpr int kDocumentHouseholds = 3000;
inline constexpr int kDocuments = 20'000;
inline const QDate kFirstDay(2009, 1, 1), kLastDay(2009, 12, 31);
// The tables the documents fill.
inline const QStringList kDocumentTables = {"Chitante", "RegCasa"};

// The working days of the year, on which the cash desk is open.
std::vector<QDate> workingDays();

// Receipts mostly, now and then a payment order paying a deposit back, an accounting note or a bank
// transfer; and two manual operations a week. Makes the tables when missing; returns the receipt
// rows stored.
int fillDocuments(ardeva::store::Database& db);

}  // namespace bench
