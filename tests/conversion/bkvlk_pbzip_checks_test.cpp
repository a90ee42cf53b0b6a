// The two checks that do more than classify: a missing BKvlk restored from "NEWDATA.ZIP" by
// KEFTP.EXE (the tool set's keftp, started for real), and the Zip Codes file kept in a folder of
// its own, converted there only with the user's consent.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>

#include "conversion/conversion_log.h"
#include "conversion/tables/pbzip_table.h"
#include "runtime/data/lock_file.h"
#include "runtime/sys/file_services.h"
#include "tests/conversion/check_run.h"

namespace conv {
namespace {

using convtest::CheckRun;
using namespace rt::ui;

// BKvlk as these tests lay it out: a record with a name, so a restored file shows its data.
#define BKVLK_TEST_FIELDS(F, G, X) \
  F(SYSID, rt::Long)               \
  F(NAME, rt::String<20>)
RT_RECORD(BKvlkTestRecord, BKVLK_TEST_FIELDS)
inline constexpr rt::KeyDecl VLK_K__{"VLK:K__", "SYSID", rt::keyPrimary | rt::keyUnique};
inline constexpr rt::TableDecl BKvlkTestDecl{.label = "BKvlk",
                                             .prefix = "VLK",
                                             .file = "BKVLK.BTV",
                                             .nameVariable = targetName,
                                             .layout = &BKvlkTestRecordLayout,
                                             .keys = {&VLK_K__}};
// The braces list the older layouts a file may have. BKvlk has none here, while PBzip has three,
// and a file in the third one gets the status "OLD_3".
const CheckedTable BKvlkEntry{"BKvlk", "VLK", &BKvlkTestDecl, {}};
const CheckedTable PBzipEntry{"PBzip", "ZIP", &PBzipDecl, {&PBzip_1Decl, &PBzip_2Decl, &PBzip_3Decl}};

// One archive entry. With link set it is stored as a symbolic link, and bytes is then the path the
// link points to.
struct Member {
  std::string name;
  std::string bytes;
  bool link = false;
};

// A zip archive of the members, as a shipping installation would make it.
void makeArchive(const std::filesystem::path& file, const std::vector<Member>& members) {
  int error = 0;
  // ZIP_TRUNCATE discards an archive already at this path, so a loop can reuse one file name
  // without keeping the members of the pass before.
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  // A failed ASSERT returns from this function only, which is why it returns void; the calling
  // test carries on.
  ASSERT_NE(archive, nullptr);
  for (const Member& m : members) {
    // The final 0 leaves the buffer with the caller. libzip reads it only in zip_close, so the
    // members must stay alive and unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, m.bytes.data(), m.bytes.size(), 0);
    zip_int64_t index = zip_file_add(archive, m.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << m.name;
    if (m.link) {
      // The Unix mode belongs in the upper 16 bits of the attributes: S_IFLNK | 0777 is 0xA1FF,
      // stored as 0xA1FF0000.
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
  }
  // The archive is written to disk here, so a bad member or a full disk can first show at this
  // call.
  ASSERT_EQ(zip_close(archive), 0);
}

// Runs the whole conversion with BKvlk as its only planned table and records the programs it
// starts.
struct BKvlkTest : CheckRun {
  rt::ProgramCallRecorder programs{true};

  BKvlkTest() {
    // The INI entry leads the name KEFTP.EXE to the built program, and drive O: stands for the
    // installation folder, so archive() and "O:\KELVO\_System\NEWDATA.ZIP" are the same file.
    installation.build().ini("TarvinSystem.INI", "Programs", "KEFTP.EXE", KEFTP_PROGRAM).drive('O', ".");
    plan({BKvlkEntry});
  }
  // A BKvlk file holding one record, as its bytes.
  std::string shippedTable() {
    BKvlkTestRecord record;
    record.SYSID = 7;
    record.NAME = "Shipped";
    // The table is written as a real file first and its bytes read back, so the archive carries a
    // file that can be opened again after extraction.
    installation.build().table(BKvlkTestDecl, "SHIPPED.BTV", std::span<const BKvlkTestRecord>(&record, 1));
    return fixture::fileBytes(installation.folder() / "SHIPPED.BTV");
  }
  std::filesystem::path archive() const { return installation.folder() / "KELVO/_System/NEWDATA.ZIP"; }
};

TEST_F(BKvlkTest, AMissingFileIsReplacedFromTheArchive) {
  // The member differs from the requested "BKVLK.BTV" in case and has a folder in front. It must
  // still be found, and it lands directly in the data folder under its own lower-case name.
  makeArchive(archive(), {{"data/bkvlk.btv", shippedTable()}});
  run();
  std::vector<rt::ProgramCall> calls = programs.calls();
  // Guards the index below and shows that one call of the program was enough.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].commandLine,
            "KEFTP.EXE UnZip(\"O:\\KELVO\\_System\\NEWDATA.ZIP\",\"\",\"\",\"BKVLK.BTV\",\"SKIP\") ");
  EXPECT_EQ(checkLines(), std::vector<std::string>{"Replaced missing BKvlk from NEWDATA.ZIP"});
  EXPECT_EQ(status("BKvlk"), "NEW");
  std::vector<BKvlkTestRecord> records =
      fixture::stored<BKvlkTestRecord>(convtest::at(BKvlkTestDecl, folder() / "bkvlk.btv"), VLK_K__);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].NAME.clipped(), "Shipped");
}

TEST_F(BKvlkTest, WithoutTheArchiveOrTheMemberAnEmptyFileIsCreated) {
  struct Case {
    bool archive;
    std::string secondLine;
  } cases[] = {{false, "    (could not find file \"O:\\KELVO\\_System\\NEWDATA.ZIP\")"},
               {true, "    (run=4 error=0 file=BKVLK.BTV)"}};
  // The case without an archive has to come first, because the archive made for the second one is
  // not removed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondLine);
    // The pass before left a newly created BKVLK.BTV, and with it in place the file would no
    // longer be missing.
    std::filesystem::remove(folder() / "BKVLK.BTV");
    if (c.archive) makeArchive(archive(), {{"OTHER.BTV", "x"}});
    run();
    EXPECT_EQ(checkLines(), (std::vector<std::string>{"Unable to extract BKvlk using KEFTP", c.secondLine,
                                                      "Created missing BKvlk file.  However, it contains no data.",
                                                      "    Please replace with latest version."}));
    EXPECT_EQ(status("BKvlk"), "CREATE");
    // A file that was created empty does not count as missing.
    EXPECT_EQ(conv::Run.missingFiles, 0);
  }
}

