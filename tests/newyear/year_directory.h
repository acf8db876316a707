#pragma once

#include "admin/administrator_settings.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "core/working_year.h"
#include "store/database.h"

#include <QDir>
#include <QTemporaryDir>

namespace ardeva::test {

// A data directory of a working year with every table made and the rates stored, as "Data" in a
// folder of the test's own, so that what is written beside it can be seen.
struct YearDirectory {
  explicit YearDirectory(int year) : path(root.filePath("Data")) {
    QDir().mkpath(path);
    store::Database db(path);
    SettingsFile settings(path);
    createMissingTables(db, settings);
    admin::AdministratorSettings().save(db, settings);
    WorkingYear(year).storeIn(settings);
  }
  QTemporaryDir root;
  QString path;
};

}  // namespace ardeva::test
