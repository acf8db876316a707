#pragma once

#include "core/database_setup.h"
#include "core/settings_file.h"
#include "store/database.h"

#include <QTemporaryDir>

namespace ardeva::test {

// A data directory of the test's own, with every table of the program made and the settings file
// beside them: what most tests stand on.
struct DataDirectory {
  DataDirectory() { createMissingTables(db, settings); }

  QTemporaryDir dir;
  store::Database db{dir.path()};
  SettingsFile settings{dir.path()};
};

}  // namespace ardeva::test