TEST(Keftp, RefusesMembersThatWouldWriteElsewhereOrLink) {
  fixture::ScratchFolder scratch;
  std::filesystem::create_directories(scratch.path() / "in");
  const std::filesystem::path archive = scratch.path() / "NEWDATA.ZIP";
  // A parent step, an absolute path and a link, each ending in the requested file name, so a
  // refusal cannot come from the name not matching. A plain folder in front, as in
  // "data/bkvlk.btv", is accepted.
  for (const Member& m :
       std::vector<Member>{{"../BKVLK.BTV", "x"}, {"/x/BKVLK.BTV", "x"}, {"BKVLK.BTV", "/etc/passwd", true}}) {
    SCOPED_TRACE(m.name);
    makeArchive(archive, {m});
    // Starts the program in the subfolder "in", so that "../BKVLK.BTV" would land in the scratch
    // folder, where the last check looks. The single quotes keep the shell from taking the double
    // quotes out of the UnZip call.
    std::string command = "cd '" + (scratch.path() / "in").string() + "' && '" + KEFTP_PROGRAM + "' 'UnZip(\"" +
                          archive.string() + "\",\"\",\"\",\"BKVLK.BTV\",\"SKIP\")' 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    // The archive lies outside "in", so anything found there was written by the program, a link
    // included.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path() / "in"));
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "BKVLK.BTV"));
  }
}

// The Zip Codes check alone, as the run makes it: in the company folder, with its working directory.
void checkZipCodes() {
  // The current directory outlasts the check, so it is put back at the end for whatever runs next.
  std::string saved = rt::currentDirectory();
  rt::setCurrentDirectory("O:\\DATA\\C1");
  LOC.CODE = "C1";
  LOC.PATH = "O:\\DATA\\C1";
  // Starts from fresh counters, so that the tests read the missing and unclassified files of this
  // check alone.
  Run = ConversionRun{};
  Run.workingDir = "O:\\KELVO\\_System\\";
  CreateConversionLog();
  checks::CheckAllFiles();
  FinishConversionLog();
  rt::setCurrentDirectory(saved);
}

