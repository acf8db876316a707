#pragma once

#include "support/power_cuts.h"

namespace ardeva::test {

// The commits a power cut is tried on, each on a small data directory of its own:
// - a payment: two receipts of a taxpayer, each the documents' rows (Chitante), the new balances
//   (SoldCalc, Datorii, Debit), the undo copies and the counters of the settings file;
// - a repair: a value of an obligation changed, then a balance deleted, each with its record;
// - the settings file: counters handed out and a setting changed, one after the other.
enum class CommitKind { Payment, Repair, Settings };

// The states a power cut during the commits may leave, each checked as the next workstation
// finds it: every document reported stored whole, any other whole or absent, no balance half
// changed, no counter about to hand out a number already used, the settings file one the program
// wrote whole, and every table read by python3-dbfread with the rows the program sees.
PowerCuts::Outcome commitsUnderPowerCuts(CommitKind kind, int states, unsigned seed,
                                         PowerCuts::Flushes flushes = PowerCuts::Flushes::Honoured);

}  // namespace ardeva::test
