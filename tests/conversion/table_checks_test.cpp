// The table checks of a conversion run: each table file classified by the record layout it opens
// with, missing files flagged, skipped or created, as the log and the statuses show them.
#include <gtest/gtest.h>

#include "conversion/tables/bkrec_table.h"
#include "conversion/tables/bkvcg_table.h"
#include "conversion/tables/keoop_table.h"
#include "conversion/tables/kerft_sets.h"
#include "conversion/tables/kessv_table.h"
#include "conversion/tables/pbggl_table.h"
#include "conversion/tables/pbgid_table.h"
#include "conversion/tables/pboom_table.h"
#include "conversion/tables/pbstr_table.h"
#include "conversion/tables/pwuserid_table.h"
#include "staff/tables/kestt_table.h"
#include "tests/conversion/check_run.h"

namespace conv {
namespace {

using convtest::CheckRun;

constexpr rt::TableDecl KEsttTarget = asTarget(KEsttDecl, "KESTT.BTV");

const CheckedTable PBgidEntry{"PBgid", "GID", &PBgidDecl, {&PBgid_1Decl}};
const CheckedTable PBoomEntry{"PBoom",
                              "OOM",
                              &PBoomDecl,
                              {&PBoom_1Decl, &PBoom_2Decl, &PBoom_3Decl, &PBoom_4Decl, &PBoom_5Decl, &PBoom_6Decl,
                               &PBoom_7Decl, &PBoom_8Decl, &PBoom_9Decl}};
// PBstr whose set 2 has the current layout, so that a current file opens as set 2 too.
constexpr rt::TableDecl PBstrCurrentAsSet2 =
    oldSet(PBstrDecl, "PBstr_2", "PBS_2", PBstrRecordLayout, PBstrDecl.options, PBstrDecl.keys);
const CheckedTable PBstrEntry{"PBstr", "PBS", &PBstrDecl, {&PBstr_1Decl, &PBstrCurrentAsSet2}};
const CheckedTable KEssvEntry{"KEssv", "SSV", &KEssvDecl, {&KEssv_1Decl}};
const CheckedTable PBgglEntry{"PBggl", "GGL", &PBgglDecl, {&PBggl_1Decl}};
const CheckedTable KEsttEntry{"KEstt", "STT", &KEsttTarget, {}};
const CheckedTable PWUserIDEntry{"PWUserID", "PWU", &PWUserIDTarget, {&PWUserID_1Decl}};
const CheckedTable KEoopEntry{"KEoop", "OOP", &KEoopDecl, {&KEoop_1Decl}};
const CheckedTable KErftEntry{"KErft", "RFT", &KErftTarget, {&KErft_1Decl}};

const CheckedTable BKrecEntry{
    "BKrec",
    "BKR",
    &BKrecDecl,
    {&BKrec_1Decl, &BKrec_2Decl, &BKrec_3Decl, &BKrec_4Decl, &BKrec_5Decl, &BKrec_6Decl, &BKrec_7Decl}};
const CheckedTable BKvcgEntry{"BKvcg", "BKV", &BKvcgDecl, {&BKvcg_1Decl}};

using ChecksTest = CheckRun;

TEST_F(ChecksTest, EachTableIsClassifiedByTheLayoutItsFileOpensWith) {
  plan({PBstrEntry, PBgidEntry, PBoomEntry, KEoopEntry, KErftEntry, PBgglEntry, PWUserIDEntry});
  table(PBstrDecl, "PBSTR.BTV");    // set 2 has the current layout: the companion rule calls it old
  table(PBgglDecl, "PBGGL.BTV");    // current, and set 1 does not open it: new
  table(PBgid_1Decl, "PBGID.BTV");  // old set 1
  table(PBoom_5Decl, "PBOOM.BTV");  // old set 5
  table(KErft_1Decl, "KERFT.TPS");  // old set 1, kept as a TopSpeed file
  // KEoop and PWUserID are missing: KEoop is created, PWUserID flagged.
  run();
  struct Case {
    std::string label, status;
  } cases[] = {{"PBstr", "OLD_2"}, {"PBgid", "OLD"}, {"PBoom", "OLD_5"}, {"KEoop", "CREATE"},
               {"KErft", "OLD"},   {"PBggl", "NEW"}, {"PWUserID", ""}};
  for (const Case& c : cases) EXPECT_EQ(status(c.label), c.status) << c.label;
  EXPECT_EQ(checkLines(),
            (std::vector<std::string>{"PBgid will be converted from set 1.", "PBoom will be converted from set 5.",
                                      "Created missing KEoop file.", "KErft will be converted from set 1.",
                                      "Unable to find PWUserID file.  File not converted."}));
  EXPECT_TRUE(debugHas("STR-OLD_2!"));
  EXPECT_TRUE(debugHas("GGL1-Not OLD Error: 46 Key Files Must Be Rebuilt - PBGGL.BTV"));
  EXPECT_EQ(conv::Run.missingFiles, 1);
  EXPECT_TRUE(std::filesystem::exists(folder() / "KEOOP.BTV"));
  // Created for the payment pass, KEoop is marked as owing it until the pass is done.
  EXPECT_TRUE(std::filesystem::exists(folder() / "KEOOP.MRK"));
  EXPECT_TRUE(debugHas("SM: Missing Files Converting: C1"));
  // A missing file alone is no failure for a silent caller.
  EXPECT_FALSE(debugHas("SM: Unclassified Files: C1"));
  EXPECT_EQ(ExitStatus, 0);
}

TEST_F(ChecksTest, AFileOfTheCurrentRecordWrittenWithoutItsPasswordIsOld) {
  plan({BKrecEntry, BKvcgEntry});
  table(BKrec_7Decl, "BKREC.BTV");  // the current record, stored plain
  table(BKvcgDecl, "BKVCG.BTV");    // the current record under its password
  run();
  EXPECT_EQ(status("BKrec"), "OLD_7");
  EXPECT_EQ(status("BKvcg"), "NEW");
  EXPECT_EQ(checkLines(), std::vector<std::string>{"BKrec will be converted from set 7."});
  EXPECT_EQ(conv::Run.missingFiles, 0);
}

TEST_F(ChecksTest, ACurrentFileIsNewAndAMissingSkippedTableRaisesNoFlag) {
  plan({PBgidEntry, KEsttEntry});
  table(PBgidDecl, "PBGID.BTV");
  run();
  EXPECT_EQ(status("PBgid"), "NEW");
  EXPECT_EQ(status("KEstt"), "");
  EXPECT_TRUE(checkLines().empty());
  EXPECT_EQ(conv::Run.missingFiles, 0);
}

TEST_F(ChecksTest, AFileNoLayoutOpensIsAnUnknownVersion) {
  plan({PBoomEntry});
  table(PBgidDecl, "PBOOM.BTV");  // another table's layout
  run();
  EXPECT_EQ(status("PBoom"), "");
  EXPECT_EQ(checkLines(), std::vector<std::string>{"Old PBoom is unknown version."});
  EXPECT_EQ(conv::Run.missingFiles, 1);
  // A file that is there but cannot be classified ends a silent run with exit status 1.
  EXPECT_TRUE(debugHas("SM: Unclassified Files: C1"));
  EXPECT_EQ(ExitStatus, 1);
}

TEST_F(ChecksTest, AnErrorOutsideTheLayoutMismatchIsLoggedWithItsCode) {
  plan({PBgidEntry, KEssvEntry});
  // Passwords the checks do not give: 5. KEssv's line comes through FormatFileError.
  table(withOwner(PBgidDecl, "secret", false), "PBGID.BTV");
  table(withOwner(KEssvDecl, "secret", false), "KESSV.BTV");
  run();
  EXPECT_EQ(checkLines(), (std::vector<std::string>{"Unable to open new PBgid file.  Error: 5 Access Denied.",
                                                    "Unable to open new KEssv file.  Error: 5 Access Denied"}));
  EXPECT_EQ(status("PBgid"), "");
  EXPECT_EQ(conv::Run.missingFiles, 1);
  EXPECT_EQ(ExitStatus, 1);
}

}  // namespace
}  // namespace conv