// Plans PBzip alone and places a file of the third older layout in ZIPS, outside the data folder.
// Each test then chooses the folder that Central names.
struct PBzipTest : CheckRun {
  PBzipTest() {
    plan({PBzipEntry});
    installation.build().folder("ZIPS");
    table(PBzip_3Decl, "ZIPS\\PBZIP.BTV");
  }
  // Central with record 2 naming the Zip Codes folder.
  void zipFolder(std::string_view folder) {
    std::vector<CentralRecord> records = fixture::centralRecords("Demo Company");
    // Records are numbered from 1, so index 1 is record 2. It is copied to its overlay, given the
    // new path and copied back, which keeps its other settings.
    C02Record settings;
    centralToOverlay(records[1], settings);
    settings.ZIP_PATH = folder;
    overlayToCentral(settings, records[1]);
    installation.build().table(CentralDecl, "DATA\\C1\\Central.BTV", std::span<const CentralRecord>(records));
  }
  void check(std::vector<int> answers) {
    Headless ui(shelltest::onPress(checkZipCodes));
    // Answers are queued before the press, since the message appears while the press is still
    // being handled. An empty list means that no question is expected.
    for (int answer : answers) ui.answerMessage(answer);
    ui.press("?Go");
    shown = ui.messages();
  }
};

TEST_F(PBzipTest, AFileInAnotherFolderIsConvertedOnlyWithConsent) {
  zipFolder("O:\\ZIPS");
  // No comes first and leaves the file as it was, so the Yes pass still finds the third layout and
  // reports "OLD_3".
  for (int answer : {Button::No, Button::Yes}) {
    check({answer});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Confirm Zip Codes Conversion");
    EXPECT_EQ(shown[0].text,
              "The Zip Codes file is in a different folder than your data.|It may also be used by other data "
              "folders.||(zip code file=O:\\ZIPS\\PBZIP.BTV|(data folder=O:\\DATA\\C1||Do you want to convert "
              "the Zip Codes file?");
    bool no = answer == Button::No;
    EXPECT_EQ(status("PBzip"), no ? "SKIP" : "OLD_3");
    EXPECT_EQ(checkLines(),
              std::vector<std::string>{no ? "PBzip skipped by user." : "PBzip will be converted from set 3."});
  }
}

TEST_F(PBzipTest, AFolderThatIsTheDataFolderAsksNothing) {
  table(PBzip_3Decl, "PBZIP.BTV");
  // The second spelling differs in case and has a trailing backslash; both must count as the data
  // folder.
  for (std::string_view folder : {"O:\\DATA\\C1", "o:\\data\\c1\\"}) {
    SCOPED_TRACE(folder);
    zipFolder(folder);
    check({});
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(status("PBzip"), "OLD_3");
    EXPECT_EQ(checkLines(), std::vector<std::string>{"PBzip will be converted from set 3."});
  }
}

// The Zip Codes folder, which other companies share, while another station's run holds it: PBzip
// is left to a later run, nothing in the folder touched, and the run is flagged for a silent caller.
TEST_F(PBzipTest, AFolderAnotherRunHoldsIsLeftAlone) {
  zipFolder("O:\\ZIPS");
  installation.build().file("ZIPS\\CONV0001.BTV", "another run's work file");
  // Holds the lock for the rest of the test, so it must stay in scope until check has run.
  rt::LockFile otherStation;
  ASSERT_EQ(otherStation.take((installation.folder() / "ZIPS/CONV0001.LCK").string()), 0);
  check({});
  // The lock is noticed before consent is asked: this folder differs from the data folder, yet no
  // question appears.
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(checkLines(),
            std::vector<std::string>{"Zip Codes folder is being converted at another station.  PBzip not converted."});
  EXPECT_EQ(status("PBzip"), "");
  // Counted as unclassified rather than missing, with the status left empty.
  EXPECT_EQ(conv::Run.unclassifiedFiles, 1);
  EXPECT_TRUE(std::filesystem::exists(installation.folder() / "ZIPS/CONV0001.BTV"));
}

TEST_F(PBzipTest, AnUnreadableCentralIsLoggedAndFlagged) {
  // Central names the Zip Codes folder, so when it cannot be opened PBzip gets no status, and the
  // run counts one missing file.
  installation.build().file("DATA\\C1\\Central.BTV", "not a table file");
  check({});
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(checkLines(),
            std::vector<std::string>{"Unable to open Central for PBzip file.  Error: 36 Invalid Data File"});
  EXPECT_EQ(status("PBzip"), "");
  EXPECT_EQ(conv::Run.missingFiles, 1);
}

}  // namespace
}  // namespace conv
