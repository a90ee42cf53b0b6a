// The Zip Codes table converted where the Zip Codes check finds it: in the folder Central names,
// else in the suite INI's working directory; every record numbered afresh, the sets' defaults,
// and a Central that cannot be opened leaving the table as it is while the run goes on.
#include "conversion/converters/zip_code_conversions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "conversion/converters/conversion_registry.h"
#include "conversion/tables/cmeit_table.h"
#include "conversion/tables/pbzip_table.h"
#include "shell/folder_name.h"
#include "tests/conversion/check_run.h"
#include "tests/conversion/converters/rule_conversions_support.h"
#include "tools/fixture/generated_records.h"

namespace conv {
namespace {

namespace fs = std::filesystem;

// Sets up a small installation whose plan holds just PBzip and CMeit, so a run touches the Zip
// Codes table and one other table that shows whether the run goes on. The helpers write the inputs
// (Central, INI with company list, old table) before run(), and converted() reads the result back.
struct ZipCodesTest : convtest::CheckRun {
  ZipCodesTest() {
    installation.build().folder("cdrive").drive('C', "cdrive").folder("C:\\ZIPS").folder("C:\\DATA");
    registerConversions();
    std::vector<CheckedTable> tables;
    // The wanted tables are copied into a vector of their own, so the list handed to plan() is not
    // the one being walked here.
    for (CheckedTable& table : conversionPlan().tables) {
      if (table.label == "PBzip" || table.label == "CMeit") tables.push_back(table);
    }
    plan(tables);
  }
  // Central record 2 naming the Zip Codes folder.
  void zipPath(std::string_view folder) {
    // The vector counts from zero, so Central record 2 is records[1]. It is unpacked into its
    // overlay, changed in one field and packed back, which keeps the generated values of its other
    // fields.
    std::vector<CentralRecord> records = fixture::centralRecords("Demo Company");
    C02Record settings;
    centralToOverlay(records[1], settings);
    settings.ZIP_PATH = folder;
    overlayToCentral(settings, records[1]);
    installation.build().table(CentralDecl, "DATA\\C1\\Central.BTV", std::span<const CentralRecord>(records));
  }
  // The suite INI's working directory, with the company list there.
  void workingDir(std::string_view folder) {
    // The company list must lie where the INI points. withBackslash lets a case leave out the last
    // backslash: "C:\DATA" and "C:\DATA\" both put the list at C:\DATA\LOCATION.BTV.
    installation.build()
        .ini("Tarvin.INI", "SETUP", "KEL:WorkingDir", folder)
        .table(LocationDecl, shell::withBackslash(std::string(folder)) + "LOCATION.BTV",
               std::span<const LocationRecord>(&convtest::kCheckedCompany, 1));
  }
  // An old file of `decl` holding `count` generated records.
  void oldFile(const rt::TableDecl& decl, std::string_view file, int count) {
    // The records are laid end to end in one buffer. A count of 0 leaves it empty and gives a
    // table without records.
    std::vector<std::byte> bytes;
    for (int r = 0; r < count; ++r) {
      std::vector<std::byte> record = fixture::generatedRecord(*decl.layout, r);
      bytes.insert(bytes.end(), record.begin(), record.end());
    }
    installation.build().table(decl, file, std::span<const std::byte>(bytes), std::span<const std::string>());
  }
  std::vector<PBzipRecord> converted(std::string_view file) {
    return fixture::stored<PBzipRecord>(convtest::at(PBzipDecl, installation.build().path(file)), ZIP_K__);
  }
};

// A folder named in Central wins over the working directory, which counts when Central's is blank.
// Both are tried with and without a trailing backslash and must lead to the same file.
TEST_F(ZipCodesTest, TheFileIsConvertedInTheFolderCentralOrTheWorkingDirectoryNames) {
  struct Case {
    std::string zipPath, workingDir, file;
  } cases[] = {
      {"C:\\ZIPS", "O:\\KELVO\\_System\\", "C:\\ZIPS\\PBZIP.BTV"},
      {"C:\\ZIPS\\", "O:\\KELVO\\_System\\", "C:\\ZIPS\\PBZIP.BTV"},
      {"", "C:\\DATA\\", "C:\\DATA\\PBZIP.BTV"},
      {"", "C:\\DATA", "C:\\DATA\\PBZIP.BTV"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zipPath + " | " + c.workingDir);
    // The cases expect the same log lines, so a log left by the case before could satisfy the
    // checks of this one.
    for (const auto& log : convtest::logsIn(folder())) fs::remove(log);
    zipPath(c.zipPath);
    workingDir(c.workingDir);
    oldFile(PBzip_3Decl, c.file, 2);
    run();
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(logHas("PBzip will be converted from set 3."));
    EXPECT_TRUE(logHas("Converted PBzip: 2 records from set 3."));
    std::vector<PBzipRecord> zips = converted(c.file);
    ASSERT_EQ(zips.size(), 2u);
    EXPECT_EQ(zips[1].SYSID, 2);
    fs::path zipFolder = installation.build().path(c.file).parent_path();
    EXPECT_FALSE(fs::exists(zipFolder / "CONV0001.BTV"));
    // The next case may write to the same path, and must not start from this converted table.
    fs::remove(installation.build().path(c.file));
  }
}

// Without a working directory in the INI the file lies in the current folder, the company's.
TEST_F(ZipCodesTest, AnEmptyWorkingDirectoryNamesTheCompanyFolder) {
  zipPath("");
  oldFile(PBzip_3Decl, "DATA\\C1\\PBZIP.BTV", 1);
  // The company list is found first; then the working directory is emptied.
  conversionPlan().checkAllFiles = [this] {
    // The INI changes inside the hook, which then hands over to the ordinary check and returns its
    // result, so the check itself runs as usual but reads the emptied value.
    installation.build().ini("Tarvin.INI", "SETUP", "KEL:WorkingDir", "");
    return checks::CheckAllFiles();
  };
  run();
  EXPECT_TRUE(logHas("PBzip will be converted from set 3."));
  EXPECT_TRUE(logHas("Converted PBzip: 1 records from set 3."));
  EXPECT_EQ(converted("DATA\\C1\\PBZIP.BTV").size(), 1u);
  EXPECT_FALSE(fs::exists(folder() / "CONV0001.BTV"));
}

// Runs the three old layouts and then an empty file. An empty PBzip still logs "0 records from set
// 3", unlike CMeit in the test below, which logs that an empty table was converted.
TEST_F(ZipCodesTest, EverySetIsNumberedInItsOrderWithItsDefaults) {
  // This is the company folder, the same place as DATA\C1 under the installation.
  zipPath("O:\\DATA\\C1");
  struct Case {
    const rt::TableDecl* old;
    int set;
    int count;
  } cases[] = {{&PBzip_3Decl, 3, 3}, {&PBzip_2Decl, 2, 3}, {&PBzip_1Decl, 1, 3}, {&PBzip_3Decl, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("set " + std::to_string(c.set) + ", records: " + std::to_string(c.count));
    for (const auto& log : convtest::logsIn(folder())) fs::remove(log);
    oldFile(*c.old, "DATA\\C1\\PBZIP.BTV", c.count);
    run();
    EXPECT_TRUE(
        logHas("Converted PBzip: " + std::to_string(c.count) + " records from set " + std::to_string(c.set) + "."));
    std::vector<PBzipRecord> zips = converted("DATA\\C1\\PBZIP.BTV");
    ASSERT_EQ(zips.size(), static_cast<std::size_t>(c.count));
    for (int r = 0; r < c.count; ++r) {
      const PBzipRecord& zip = zips[static_cast<std::size_t>(r)];
      // Generated again from the same layout and record number as in oldFile, so the expected
      // values come from the old record and not from the converted one.
      std::vector<std::byte> old = fixture::generatedRecord(*c.old->layout, r);
      auto oldText = [&](std::string_view name) { return convtest::shown(*c.old->layout->find(name), old.data()); };
      EXPECT_EQ(zip.SYSID, r + 1);
      EXPECT_EQ(zip.CITY.str(), oldText("CITY"));
      EXPECT_EQ(zip.ZONE.str(), oldText("ZONE"));
      // The set is tested before oldText is called, because oldText dereferences the field it
      // finds. A field is thus looked up only in a set that is expected to supply it.
      EXPECT_EQ(zip.COUNTY.str(), c.set == 3 ? oldText("COUNTY") : "");
      EXPECT_EQ(zip.PH_A.str(), c.set == 1 ? "" : oldText("PH_A"));
      EXPECT_EQ(zip.TAXAREA.str(), c.set == 1 ? "" : oldText("TAXAREA"));
      // ACTIVE is carried over from set 3, becomes 1 for records of set 2 and stays 0 for those of
      // set 1.
      EXPECT_EQ(std::to_string(static_cast<int>(zip.ACTIVE)), c.set == 3 ? oldText("ACTIVE") : c.set == 2 ? "1" : "0");
    }
  }
}

// Central goes missing after its upgrade: the Zip Codes table stays as it is, and the next table
// converts.
TEST_F(ZipCodesTest, ACentralThatCannotBeOpenedSkipsTheTableAndTheRunGoesOn) {
  zipPath("O:\\DATA\\C1");
  oldFile(PBzip_3Decl, "DATA\\C1\\PBZIP.BTV", 2);
  oldFile(CMeit_1Decl, "DATA\\C1\\CMEIT.BTV", 0);
  std::string before = fixture::fileBytes(folder() / "PBZIP.BTV");
  conversionPlan().checkAllFiles = [] {
    // The statuses are given by hand in place of a check: PBzip counts as old set 3 and CMeit as
    // old, so both are due for conversion.
    ConversionStatus("PBzip") = "OLD_3";
    ConversionStatus("CMeit") = "OLD";
    return std::uint8_t{0};
  };
  conversionPlan().convertCentral = [this] {
    // Central is still there while the statuses are set and is gone by the time PBzip needs it for
    // the folder name.
    fs::remove(folder() / "Central.BTV");
    return std::uint8_t{0};
  };
  run();
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(logHas("Unable to open Central for PBzip file.  Error: 2  File Not Found."))
      << ::testing::PrintToString(log());
  // The skipped table loses its status and is counted once as missing, yet the exit status stays 0
  // because the run itself did not fail.
  EXPECT_EQ(status("PBzip"), "");
  EXPECT_EQ(conv::Run.missingFiles, 1);
  EXPECT_EQ(fixture::fileBytes(folder() / "PBZIP.BTV"), before);
  EXPECT_TRUE(logHas("Converted empty CMeit from set 1."));
  EXPECT_EQ(ExitStatus, 0);
}

}  // namespace
}  // namespace conv
