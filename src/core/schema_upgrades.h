#pragma once

namespace ardeva {

class StartupObserver;
namespace store {
class Database;
}

// Brings the tables of a data directory that earlier versions wrote to the layouts of schema.cpp,
// in place and keeping every row (at start-up in local mode, once the missing tables exist):
// - every number column narrower than its layout is widened to it, its values kept;
// - when Pag2 lacks NR1, the steps of the versions before run in their order; the last adds NR1,
//   so that they run once.
// A table's part of a step is one change of its file, made whole or not at all, and is made only
// while the table still needs it: a chain stopped by an error goes on from there at the next start.
// Throws ardeva::Error that names the table and why; what was done before stays done.
void upgradeSchema(store::Database& db, StartupObserver& observer);

}  // namespace ardeva
