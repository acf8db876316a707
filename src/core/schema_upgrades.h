#pragma once

namespace ardeva {

class StartupObserver;
namespace store {
class Database;
}

// Brings the tables of a data directory that earlier versions wrote to the layouts of schema.cpp,
// in place and keeping every row (at start-up in local mode, once the missing tables exist): every
// number column narrower than its layout is widened to it, its values kept. Each table is changed
// in one change of its file, made whole or not at all.
// Throws ardeva::Error that names the table and why; what was done before stays done.
void upgradeSchema(store::Database& db, StartupObserver& observer);

}  // namespace ardeva
