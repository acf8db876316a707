// The workstation's paths are kept under the value names every installed workstation has.

#include "core/workstation_paths.h"
#include "core/edition.h"
#include "platform/registry.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

namespace ardeva {
namespace {

TEST(WorkstationPaths, AreKeptUnderTheNamesOfEarlierEditions) {
  // The sandbox comes before the first use of the registry. Values never written read as empty
  // paths, not as errors.
  test::RegistrySandbox sandbox;
  platform::Registry registry(edition::kRegistryKey);
  EXPECT_EQ(workstation_paths::serverDirectory(), "");
  EXPECT_EQ(workstation_paths::backupFolder(), "");

  workstation_paths::setServerDirectory("//server/ardeva/Data");
  workstation_paths::setBackupFolder("D:/Salvari");
  EXPECT_EQ(registry.read("SERVER"), "//server/ardeva/Data");
  EXPECT_EQ(registry.read("CALESALVARI"), "D:/Salvari");
  // Written past the functions, straight into the registry: the next read must see the new folder,
  // so no earlier value may be kept in memory.
  registry.write("CALESALVARI", "E:/Copii");
  EXPECT_EQ(workstation_paths::backupFolder(), "E:/Copii");
  EXPECT_EQ(workstation_paths::serverDirectory(), "//server/ardeva/Data");

  // Setting an empty path is how the server is given up; it then reads as it did at first.
  workstation_paths::setServerDirectory({});
  EXPECT_EQ(registry.read("SERVER"), "");
}

}  // namespace
}  // namespace ardeva
