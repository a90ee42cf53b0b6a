// A held file: no other opener takes it while its holder runs, in this process or another; once
// the holder's process is killed it can be taken over, with every whole line it wrote.
#include "runtime/data/held_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "runtime/data/errors.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace {

using Lines = std::vector<std::string>;

TEST(HeldFile, NoOneTakesItWhileItsHolderRunsAndTheLinesOfAKilledHolderAreThere) {
  fixture::ScratchFolder folder;
  rt::HeldFile own;
  ASSERT_EQ(own.create("a.drops"), 0);
  ASSERT_TRUE(own.append("first"));
  rt::HeldFile other;
  EXPECT_EQ(other.take("a.drops"), rt::errLocked);  // another opener of this process
  EXPECT_EQ(other.create("a.drops"), rt::errDuplicateKey);
  EXPECT_EQ(other.take("missing.drops"), rt::errFileNotFound);

  fixture::ChildProcess station([](const std::function<void()>& ready) {
    rt::HeldFile file;
    if (file.create("b.drops") != 0 || !file.append("one") || !file.append("two")) return 1;
    ready();
    return 0;
  });
  station.waitReady();
  EXPECT_EQ(other.take("b.drops"), rt::errLocked);  // a running program's
  station.kill();
  {
    std::ofstream cut("b.drops", std::ios::app);
    cut << "thr";  // a line a stop cut short
  }
  ASSERT_EQ(other.take("b.drops"), 0);
  EXPECT_EQ(other.lines(), (Lines{"one", "two"}));
  other.remove();
  EXPECT_FALSE(std::filesystem::exists("b.drops"));

  own.release();
  ASSERT_EQ(other.take("a.drops"), 0);
  EXPECT_EQ(other.lines(), (Lines{"first"}));
}

}  // namespace
