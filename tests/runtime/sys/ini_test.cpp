/*
 * Checks INI settings from the text up to the files: first IniDocument on strings in memory, then
 * getIni, putIni and putIniKeys on real files, and last the drive map an installation reads from
 * its own INI file. The file tests run in a temporary folder that is both the current directory
 * and the installation folder. Both settings belong to the whole process, so the fixture sets them
 * again before each test. Several tests then move elsewhere, or use threads and forked processes,
 * to see where a file lands and whether writes get lost.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "runtime/sys/directory_listing.h"
#include "runtime/sys/ini_document.h"
#include "runtime/sys/ini_file.h"
#include "runtime/sys/installation.h"
#include "tests/runtime/sys/temp_folder.h"
#include "tests/support/file_replacements.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

TEST(IniDocument, ReadsAsTheProfileFunctions) {
  struct Case {
    const char* text;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: missing
  };
  // Case is ignored, and blanks around sections, keys and values are dropped. A matching pair of
  // quotes is taken off but keeps the blanks inside it, while a lone quote stays part of the
  // value. The first "=" splits the line, so "K=a=b" gives "a=b".
  const Case cases[] = {
      {"[SETUP]\nKEL:OpenType=NONE\n", "Setup", "kel:opentype", "NONE"},
      {"[ Setup ] trailing words\n  Key  =  a value  \n", "SETUP", "KEY", "a value"},
      {"[S]\r\nK=v\r\n", "S", "K", "v"},
      {"[S]\nK=\n", "S", "K", ""},
      {"[S]\nK=\"quoted \"\n", "S", "K", "quoted "},
      {"[S]\nK='x'\n", "S", "K", "x"},
      {"[S]\nK=\"half\n", "S", "K", "\"half"},
      {"[S]\nK=a=b\n", "S", "K", "a=b"},
      {"[S]\n;K=commented\n", "S", "K", nullptr},
      {"[S]\n  ; K=commented\n", "S", "K", nullptr},
      {"[S]\nK\n", "S", "K", nullptr},  // no "=": not a key
      {"K=before any section\n[S]\n", "S", "K", nullptr},
      {"[S]\nK=1\n[T]\nK=2\n", "T", "K", "2"},
      {"[S]\nK=first\nK=second\n", "S", "K", "first"},            // duplicate key: first wins
      {"[S]\nK=first\n[s]\nK=second\nL=3\n", "S", "K", "first"},  // duplicate section: first wins
      {"[S]\nK=first\n[s]\nL=3\n", "S", "L", nullptr},
      {"[S\nK=1\n", "S", "K", nullptr},           // no "]": no header
      {"[S]\n[T\nK=1\n", "S", "K", "1"},          // ...and the key stays in [S]
      {"\xEF\xBB\xBF[S]\nK=1\n", "S", "K", "1"},  // byte order mark
      {"[S]\nK=1", "S", "K", "1"},                // no final line end
      {"", "S", "K", nullptr},
      {"[S]\nK=1\n", "", "K", nullptr},
      {"[S]\n=1\n", "S", "", nullptr},
  };
  for (const Case& c : cases) {
    auto value = IniDocument(c.text).get(c.section, c.key);
    if (c.expected) {
      ASSERT_TRUE(value) << c.text;
      EXPECT_EQ(*value, c.expected) << c.text;
    } else {
      // A missing key differs from an empty one: "K=" gives an empty value, a bare "K" gives none.
      EXPECT_FALSE(value) << c.text;
    }
  }
}

TEST(IniDocument, KeepsBinaryBytesAndLongLines) {
  // The length is passed because a plain C string would end at the zero byte after "a".
  std::string text("[S]\nK=a\0b\xff\n", 12);
  EXPECT_EQ(IniDocument(text).get("S", "K"), std::string("a\0b\xff", 4));
  std::string longValue(100000, 'x');
  IniDocument document("[S]\nK=" + longValue + "\n");
  EXPECT_EQ(document.get("S", "K"), longValue);
  // Reading leaves the text as it was, byte for byte, so a later write can keep what it does not
  // change.
  EXPECT_EQ(document.text(), "[S]\nK=" + longValue + "\n");
}

TEST(IniDocument, WritesAsTheProfileFunctions) {
  struct Case {
    const char* before;
    const char* section;
    const char* key;
    const char* value;  // nullptr: remove the key
    const char* after;
  };
  // A new key goes after the section's last key, ahead of the blank lines that follow it, and a
  // new section is set off by a blank line. Added lines use the file's own line ends, and a last
  // line without one gets it. A changed line is replaced up to its end, so "K=old ; note" becomes
  // "K=new". Of duplicates the first is changed, the one that reading finds.
  const Case cases[] = {
      {"", "SETUP", "K", "1", "[SETUP]\nK=1\n"},
      {"; head\n[Setup]\nK=old ; note\n\n[Other]\nX=1\n", "SETUP", "k", "new",
       "; head\n[Setup]\nK=new\n\n[Other]\nX=1\n"},
      {"[S]\nA=1\n\n\n[T]\n", "s", "B", "2", "[S]\nA=1\nB=2\n\n\n[T]\n"},
      {"[S]\nA=1", "S", "B", "2", "[S]\nA=1\nB=2\n"},
      {"[S]\r\nA=1\r\n", "T", "B", "2", "[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n"},
      {"[S]\nA=1\nB=2\n", "S", "A", nullptr, "[S]\nB=2\n"},
      {"[S]\nA=1\n", "S", "Z", nullptr, "[S]\nA=1\n"},
      {"[S]\nA=1\n", "T", "Z", nullptr, "[S]\nA=1\n"},
      {"[S]\nK=1\nK=2\n", "S", "K", "3", "[S]\nK=3\nK=2\n"},
      {"[S]\nK=1\n[S]\nK=2\n", "S", "K", "3", "[S]\nK=3\n[S]\nK=2\n"},
      {"[S]\nA=1\n", "S", "K", "", "[S]\nA=1\nK=\n"},
      {"[S]\nA=1\n", "S", "K", " padded ", "[S]\nA=1\nK= padded \n"},
      {"junk line\n[S\n", "S", "K", "1", "junk line\n[S\n\n[S]\nK=1\n"},
  };
  for (const Case& c : cases) {
    IniDocument document(c.before);
    // Left without a value this asks for removal, whereas an empty string writes "K=".
    std::optional<std::string_view> value;
    if (c.value) value = c.value;
    // Removing a key or section that is not there also succeeds and leaves the text alone.
    EXPECT_TRUE(document.set(c.section, c.key, value)) << c.before;
    EXPECT_EQ(document.text(), c.after) << c.before;
  }
}

TEST(IniDocument, RefusesNamesAndValuesAFileCannotHold) {
  // Each refused name or value would read back as something else. A line end in a value starts a
  // new key, "=" in a key ends the name early, and "]" ends the section name. A leading ";" makes
  // a comment, and blanks around a key are dropped on reading, so " K" would come back as "K".
  IniDocument document("[S]\nA=1\n");
  EXPECT_FALSE(document.set("S", "K", "a\nB=injected"));
  EXPECT_FALSE(document.set("S", "K=", "1"));
  EXPECT_FALSE(document.set("S]", "K", "1"));
  EXPECT_FALSE(document.set("S", ";K", "1"));
  EXPECT_FALSE(document.set("S", "[K", "1"));
  EXPECT_FALSE(document.set("", "K", "1"));
  EXPECT_FALSE(document.set("S", " K", "1"));
  EXPECT_FALSE(document.set("S\r", "K", "1"));
  EXPECT_EQ(document.text(), "[S]\nA=1\n");
}

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::current_path(temp_.path());
    setInstallation(defaultInstallation(temp_.path()));
  }
  test::TempFolder temp_;
};

// A program that moved into a company folder still finds its settings in the installation.
TEST_F(IniFileTest, BareNamesCountFromTheInstallationFolderOthersFromTheCurrentDirectory) {
  // The program now stands in DATA/C1 while the installation stays at the folder above.
  fs::create_directories(temp_.path() / "DATA/C1");
  fs::current_path(temp_.path() / "DATA/C1");
  EXPECT_TRUE(putIni("SETUP", "A", "1", "TarvinUtil.INI"));
  EXPECT_TRUE(putIni("Global", "B", "2", ".\\Local.INI"));
  // Any separator makes the name count from the current directory, and the folder Sub need not
  // exist for ".." to cancel it.
  EXPECT_TRUE(putIni("Global", "C", "3", "Sub/../Other.INI"));
  EXPECT_EQ(temp_.read("TarvinUtil.INI"), "[SETUP]\nA=1\n");
  EXPECT_EQ(temp_.read("DATA/C1/Local.INI"), "[Global]\nB=2\n");
  EXPECT_EQ(temp_.read("DATA/C1/Other.INI"), "[Global]\nC=3\n");
  EXPECT_EQ(getIni("SETUP", "A", "", "TARVINUTIL.INI"), "1");
  // The listing also counts from the current directory, so it finds Local.INI and Other.INI but
  // not TarvinUtil.INI.
  EXPECT_EQ(listDirectory("*.INI").size(), 2u);
}

TEST_F(IniFileTest, ReadsDefaultsAndWritesAFileOnFirstWrite) {
  EXPECT_EQ(getIni("SETUP", "KEL:OpenType", "NONE", "TarvinUtil.INI"), "NONE");
  EXPECT_TRUE(putIni("SETUP", "KEL:OpenType", "None", "TarvinUtil.INI"));
  EXPECT_EQ(temp_.read("TarvinUtil.INI"), "[SETUP]\nKEL:OpenType=None\n");
  // Section, key and file name are all found in another case than they were written in.
  EXPECT_EQ(getIni("setup", "KEL:OPENTYPE", "NONE", "TARVINUTIL.ini"), "None");
  EXPECT_TRUE(putIni("SETUP", "KEL:OpenType", std::nullopt, "tarvinutil.ini"));
  EXPECT_EQ(getIni("SETUP", "KEL:OpenType", "NONE", "TarvinUtil.INI"), "NONE");
  // The count also shows that the three spellings of the name reached one file.
  EXPECT_EQ(listDirectory("*").size(), 1u);  // written in place, no temporary left
}

TEST_F(IniFileTest, RemovingFromAMissingFileCreatesNothing) {
  // There is nothing to remove, which counts as success.
  EXPECT_TRUE(putIni("S", "K", std::nullopt, "none.ini"));
  EXPECT_FALSE(fs::exists(temp_.path() / "none.ini"));
  // A missing folder is not created for a named file, so the write fails.
  EXPECT_FALSE(putIni("S", "K", "1", "missing\\folder\\x.ini"));
  EXPECT_FALSE(putIni("S", "K=", "1", "bad.ini"));
  EXPECT_FALSE(fs::exists(temp_.path() / "bad.ini"));
}

TEST_F(IniFileTest, AWriteCutShortBeforeLeavesTheFileWhole) {
  temp_.write("Tarvin.INI", "[SETUP]\nA=1\n");
  temp_.write("Tarvin.INI.writing", "[SETUP]\nA=");  // what a crash mid-write leaves behind
  EXPECT_EQ(getIni("SETUP", "A", "", "Tarvin.INI"), "1");
  EXPECT_TRUE(putIni("SETUP", "B", "2", "Tarvin.INI"));
  EXPECT_EQ(temp_.read("Tarvin.INI"), "[SETUP]\nA=1\nB=2\n");
  // The leftover did not stop the write, and its half-written text did not get into the file.
  EXPECT_FALSE(fs::exists(temp_.path() / "Tarvin.INI.writing"));
}

// Keys written together leave the text that writing them one by one leaves, in one replace of the
// file; when one of them cannot be held, none is written. A file they do not change is not touched.
TEST_F(IniFileTest, KeysWrittenTogetherLeaveTheTextOfSingleWritesInOneReplace) {
  using Keys = std::vector<IniKey>;
  struct Case {
    const char* name;
    std::optional<std::string> before, after;  // nothing: no file
    Keys keys;                                 // of section "Setup"
    bool written = true;
  };
  // Holds what a write must carry over: a comment, other sections, names in another case, CRLF
  // line ends and a last line without an end.
  const std::string other = "; kept\r\n[Other]\r\nA=x\r\n\r\n[SETUP]\r\nkel:b=old\r\nKeep=1\r\n\r\n[Tail]\r\nZ=9";
  // Keys are applied in order. "A" then "a" leaves one line with the first spelling and the second
  // value, and a key set then removed in a new file still leaves the section header. In a file
  // that exists, found keys keep their place and spelling, as kel:b does, and new ones follow.
  const Case cases[] = {
      {"new file", std::nullopt, "[Setup]\nA=1\nB=2\nC=\n", Keys{{"A", "1"}, {"B", "2"}, {"C", ""}}},
      {"new file, removals only", std::nullopt, std::nullopt, Keys{{"A", std::nullopt}, {"B", std::nullopt}}},
      {"new file, a key set then removed", std::nullopt, "[Setup]\n", Keys{{"A", "1"}, {"A", std::nullopt}}},
      {"a key twice", std::nullopt, "[Setup]\nA=2\n", Keys{{"A", "1"}, {"a", "2"}}},
      {"other sections and keys", other,
       "; kept\r\n[Other]\r\nA=x\r\n\r\n[SETUP]\r\nkel:b=2\r\nKEL:A=1\r\nNew=\r\n\r\n[Tail]\r\nZ=9\r\n",
       Keys{{"KEL:A", "1"}, {"KEL:B", "2"}, {"keep", std::nullopt}, {"New", ""}}},
      {"no such section", "[Other]\nA=1", "[Other]\nA=1\n\n[Setup]\nA=1\nB=2\n", Keys{{"A", "1"}, {"B", "2"}}},
      {"byte order mark", "\xEF\xBB\xBF[setup]\nA=1\nB=2\n", "\xEF\xBB\xBF[setup]\nA=1\nC=3\n",
       Keys{{"B", std::nullopt}, {"C", "3"}}},
      {"nothing changes", "[Setup]\nA=1\n", "[Setup]\nA=1\n", Keys{{"a", "1"}, {"Z", std::nullopt}}},
      {"a name not held", "[Setup]\nA=1\n", "[Setup]\nA=1\n", Keys{{"B", "2"}, {"C=", "3"}}, false},
      {"a value not held", "[Setup]\nA=1\n", "[Setup]\nA=1\n", Keys{{"A", "2"}, {"B", "x\ny"}}, false},
      {"new file, a name not held", std::nullopt, std::nullopt, Keys{{"A", "1"}, {" B", "2"}}, false},
  };
  // A missing file gives nothing rather than empty text, so it compares directly with before and
  // after.
  auto fileText = [&](const char* file) -> std::optional<std::string> {
    if (!fs::exists(temp_.path() / file)) return std::nullopt;
    return temp_.read(file);
  };
  fixture::FileReplacements replacements(temp_.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* file : {"together.ini", "one by one.ini"}) {
      // Both files start each case from the same state, without what the last case left.
      fs::remove(temp_.path() / file);
      if (c.before) temp_.write(file, *c.before);
    }
    // Stays zero when the case starts without a file; it is compared only when there was one.
    struct stat before {};
    ::stat((temp_.path() / "together.ini").c_str(), &before);
    // The counter runs on through all cases, so each case looks at the difference.
    int replaced = replacements.of("together.ini");

    EXPECT_EQ(putIniKeys("Setup", c.keys, "together.ini"), c.written);
    EXPECT_EQ(fileText("together.ini"), c.after);
    bool changed = c.after != c.before;
    // Four changed keys still make one replace, and unchanged text makes none.
    EXPECT_EQ(replacements.of("together.ini") - replaced, changed ? 1 : 0);
    if (c.before && !changed) {
      struct stat after {};
      ::stat((temp_.path() / "together.ini").c_str(), &after);
      // The same inode shows that no new file took this one's place, and the same times show that
      // it was not rewritten in place.
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
    if (!c.written) continue;  // one by one, the keys before the bad one would be written
    for (const IniKey& key : c.keys) EXPECT_TRUE(putIni("Setup", key.name, key.value, "one by one.ini"));
    EXPECT_EQ(fileText("one by one.ini"), c.after);
  }
}

TEST_F(IniFileTest, CutsValuesToTheReceivingField) {
  temp_.write("TarvinUtil.INI", "[SETUP]\nKEL:BaseFontSize=100\n");
  // The last argument is the field's length: "100" cut to 2 gives "10". The default below is cut
  // in the same way.
  EXPECT_EQ(getIni("SETUP", "KEL:BaseFontSize", "", "TarvinUtil.INI", 2), "10");
  EXPECT_EQ(getIni("SETUP", "KEL:BKU_ID", "12345", "TarvinUtil.INI", 3), "123");
}

TEST_F(IniFileTest, KeepsTheModeAndWritesThroughALink) {
  fs::path real = temp_.write("real.ini", "[S]\nA=1\n");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(real, temp_.path() / "link.ini");
  // The link is found under another case, and the write must reach its target without putting a
  // regular file in the link's place.
  EXPECT_TRUE(putIni("S", "B", "2", "LINK.INI"));
  EXPECT_TRUE(fs::is_symlink(temp_.path() / "link.ini"));
  EXPECT_EQ(temp_.read("real.ini"), "[S]\nA=1\nB=2\n");
  // A file written anew gets a mode of its own, so the owner-only mode has to be carried over.
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(IniFileTest, WritersAtTheSameTimeLoseNoKey) {
  // The 200 keys are all different, so a missing one means that two writers read the same old text
  // and the later write dropped the other's key.
  constexpr int kWriters = 8, kKeys = 25;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([w] {
      for (int k = 0; k < kKeys; ++k)
        putIni("S", "W" + std::to_string(w) + "K" + std::to_string(k), std::to_string(k), "shared.ini");
    });
  // Reading begins after all writers have ended, so "lost" cannot just mean not yet written.
  for (auto& writer : writers) writer.join();
  for (int w = 0; w < kWriters; ++w)
    for (int k = 0; k < kKeys; ++k)
      EXPECT_EQ(getIni("S", "W" + std::to_string(w) + "K" + std::to_string(k), "lost", "shared.ini"),
                std::to_string(k));
}

TEST_F(IniFileTest, ANameThatIsNoRegularFileReadsAsMissingAndIsNotWritten) {
  fs::create_directory(temp_.path() / "TarvinUtil.INI");
  // Opening a FIFO in the ordinary way waits for the other end, so a read that did not look at the
  // kind of file first could hang here.
  ASSERT_EQ(::mkfifo((temp_.path() / "Tarvin.INI").c_str(), 0666), 0);
  for (const char* name : {"TarvinUtil.INI", "TARVIN.INI"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(getIni("SETUP", "KEL:OpenType", "NONE", name), "NONE");
    EXPECT_FALSE(putIni("SETUP", "KEL:OpenType", "None", name));
  }
  // Neither may have been replaced by a regular file.
  EXPECT_TRUE(fs::is_directory(temp_.path() / "TarvinUtil.INI"));
  EXPECT_TRUE(fs::is_fifo(temp_.path() / "Tarvin.INI"));
}

// Two processes write one new file under names that differ in case, starting together.
TEST_F(IniFileTest, ProcessesWritingOneNewFileUnderTwoSpellingsMakeOneFile) {
  // The outcome depends on timing, so the race is run ten times, each in a fresh folder.
  for (int trial = 0; trial < 10; ++trial) {
    fs::path folder = temp_.path() / ("trial" + std::to_string(trial));
    fs::create_directory(folder);
    fs::current_path(folder);
    // Set before the fork, so both children inherit the folder that bare names count from.
    setInstallation(defaultInstallation(folder));
    // The pipe is the starting gate: nothing is written to it, and the children wait in read until
    // its last write end is closed.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> writers;
    for (const char* name : {"race.ini", "RACE.INI"}) {
      pid_t pid = ::fork();
      if (pid == 0) {
        char go;
        ::close(start[1]);
        // End of file gives 0 and means go. It comes only when no process holds the write end,
        // which is why each child closes its own copy first.
        if (::read(start[0], &go, 1) != 0) _exit(2);
        // _exit ends the child here, without the parent's cleanup and without going on to the
        // remaining tests.
        _exit(putIni("S", std::string("key of ") + name, "1", name) ? 0 : 1);
      }
      writers.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);  // both writers start now
    for (pid_t pid : writers) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      // Exit code 1 tells of a failed write, 2 of a failed start.
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // One file has to hold both keys: neither a second file under the other spelling nor a lost
    // key is allowed.
    EXPECT_EQ(listDirectory("*").size(), 1u) << "trial " << trial;
    EXPECT_EQ(getIni("S", "key of race.ini", "lost", "race.ini"), "1");
    EXPECT_EQ(getIni("S", "key of RACE.INI", "lost", "race.ini"), "1");
  }
}

TEST_F(IniFileTest, SystemDefaultIniLivesInTheUsersConfigurationFolder) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv may invalidate the text that getenv pointed to.
  std::string savedValue = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", (temp_.path() / "config").c_str(), 1);
  EXPECT_EQ(defaultIniPath(), (temp_.path() / "config/tarvin/TarvinDefault.INI").string());
  // Without a file name the default INI is meant; it does not exist yet, so the default value
  // comes back.
  EXPECT_EQ(getIni("Debuger", "EventOffset", "-1"), "-1");
  EXPECT_TRUE(putIni("Debuger", "EventOffset", "-2"));
  EXPECT_EQ(getIni("DEBUGER", "eventoffset", "-1"), "-2");
  // The test did not make config/tarvin, so the first write created the folders too.
  EXPECT_EQ(temp_.read("config/tarvin/TarvinDefault.INI"), "[Debuger]\nEventOffset=-2\n");
  // A variable that was not set before is removed again, since an empty one is not the same as
  // none.
  if (saved)
    setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

TEST(Installation, ReadsTheDriveMapFromItsSystemIni) {
  test::TempFolder temp;
  // A drive letter may be written with or without its colon, and in either case.
  temp.write("tarvinsystem.ini", "[Drives]\nO=/srv/o\nr:=shared/r\nS=\n");
  Installation read = readInstallation(temp.path());
  EXPECT_EQ(read.folder, temp.path());
  EXPECT_EQ(*read.drives.folderFor('o'), "/srv/o");
  // A relative folder counts from the installation folder, an absolute one like /srv/o stands as
  // it is.
  EXPECT_EQ(*read.drives.folderFor('R'), temp.path() / "shared/r");
  // An empty value gives the folder drives/ with the small letter, inside the installation.
  EXPECT_EQ(*read.drives.folderFor('s'), temp.path() / "drives/s");
  // A digit is no drive letter and has no folder.
  EXPECT_FALSE(read.drives.folderFor('1'));
}

}  // namespace
}  // namespace rt
