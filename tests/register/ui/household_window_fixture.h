/*
 * Gives each test a household window over a seeded register. SetUp loads the settings, writes the
 * village file and adds the households, and only then hands the villages to the window. Tests find
 * widgets by object name through control(), read the list through names(), and queue answers in
 * messages.
 */
#pragma once

// The household window on a real data directory with four households, driven by its named controls.

#include "admin/administrator_settings.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "register/households.h"
#include "register/ui/household_window.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/helpers.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>

namespace ardeva::test {

class HouseholdWindowTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    values.load(db, settings);
    test::writeFile(QDir(dir.path()).filePath("Sate.lst"), "Deleni\r\nValea\r\n");
    const households::Household rows[] = {{0, "Deleni", "12", "Popescu Ion", "1800101220011", "Str. Mare 1"},
                                          {0, "Deleni", "3", "Ionescu Ana", "", "Str. Mica"},
                                          {0, "Deleni", "120", "Popa Vasile"},
                                          {0, "Valea", "12", QString::fromUtf8("Ștefănescu Maria")}};
    // Roll 12 stands in both villages, and 120 begins with it, so a filter that ignored the
    // village or matched by prefix would list too much.
    for (const auto& h : rows) households::add(db, settings, h, "A", "IV");
    window.setVillages({"Deleni", "Valea"});
  }
  template <typename T>
  T* control(const char* name) {
    return test::child<T>(window, name);
  }
  QStringList names() {
    QStringList n;
    auto* grid = control<QTableWidget>("DBGrid1");
    for (int r = 0; r < grid->rowCount(); ++r) n << grid->item(r, 0)->text();
    return n;
  }

  admin::AdministratorSettings values;
  test::ScriptedMessages messages;
  // Declared last, since it takes values and messages: members are built in declaration order and
  // destroyed in reverse.
  TGospodarii window{db, settings, values, messages};
};

}  // namespace ardeva::test
