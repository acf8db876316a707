#pragma once

#include <QString>

// A sample commune for newcomers and benchmarks: localities with zones and ranks, the rates a
// commune of villages would set (dearest in zone A and in rank 0), and households of both kinds
// with assets on every page. The same seed gives the same commune.
namespace ardeva::sample_commune {

// Fills an empty data directory (its tables are created); throws ardeva::Error.
void generate(const QString& dataDirectory, int households, unsigned seed = 2009);

}  // namespace ardeva::sample_commune
