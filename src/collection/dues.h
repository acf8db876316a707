#pragma once

#include "core/working_year.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <vector>

// The money rules of the cash desk: what a taxpayer owes on each line at a calculation date, with
// its instalments, the reduction for early payment and the late-payment increases. Pure functions
// over rows, so that the payment window, the documents, the arrears list and the new year all
// compute the same amounts. Amounts are whole lei.
namespace ardeva::collection {

// What the rules of one taxpayer depend on.
struct Terms {
  QDate date;                     // the calculation date
  bool naturalPerson = true;      // TIP "FIZICA"
  bool withoutIncreases = false;  // NOTAX "DA"
  bool reductionUnder50 = false;  // BONIF50: the reduction is also granted on taxes under 50 lei
  WorkingYear year;               // whose key dates the instalments and increases follow

  // The terms of a household from its TIP and NOTAX.
  static Terms of(const QString& personType, const QString& noIncreases, QDate date, bool reductionUnder50,
                  WorkingYear year) {
    return {date, personType == u"FIZICA", noIncreases == u"DA", reductionUnder50, year};
  }
};

// The late-payment increase of 0.1 % a day on `amount` from the day `from` (which is no delay) to
// `to`; 0 when `to` is not later or the amount is not above 0.
qint64 increase(qint64 amount, QDate from, QDate to);

// Spreads an amount that does not cover everything owed over the parts owed, in proportion to them:
// whole lei that add up to the amount, none above its part, nothing on a part not owed (0 or
// below). A leu the rounding leaves goes to the part with the largest remainder, the first listed
// among equals. `amount` is from 0 to the sum of the parts owed.
std::vector<qint64> spread(qint64 amount, const std::vector<qint64>& owed);

// The unpaid parts of a yearly tax's two instalments (31 March and 30 September); what was paid
// is taken to have covered the first one first. A tax under 50 lei falls due at once.
struct Instalments {
  qint64 first = 0;
  qint64 second = 0;
};
Instalments unpaidInstalments(qint64 yearly, qint64 unpaid);

// A yearly tax of the household (a balance row, SoldCalc) with what is due on it.
struct YearlyTax {
  qint64 id = 0;         // IDRES
  QString group;         // GRUPA
  qint64 yearly = 0;     // SUMA: the year's assessed tax
  qint64 unpaid = 0;     // REST: what is still unpaid of it
  qint64 reduction = 0;  // REDUC: granted for full payment by 31 March
  qint64 exemption = 0;  // SCUTIRE
  qint64 arrears = 0;    // DATOR: of earlier years
  qint64 deposit = 0;    // DEPOZ: money paid in advance
  qint64 increases = 0;  // MAJOR: recorded increases of earlier years
  QString kind;          // TIP

  // Due at the calculation date.
  qint64 current = 0;       // CUR1
  qint64 netArrears = 0;    // RAM1: arrears less the deposit (below 0, a credit)
  qint64 increasesDue = 0;  // MAJOR1
  qint64 reductionDue = 0;  // RED1
  qint64 exemptionDue = 0;  // SCUT1
  qint64 due = 0;           // DEPLATA
  qint64 paid = 0;          // ACHITAT
};

// A tax or fine of the household (an obligation row, Datorii) with what is due on it.
struct Claim {
  qint64 id = 0;              // IDDAT
  QString group;              // GRUPA
  QString name;               // DENUM
  QString document;           // DOCJUS
  qint64 number = 0;          // NR
  QString kind;               // TIP
  qint64 current = 0;         // SUMA
  QDate since;                // DINDATA
  qint64 initialCurrent = 0;  // SUMA2
  qint64 initialArrears = 0;  // RESTINI
  qint64 arrears = 0;         // REST
  qint64 reduction = 0;       // REDUC

  qint64 currentDue = 0;  // CUR1
  qint64 arrearsDue = 0;  // REST1
  qint64 due = 0;         // DEPLATA
  qint64 paid = 0;        // ACHITAT
};

// A debit raised during the year (Debit) with what is due on it.
struct Debit {
  qint64 id = 0;        // IDDEB
  QString group;        // GRUPA
  QString document;     // DOCJUS
  qint64 number = 0;    // NR
  QString category;     // CATEG: "Cumparare", "Vanzare", "Reducere", "Majorare"
  QString name;         // DENUM
  QDate since;          // DINDATA
  QDate increasesFrom;  // PENDATA
  qint64 initial = 0;   // SUMAINI
  qint64 unpaid = 0;    // SUMAC

  qint64 increasesDue = 0;  // MAJOR
  qint64 due = 0;           // DEPLATA
  qint64 paid = 0;          // ACHITAT
};

// The reduction that applies to a yearly tax at the calculation date.
qint64 reductionThatApplies(const YearlyTax& tax, const Terms& terms);

// A balance of a yearly tax (SoldCalc), as a payment or the deposit leaves it.
struct YearlyBalance {
  qint64 id = 0;  // IDRES
  qint64 yearly = 0, unpaid = 0, reduction = 0, arrears = 0, deposit = 0, increases = 0;
  bool operator==(const YearlyBalance&) const = default;
};

// A late-payment increase at the calculation date: on what, from which due day.
struct Increase {
  qint64 base = 0;    // the unpaid amount it runs on
  QDate from;         // its due day, which is no delay
  qint64 amount = 0;  // whole lei
};

// Every part of what a yearly tax owes at the calculation date. Before anything is paid the
// deposit settles what it can, with no document line: the arrears and recorded increases, then the
// year's tax unless it is exempt (granting the reduction when it covers all of it); the increases
// run on what is left.
// The due computation shows these parts and the allocation splits a payment over the same ones, so
// that paying what is shown settles the line.
struct YearlyDue {
  YearlyBalance balance;     // once the deposit has settled what it can
  qint64 keptIncreases = 0;  // recorded increases of a taxpayer without increases: not due, kept
  qint64 reduction = 0;      // granted when the year's tax is paid whole by 31 March
  bool exempt = false;       // the year's tax is not owed (SCUTIRE)
  Instalments instalments;   // the unpaid parts of the year's tax left
  Increase onArrears;        // on the arrears, from 1 January
  Increase onFirst;          // on the first instalment, from 31 March
  Increase onSecond;         // on the second instalment, from 30 September

  qint64 increases() const { return onArrears.amount + onFirst.amount + onSecond.amount; }
};

// What the yearly tax owes at the date, with `reduction` the reduction that applies (RED1).
YearlyDue yearlyDue(const YearlyTax& tax, qint64 reduction, const Terms& terms);

// Fill in what is due on the row at the calculation date; what was paid starts at 0.
void computeDue(YearlyTax& tax, const Terms& terms);
void computeDue(Claim& claim);
void computeDue(Debit& debit, const Terms& terms);

// The three grids of the payment window, each with its rule for an amount typed.
enum class Grid { YearlyTaxes, Claims, Debits };

// The amount that stands once a typed one is posted on a line with `due` to pay: on a yearly tax
// or a debit a negative amount below what is due becomes what is due (more than due is accepted:
// on a yearly tax the rest goes into the deposit); on a tax or fine an amount larger than what is
// due, either sign, becomes what is due.
qint64 acceptedPayment(Grid grid, qint64 typed, qint64 due);
// Whether a debit takes a payment: one without a tax name cannot be booked to any.
bool takesPayment(const Debit& debit);
// A double click pays the line whole, or takes back what it pays.
qint64 toggledPayment(qint64 paid, qint64 due);

}  // namespace ardeva::collection
