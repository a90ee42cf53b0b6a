/*
 * Checks Windows-style path lookup and the file services built on it against real files in a
 * temporary folder. The fixture writes a small tree, maps a drive and enters the work folder; the
 * path tests then pass names with backslashes, drive letters and other letter case, and compare
 * the Linux path, the error code or the files left on disk. The installation and the current
 * directory belong to the whole process, so both are put back after each of these tests. The
 * wildcard test needs no files.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/sys/directory_listing.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/installation.h"
#include "runtime/sys/windows_path.h"
#include "tests/runtime/sys/temp_folder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// An installation with drive O: mapped to <temp>/odrive and no other letter mapped, a company
// folder <temp>/work/data/c1 holding GLacc.BTV, and the current directory <temp>/work.
class PathTest : public ::testing::Test {
 protected:
  // The old installation is read before the new one is set, as TearDown needs it. The directory
  // change comes last because write() makes the work folder, and current_path throws when it does
  // not exist.
  void SetUp() override {
    saved_ = installation();
    Installation settings = defaultInstallation(temp_.path());
    settings.drives.set('o', temp_.path() / "odrive");
    setInstallation(settings);
    temp_.write("odrive/KELVO/_System/LOCATION.BTV", "loc");
    temp_.write("work/data/c1/GLacc.BTV", "accounts");
    temp_.write("work/data/c1/KErft.tps", "rft");
    // R has no entry set in the drive map; the default installation looks for it in drives/r below
    // its folder, and the R: case in the table relies on this file.
    temp_.write("drives/r/KELVO/Live/PBzip.TPS");
    fs::current_path(temp_.path() / "work");
  }
  void TearDown() override { setInstallation(saved_); }

  fs::path at(const std::string& relative) const { return temp_.path() / relative; }

  test::TempFolder temp_;
  Installation saved_ = defaultInstallation("/");
};

// A missing last part gives sysFileNotFound, as GLACC.BTV in work does, while a missing folder on
// the way gives sysPathNotFound, as data\c9 does. A file used as a folder, a wildcard in a name
// and an empty path count as path errors too.
TEST_F(PathTest, ResolvesExistingPaths) {
  struct Case {
    const char* windows;
    const char* found;  // below the temp folder; nullptr for an error
    int error;
  };
  const Case cases[] = {
      {"GLACC.BTV", nullptr, sysFileNotFound},  // not in the current directory
      {"data\\c1\\GLACC.BTV", "work/data/c1/GLacc.BTV", sysOk},
      {".\\DATA\\C1", "work/data/c1", sysOk},
      {".\\DATA\\C1\\", "work/data/c1", sysOk},
      {".\\DATA\\C1\\.", "work/data/c1", sysOk},
      {".\\DATA\\C1.", "work/data/c1", sysOk},  // trailing dot cut as on Windows
      {"data/c1/glacc.btv", "work/data/c1/GLacc.BTV", sysOk},
      {"data\\\\c1//KERFT.TPS", "work/data/c1/KErft.tps", sysOk},
      {"data\\nothere\\..\\c1\\GLacc.BTV", "work/data/c1/GLacc.BTV", sysOk},  // ".." before lookup
      {"..\\work\\DATA", "work/data", sysOk},
      {"O:\\KELVO\\_System\\location.btv", "odrive/KELVO/_System/LOCATION.BTV", sysOk},
      {"o:/kelvo/_SYSTEM/", "odrive/KELVO/_System", sysOk},
      {"O:\\..\\..\\KELVO", "odrive/KELVO", sysOk},  // ".." stops at the drive's folder
      {"O:KELVO", "odrive/KELVO", sysOk},
      {"R:\\KELVO\\Live\\PBZIP.TPS", "drives/r/KELVO/Live/PBzip.TPS", sysOk},  // default folder
      {"Q:\\x", nullptr, sysPathNotFound},                                     // folder missing
      {"data\\c1\\GLacc.BTV\\x", nullptr, sysPathNotFound},                    // a file as folder
      {"data\\c1\\GLacc.BTV\\", nullptr, sysPathNotFound},                     // named as a folder
      {"data\\c1\\GLacc.BTV", "work/data/c1/GLacc.BTV", sysOk},                // spelled as stored
      {"data\\c9\\GLacc.BTV", nullptr, sysPathNotFound},
      {"data\\c1\\GL?cc.BTV", nullptr, sysPathNotFound},
      {"data\\c1\\a|b", nullptr, sysPathNotFound},
      {"data\\c1\\...", nullptr, sysPathNotFound},
      {"data\\c1\\a:b", nullptr, sysPathNotFound},
      {"1:\\x", nullptr, sysPathNotFound},
      {"", nullptr, sysPathNotFound},
  };
  for (const Case& c : cases) {
    ResolvedPath result = resolveExisting(c.windows);
    EXPECT_EQ(result.error, c.error) << c.windows;
    if (c.found)
      EXPECT_EQ(result.path, at(c.found)) << c.windows;
    else
      EXPECT_TRUE(result.path.empty()) << c.windows;
  }
  // The length 6 keeps the zero byte and the x in the string. Without it the text would end at
  // data, an existing folder, and resolve without an error.
  EXPECT_EQ(resolveExisting(std::string("data\0x", 6)).error, sysPathNotFound);
  EXPECT_EQ(resolveExisting(at("work/DATA/C1").string()).path, at("work/data/c1"));  // Linux paths too
}

// For creation the last part may be missing, but its folder must exist, so DATA\C2 fails. A new
// name keeps the spelling it was given, while a name that matches an existing file takes that
// file's: GLACC.BTV gives GLacc.BTV.
TEST_F(PathTest, ResolvesForCreation) {
  EXPECT_EQ(resolveForCreate(".\\DATA\\C1\\NEW.TPS").path, at("work/data/c1/NEW.TPS"));
  EXPECT_EQ(resolveForCreate("DATA\\C1\\GLACC.BTV").path, at("work/data/c1/GLacc.BTV"));
  EXPECT_EQ(resolveForCreate("DATA\\C1\\log.txt. ").path, at("work/data/c1/log.txt"));
  EXPECT_EQ(resolveForCreate("DATA\\C2\\NEW.TPS").error, sysPathNotFound);
  EXPECT_EQ(resolveForCreate("DATA\\C1\\N*W.TPS").error, sysPathNotFound);
  EXPECT_EQ(resolveForCreate("DATA\\C1\\").path, at("work/data/c1"));
}

TEST_F(PathTest, PrefersTheExactNameAmongNamesThatDifferInCase) {
  temp_.write("work/data/c1/glacc.btv", "lower");
  EXPECT_EQ(resolveExisting("data\\c1\\glacc.btv").path, at("work/data/c1/glacc.btv"));
  EXPECT_EQ(resolveExisting("data\\c1\\GLacc.BTV").path, at("work/data/c1/GLacc.BTV"));
  // Neither name matches exactly, so the first in byte order wins: G is 0x47 and g is 0x67, which
  // puts GLacc.BTV before glacc.btv.
  EXPECT_EQ(resolveExisting("data\\c1\\GLACC.BTV").path, at("work/data/c1/GLacc.BTV"));  // byte order
  temp_.write("work/data/c1/GLACC.BTV", "capitals");  // first in byte order of the three
  EXPECT_EQ(resolveExisting("data\\c1\\Glacc.btv").path, at("work/data/c1/GLACC.BTV"));
  EXPECT_EQ(resolveForCreate("DATA\\C1\\glACC.btv").path, at("work/data/c1/GLACC.BTV"));
}

TEST_F(PathTest, ExistsAndShortPath) {
  EXPECT_TRUE(fileExists(".\\DATA\\C1\\."));
  EXPECT_TRUE(fileExists("DATA\\C1\\GLACC.BTV"));
  EXPECT_FALSE(fileExists("DATA\\C1\\GLACC.DAT"));
  EXPECT_EQ(shortPath("data\\C1"), at("work/data/c1").string());
  EXPECT_EQ(shortPath("data\\C9"), "");
}

// A copy over a file, or a move, which leaves what a copy and the removal of its source leave;
// both refuse bad sources and leave the files as they were.
TEST_F(PathTest, CopiesAndMovesOverAFileAndRefuseBadSources) {
  struct Case {
    const char* name;
    int (*transfer)(std::string_view, std::string_view, std::string_view);
    bool keepsSource;
  };
  // Both rounds work in the same folder. NEW.BTV does not exist when the copy writes it but is
  // still there for the move, so the move replaces a file both times.
  for (const Case& c : {Case{"copy", copyFile, true}, Case{"move", moveFileOver, false}}) {
    SCOPED_TRACE(c.name);
    temp_.write("work/data/c1/copy.BTV", "old");
    temp_.write("work/data/c1/WORK.BTV", "new");
    EXPECT_EQ(c.transfer("data\\c1\\work.btv", "DATA\\C1\\COPY.btv", {}), sysOk);
    EXPECT_EQ(temp_.read("work/data/c1/copy.BTV"), "new");
    EXPECT_EQ(fileExists("data\\c1\\WORK.BTV"), c.keepsSource);
    temp_.write("work/data/c1/WORK.BTV", "newer");
    EXPECT_EQ(c.transfer("data\\c1\\WORK.BTV", "DATA\\C1\\NEW.BTV", {}), sysOk);
    EXPECT_EQ(temp_.read("work/data/c1/NEW.BTV"), "newer");
    EXPECT_EQ(c.transfer("data\\c1\\NONE.BTV", "DATA\\C1\\X.BTV", {}), sysFileNotFound);
    EXPECT_EQ(c.transfer("data\\c1\\GLacc.BTV", "DATA\\C7\\X.BTV", {}), sysPathNotFound);
    EXPECT_EQ(c.transfer("data\\c1", "DATA\\X", {}), sysAccessDenied);
    // Source and target differ only in case and resolve to one file. The refusal must come before
    // the content is touched, which the next line reads back.
    EXPECT_EQ(c.transfer("data\\c1\\GLacc.BTV", "data\\c1\\glacc.btv", {}), sysAccessDenied);
    EXPECT_EQ(temp_.read("work/data/c1/GLacc.BTV"), "accounts");
    EXPECT_EQ(listDirectory("data\\c1\\*.tarvin-copy").size(), 0u);
  }
}

// A copy over a file keeps that file's mode, owner and group, or those of the file it stands in
// for under another name; a process that cannot set the group fails the copy when the group would
// lose access, and leaves the old file as it was.
TEST_F(PathTest, ACopyTakesTheModeOwnerAndGroupOfTheFileItReplaces) {
  const struct passwd* nobody = getpwnam("nobody");
  const struct group* users = getgrnam("users");
  if (nobody == nullptr || users == nullptr || geteuid() != 0) GTEST_SKIP() << "needs root, nobody and users";
  const std::string shared = at("work/data/c1/SHARED.BTV").string();
  const std::string topSpeed = at("work/data/c1/OLD.TPS").string();
  temp_.write("work/data/c1/SHARED.BTV", "old");
  temp_.write("work/data/c1/OLD.TPS", "old set");
  for (const std::string& file : {shared, topSpeed}) {
    ASSERT_EQ(chown(file.c_str(), nobody->pw_uid, users->gr_gid), 0);
    ASSERT_EQ(chmod(file.c_str(), 0664), 0);
  }
  // OLD.TPS gets 0660 while SHARED.BTV keeps 0664, so the mode found on NEW.BTV below shows which
  // file it was taken from.
  ASSERT_EQ(chmod(topSpeed.c_str(), 0660), 0);
  EXPECT_EQ(copyFile("data\\c1\\GLACC.BTV", "DATA\\C1\\SHARED.BTV"), sysOk);
  // NEW.BTV does not exist yet; the third argument names the file it stands in for, whose mode,
  // owner and group it must take.
  EXPECT_EQ(copyFile("data\\c1\\GLACC.BTV", "DATA\\C1\\NEW.BTV", "DATA\\C1\\OLD.TPS"), sysOk);
  // A move takes them as a copy does: the moved file was the process's own.
  temp_.write("work/data/c1/MOVED.BTV", "old");
  ASSERT_EQ(chown(at("work/data/c1/MOVED.BTV").c_str(), nobody->pw_uid, users->gr_gid), 0);
  ASSERT_EQ(chmod(at("work/data/c1/MOVED.BTV").c_str(), 0664), 0);
  temp_.write("work/data/c1/WORK.BTV", "moved");
  ASSERT_EQ(chmod(at("work/data/c1/WORK.BTV").c_str(), 0600), 0);
  EXPECT_EQ(moveFileOver("data\\c1\\WORK.BTV", "DATA\\C1\\MOVED.BTV"), sysOk);
  struct Expected {
    std::string file;
    mode_t mode;
  };
  for (const Expected& e : {Expected{shared, 0664}, Expected{at("work/data/c1/NEW.BTV").string(), 0660},
                            Expected{at("work/data/c1/MOVED.BTV").string(), 0664}}) {
    struct stat info {};
    ASSERT_EQ(stat(e.file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, e.mode) << e.file;
    EXPECT_EQ(info.st_uid, nobody->pw_uid) << e.file;
    EXPECT_EQ(info.st_gid, users->gr_gid) << e.file;
  }
  EXPECT_EQ(temp_.read("work/data/c1/SHARED.BTV"), "accounts");

  // As nobody, who is not of the group "users": group write goes away only with the old file.
  for (const char* folder : {"", "work", "work/data"}) ASSERT_EQ(chmod(at(folder).c_str(), 0755), 0);
  // mkdtemp makes the top folder 0700, so the folders above had to be opened for passing. This one
  // also needs write access for others, as putting a new file in place of an old one takes write
  // permission on the folder.
  ASSERT_EQ(chmod(at("work/data/c1").c_str(), 0777), 0);
  ASSERT_EQ(chmod(at("work/data/c1/GLacc.BTV").c_str(), 0644), 0);
  temp_.write("work/data/c1/READ.BTV", "old");
  ASSERT_EQ(chown(at("work/data/c1/READ.BTV").c_str(), 0, users->gr_gid), 0);
  // With 0644 the group may only read, as everybody else may, so losing the group takes no access
  // away and the copy goes through. SHARED.BTV has 0664, where the group would lose writing, so
  // that copy is refused.
  ASSERT_EQ(chmod(at("work/data/c1/READ.BTV").c_str(), 0644), 0);
  // Giving up root this way cannot be undone in a process, so a child does it and the parent stays
  // root for the checks after it.
  pid_t child = fork();
  if (child == 0) {
    // setuid comes last because the two calls before it need root. _exit skips destructors, so the
    // child does not delete the temp folder the parent still uses.
    if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(10);
    int refused = copyFile("data\\c1\\GLACC.BTV", "DATA\\C1\\SHARED.BTV");
    int copied = copyFile("data\\c1\\GLACC.BTV", "DATA\\C1\\READ.BTV");
    _exit(refused == sysAccessDenied && copied == sysOk ? 0 : 100 + refused);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  temp_.write("work/data/c1/GLacc.BTV", "accounts");
  struct stat read {};
  ASSERT_EQ(stat(at("work/data/c1/READ.BTV").c_str(), &read), 0);
  // The file belonged to root before; nobody as its owner shows that a new file took its place
  // instead of the old one being written into.
  EXPECT_EQ(read.st_uid, nobody->pw_uid);
  EXPECT_EQ(read.st_mode & 07777, 0644u);
  EXPECT_EQ(temp_.read("work/data/c1/READ.BTV"), "accounts");
  EXPECT_EQ(listDirectory("data\\c1\\*.tarvin-copy").size(), 0u);
}

TEST_F(PathTest, RenamesWithoutOverwriting) {
  EXPECT_EQ(renameFile("data\\c1\\KERFT.TPS", "data\\c1\\GLACC.BTV"), sysAccessDenied);
  EXPECT_EQ(temp_.read("work/data/c1/GLacc.BTV"), "accounts");
  EXPECT_EQ(renameFile("data\\c1\\KERFT.TPS", "data\\RFT.TPS"), sysOk);
  EXPECT_EQ(temp_.read("work/data/RFT.TPS"), "rft");
  // Source and target are one file here, so the rule against existing targets does not apply, and
  // the name on disk changes from GLacc.BTV to GLACC.BTV.
  EXPECT_EQ(renameFile("data\\c1\\GLACC.BTV", "data\\c1\\GLACC.BTV"), sysOk);  // case only
  EXPECT_TRUE(fs::exists(at("work/data/c1/GLACC.BTV")));
  EXPECT_FALSE(fs::exists(at("work/data/c1/GLacc.BTV")));
  EXPECT_EQ(renameFile("data\\c1\\NONE", "data\\x"), sysFileNotFound);
}

TEST_F(PathTest, RemovesFilesOnly) {
  EXPECT_EQ(removeFile("DATA\\C1\\glacc.btv"), sysOk);
  EXPECT_FALSE(fs::exists(at("work/data/c1/GLacc.BTV")));
  EXPECT_EQ(removeFile("DATA\\C1\\glacc.btv"), sysFileNotFound);
  EXPECT_EQ(removeFile("DATA\\C1"), sysAccessDenied);
  EXPECT_EQ(removeFile("DATA\\C5\\x"), sysPathNotFound);
}

TEST_F(PathTest, ChangesTheCurrentDirectory) {
  EXPECT_EQ(setCurrentDirectory(".\\DATA\\C1"), sysOk);
  EXPECT_EQ(currentDirectory(), at("work/data/c1").string());
  EXPECT_TRUE(fileExists("GLACC.BTV"));
  // Relative names now start in c1, where GLACC.BTV is a file and not a folder. A refused change
  // leaves the directory as it was.
  EXPECT_EQ(setCurrentDirectory("GLACC.BTV"), sysPathNotFound);
  EXPECT_EQ(setCurrentDirectory("..\\NOPE"), sysPathNotFound);
  EXPECT_EQ(currentDirectory(), at("work/data/c1").string());
}

TEST_F(PathTest, ListsWithWildcards) {
  temp_.write("work/data/c1/a.tmp", "12345");
  temp_.write("work/data/c1/B.TMP");
  temp_.write("work/data/c1/sub/x.tmp");
  temp_.write("work/data/c1/noext");
  auto names = [](const std::vector<DirectoryEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.name);
    return out;
  };
  using Names = std::vector<std::string>;
  // Case is ignored in matching but not in sorting: B is 0x42 and a is 0x61, so B.TMP comes first.
  EXPECT_EQ(names(listDirectory("DATA\\C1\\*.tmp")), (Names{"B.TMP", "a.tmp"}));
  EXPECT_EQ(names(listDirectory("DATA\\C1\\?.TMP")), (Names{"B.TMP", "a.tmp"}));
  // The six are GLacc.BTV, KErft.tps, a.tmp, B.TMP, noext and the folder sub; the file inside sub
  // is not listed.
  EXPECT_EQ(names(listDirectory("DATA\\C1\\*.*")).size(), 6u);
  EXPECT_EQ(names(listDirectory("DATA\\C1\\")).size(), 6u);
  EXPECT_EQ(names(listDirectory("DATA\\C1\\gl*")), (Names{"GLacc.BTV"}));
  EXPECT_EQ(names(listDirectory("DATA\\C9\\*.*")), Names{});
  auto entries = listDirectory("data\\c1\\*");
  auto a = std::find_if(entries.begin(), entries.end(), [](auto& e) { return e.name == "a.tmp"; });
  ASSERT_NE(a, entries.end());
  EXPECT_EQ(a->size, 5u);
  auto sub = std::find_if(entries.begin(), entries.end(), [](auto& e) { return e.name == "sub"; });
  ASSERT_NE(sub, entries.end());
  EXPECT_TRUE(sub->isFolder);
  ASSERT_EQ(setCurrentDirectory("data\\c1"), sysOk);
  EXPECT_EQ(names(listDirectory("*.TMP")), (Names{"B.TMP", "a.tmp"}));
}

TEST(Wildcard, Matches) {
  EXPECT_TRUE(matchesWildcard("*.tmp", "X.TMP"));
  EXPECT_TRUE(matchesWildcard("*.*", "noext"));
  // The second star has to take YbZ, since the final c must end the name; without that c the next
  // case fails.
  EXPECT_TRUE(matchesWildcard("a*b*c", "aXbYbZc"));
  EXPECT_FALSE(matchesWildcard("a*b*c", "aXbYbZ"));
  EXPECT_FALSE(matchesWildcard("?", ""));
  EXPECT_TRUE(matchesWildcard("*", ""));
}

}  // namespace
}  // namespace rt
