// The fixture builder makes what the programs read: INI keys through the drive map, folders
// found without regard to case, and tables that open with their declaration and hold the records.
#include "tools/fixture/installation_builder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "conversion/tables/pwuserid_table.h"
#include "runtime/data/errors.h"
#include "runtime/data/table_instance.h"
#include "runtime/sys/ini_file.h"
#include "runtime/sys/windows_path.h"
#include "tests/support/file_contents.h"
#include "tools/demo_installation.h"

namespace {

#define SAMPLE_FIELDS(F, G, X) \
  F(CODE, rt::String<5>)       \
  F(AMOUNT, rt::Long)
RT_RECORD(SampleRecord, SAMPLE_FIELDS)
inline constexpr rt::KeyDecl SAM_K_CODE{"SAM:K_CODE", "CODE", rt::keyUnique};
inline constexpr rt::TableDecl SampleDecl{
    .label = "Sample", .prefix = "SAM", .file = "SAMPLE.BTV", .layout = &SampleRecordLayout, .keys = {&SAM_K_CODE}};

// Returns a path where nothing exists yet: whatever an earlier run left there is deleted, and the
// folder itself is not created here. The names are fixed, so two tests sharing one would delete
// each other's files.
std::filesystem::path scratch(const char* name) {
  auto folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder);
  return folder;
}

TEST(InstallationBuilder, TableHoldsTheRecordsInKeyOrder) {
  fixture::InstallationBuilder install{scratch("fixture_table")};
  // The rows go in as B, a, C, so neither the order of adding nor plain byte order (B, C, a) gives
  // the expected "aBC"; reading by a key that ignores case does.
  std::array<SampleRecord, 3> rows;
  rows[0].CODE = "B";
  rows[0].AMOUNT = 2;
  rows[1].CODE = "a";
  rows[1].AMOUNT = 1;
  rows[2].CODE = "C";
  rows[2].AMOUNT = 3;
  install.drive('O', ".")
      .folder("Data\\C1")
      .table(SampleDecl, "O:\\DATA\\C1\\SAMPLE.BTV", std::span<const SampleRecord>(rows));

  SampleRecord record;
  rt::TableDecl placed = SampleDecl;
  // A third spelling, after Data\C1 for the folder and DATA\C1 for the table, must still lead to
  // the same file.
  const std::string file = install.path("data\\c1\\sample.btv").string();
  placed.file = file;
  rt::Table table(placed, record);
  table.open();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  // The walk starts before the first record and stops at the first error, normally the end of the
  // table. An earlier error would leave `order` short, so the comparison catches that too.
  table.set(SAM_K_CODE);
  std::string order;
  for (table.next(); rt::errorCode() == 0; table.next()) order += record.CODE.str();
  EXPECT_EQ(order, "aBC");
  table.close();
}

TEST(InstallationBuilder, DemoPointsItsSettingsAtItsOwnFolder) {
  const auto folder = scratch("fixture_demo");
  fixture::makeDemoInstallation(folder);
  const std::string settings = (folder / "TarvinUtil.INI").string();
  const std::string workingDir = rt::getIni("SETUP", "KEL:WorkingDirBTV", "", settings);
  EXPECT_EQ(workingDir, "O:\\KELVO\\_System\\");
  // Compares the directories themselves, so a difference in spelling or letter case does not
  // matter.
  EXPECT_TRUE(std::filesystem::equivalent(rt::resolveExisting(workingDir).path, folder / "KELVO" / "_System"));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "DATA" / "DEMO2"));
}

TEST(InstallationBuilder, DemoUsersAreEncryptedAndReadWithTheirOwnerPassword) {
  const auto folder = scratch("fixture_demo_users");
  fixture::makeDemoInstallation(folder);
  const std::filesystem::path file = folder / "DATA" / "DEMO1" / "PWUserID.BTV";
  const std::string bytes = fixture::fileBytes(file);
  // The SQLite header text would give away a plain database file; the other words must not be
  // readable in it either.
  for (const char* text : {"SQLite format 3", "ADMIN", "harbour-admin", "Administrator", "tolvernia"}) {
    EXPECT_EQ(bytes.find(text), std::string::npos) << text;
  }

  rt::TableDecl placed = PWUserIDDecl;
  const std::string name = file.string();
  placed.file = name;
  PWUserIDRecord user;
  rt::Table users(placed, user);
  users.open();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  // The key value goes into the record buffer before the get. The stored ID is in capitals, so
  // this lookup also relies on the key ignoring case.
  user.ID = "clerk";
  users.get(PWU_K_I);
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  EXPECT_EQ(user.NAME.str(), "Order Clerk");
  EXPECT_EQ(user.PW.str(), "harbour-clerk");
}

}  // namespace
