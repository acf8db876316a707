#pragma once

#include "core/working_year.h"
#include "newyear/opening_arrears.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QTemporaryDir;

namespace ardeva {
class Progress;
}

// The start of a new working year from last year's data directory: its settings, localities,
// classification codes, users, households and asset pages, last year's sales and purchases applied
// to the pages, and what each household still owed on 31 December as its opening arrears.
// Last year's directory is only read. Everything is first worked out on a copy of its files (the
// dry run), and the data directory changes only when the administrator confirms, in one swap.
namespace ardeva::newyear {

// What the administrator chose to take over.
struct Choices {
  bool salesAndPurchases = true;  // "Preia Matricola actualizata de anul trecut"
  bool yearlyArrears = true;      // "Preia lista de ramasite calculata la 1.ian.a.c."
  bool fees = true;               // "Preia taxele restante din anul trecut"

  // The fees come with the yearly taxes' arrears, which are carried over whenever either is chosen.
  Carried carried() const { return {yearlyArrears || fees, fees}; }
};

// One tax group: what last year closed with on 31 December, and what the new year opens with.
struct TaxTotal {
  QString group;
  qint64 closing = 0;
  qint64 opening = 0;
};

// A household and its opening arrears.
struct HouseholdOpening {
  qint64 id = 0;
  QString village, roll, name;
  qint64 closing = 0;  // what it owed on 31 December
  Opening opening;
};

// The dry run: everything the initialization would write, worked out on a copy of last year's files.
class Plan {
 public:
  Plan();
  ~Plan();
  Plan(Plan&&) noexcept;
  Plan& operator=(Plan&&) noexcept;

  WorkingYear lastYear;
  Choices choices;
  std::vector<HouseholdOpening> households;
  std::vector<TaxTotal> totals;
  int salesAndPurchasesApplied = 0;
  QStringList pages;    // the asset pages taken over, with their rows ("Pag1: 200 randuri")
  QStringList summary;  // missing files, debits left out: what the administrator is told

  // Whether every tax's opening arrears equal its closing situation, to the leu.
  bool agrees() const;
  WorkingYear newYear() const { return WorkingYear(lastYear.number() + 1); }

  // The files taken over, as named in the data directory, and where they are worked out.
  QStringList files;
  std::unique_ptr<QTemporaryDir> work;
};

// Works out the initialization of `dataDirectory` from `lastYearDirectory`, writing nothing to
// either. Throws ardeva::Error when the data directory already holds households.
Plan prepare(const QString& lastYearDirectory, const QString& dataDirectory, const Choices& choices,
             Progress& progress);

// Carries out the plan: the data directory is saved into a backup archive of its own first (its
// path is returned), then takes the worked-out files in one swap, which a failure undoes. `letGo`
// runs before the swap (the program closes its tables). Throws ardeva::Error, the data directory
// then being as the backup holds it.
QString initialize(const Plan& plan, const QString& dataDirectory, Progress& progress,
                   const std::function<void()>& letGo = {});

// The per-tax totals as a spreadsheet beside the data directory (in its parent folder); returns
// its path.
QString saveTotals(const Plan& plan, const QString& dataDirectory);

// Last year's data directory: the "Data" folder of the program directory that the previous
// edition's registry key names; empty when there is none.
QString lastYearDataDirectory();
// Last year's data directory when the new year is offered at login: to the administrator, on a
// data directory without households, when last year's data are found; empty otherwise.
QString offeredAtLogin(bool databaseEmpty, int rank);
// The working year of last year's data directory, read from its settings.
WorkingYear yearOf(const QString& lastYearDirectory);

// The message of a data directory that already holds households.
QString notEmptyMessage(const QString& dataDirectory);

}  // namespace ardeva::newyear
