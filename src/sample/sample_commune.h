#pragma once

#include "core/working_year.h"

#include <QString>
#include <vector>

namespace ardeva {
class Messages;
}

// A sample commune for newcomers and benchmarks: localities with zones and ranks, the rates a
// commune of villages would set (dearest in zone A and in rank 0), and households of both kinds
// with assets on every page. The same seed and year give the same commune.
namespace ardeva::sample_commune {

// Fills an empty data directory (its tables are created) with a commune of the working year, which
// its settings then hold; throws ardeva::Error.
void generate(const QString& dataDirectory, int households, WorkingYear year = WorkingYear(),
              unsigned seed = 2009);

// A user of the commune, with the password made for him.
struct User {
  QString name;
  QString password;
};

// Makes a generated commune ready for the cash desk: every household assessed as "Adaugare la plata"
// does, the classification codes of every claim its obligations use, and a user file with the
// administrator ADMIN and the cashier CASIER1, his receipt series and first number set as the
// administrator's window sets them. Their passwords are new random ones at every call. A household
// that cannot be assessed is told through `messages` and is an error (ardeva::Error).
std::vector<User> prepareCashDesk(const QString& dataDirectory, Messages& messages);

}  // namespace ardeva::sample_commune
