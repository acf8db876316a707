#pragma once

namespace ardeva {

class Messages;
class StartupObserver;
namespace store {
class Database;
}

// Brings the tables of a data directory that earlier versions wrote to the layouts of schema.cpp,
// in place and keeping every row (at start-up in local mode, once the missing tables exist):
// - every number column narrower than its layout is widened to it, its values kept;
// - the steps of the versions before run in their order, each on the tables whose own layout
//   still lacks what it brings (a table made anew at this start has it all), so that each runs once.
// A table's part of a step is one change of its file, made whole or not at all, and is made only
// while the table still needs it: a chain stopped by an error goes on from there at the next start.
// Penalties and interest that cannot be summed into an increase (the sum does not fit, or an amount
// is text that is no number) leave that row's increase blank: one warning names each such row and
// where its table's file is kept as it was (keepCopyOfTable), and the upgrade goes on.
// Throws ardeva::Error that names the table and why; what was done before stays done.
void upgradeSchema(store::Database& db, StartupObserver& observer, Messages& messages);

}  // namespace ardeva
