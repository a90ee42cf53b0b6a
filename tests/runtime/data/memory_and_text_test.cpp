/*
 * Exercises tables that are not plain keyed files of one thread: a table held in memory, a table
 * used by two threads at once, and a text file whose records are lines. Each test goes through the
 * usual order of create, open, add and read, and looks at what outlasts a close or stays apart
 * between threads. A record buffer is shared by adding and reading, so the tests clear or
 * overwrite it before they check what a read brings back.
 */
#include <gtest/gtest.h>

#include <thread>

#include "runtime/data/errors.h"
#include "runtime/data/table_instance.h"
#include "runtime/data/text_file.h"
#include "tests/runtime/data/fixture_tables.h"
#include "tests/support/file_contents.h"
#include "tests/support/scratch_folder.h"

namespace {

#define STATE_FIELDS(F, G, X)   \
  F(StatusText, rt::String<40>) \
  F(StartCount, rt::Long)
RT_RECORD(StateRecord, STATE_FIELDS)
inline constexpr rt::TableDecl StateDecl{.label = "Memory",
                                         .prefix = "MEM",
                                         .driver = rt::Driver::Memory,
                                         .file = "MEMORY.TEST",
                                         .layout = &StateRecordLayout};
static_assert(rt::valid(StateDecl));
RT_PROGRAM_TABLE(TestMemory, MEM, StateRecord, StateDecl)

#define LOG_FIELDS(F, G, X) F(REC, rt::String<80>)
RT_RECORD(LogRecord, LOG_FIELDS)
inline constexpr rt::TableDecl LogDecl{.label = "ConversionLog",
                                       .prefix = "LOG",
                                       .driver = rt::Driver::Ascii,
                                       .file = "MERLU_TEST.TXT",
                                       .layout = &LogRecordLayout};

TEST(MemoryTable, OpensOnlyOnceCreatedAndKeepsItsRecordsAfterClose) {
  // Nothing may create this table earlier in the process: its records outlast a close, and this
  // open has to fail.
  TestMemory.open();
  EXPECT_EQ(rt::errorCode(), rt::errFileNotFound);
  TestMemory.create();
  TestMemory.open();
  ASSERT_EQ(rt::errorCode(), 0) << rt::error();
  MEM.StatusText = "Ready";
  MEM.StartCount = 3;
  TestMemory.add();
  TestMemory.close();
  // Without this the checks after the read would pass on values left over from the add.
  MEM.clear();

  TestMemory.open();
  TestMemory.set();
  TestMemory.next();
  EXPECT_EQ(rt::errorCode(), 0);
  EXPECT_EQ(MEM.StatusText, "Ready");
  EXPECT_EQ(MEM.StartCount, 3);
  std::filesystem::path file = "MEMORY.TEST";
  EXPECT_FALSE(std::filesystem::exists(file)) << "a memory table has no file";
  TestMemory.close();
}

TEST(ThreadTable, EachThreadHasItsOwnBufferPositionAndUseCounter) {
  fixture::ScratchFolder folder;
  KErft.create();
  KErft.open();
  RFT.SysID = 1;
  RFT.FileType = "main thread";
  KErft.add();
  KErft.used = 1;

  // The start value -1 differs from the 0 expected of all three, so a passing check shows that the
  // thread really stored its result.
  int otherUsed = -1;
  int otherOpenError = -1;
  int otherSysId = -1;
  std::thread other([&] {
    // The counter and the buffer are read before this thread opens or fills anything, so they show
    // its starting state and not the 1 that the main thread put in both.
    otherUsed = KErft.used;
    otherSysId = RFT.SysID;
    KErft.open();
    otherOpenError = rt::errorCode();
    RFT.SysID = 1;
    KErft.get(RFT_K__);
    RFT.FileType = "other thread";
  });
  // Joining first makes the other thread's results visible here and ensures that its change to
  // FileType has already happened when the main thread's buffer is checked.
  other.join();
  EXPECT_EQ(otherUsed, 0);
  EXPECT_EQ(otherSysId, 0) << "a thread's buffer starts cleared";
  EXPECT_EQ(otherOpenError, 0) << "the other thread opens its own instance";
  EXPECT_EQ(RFT.FileType, "main thread");
  KErft.close();
}

TEST(TextFile, WritesALineARecordAndReadsThemBack) {
  fixture::ScratchFolder folder;
  LogRecord LOG;
  rt::TextFile log(LogDecl, LOG);
  log.open();
  EXPECT_EQ(rt::errorCode(), rt::errFileNotFound);
  log.create();
  log.open();
  ASSERT_EQ(rt::errorCode(), 0);
  LOG.REC = "Converted KEstt: 0 records from set 1.";
  log.add();
  // REC holds 80 characters, so 20 of these 100 are lost on assignment, before the line is
  // written.
  LOG.REC = std::string(100, 'x');
  log.add();
  // The file is read while the log is still open, so an added line must have reached it by then.
  // The first text has 38 characters; the 42 blanks that pad it to 80 are not written.
  EXPECT_EQ(fixture::fileBytes("MERLU_TEST.TXT"),
            "Converted KEstt: 0 records from set 1.\r\n" + std::string(80, 'x') + "\r\n");
  EXPECT_EQ(log.records(), 2);
  log.set();
  log.next();
  EXPECT_EQ(LOG.REC, "Converted KEstt: 0 records from set 1.");
  // A line added in the middle of reading goes after the last, and reading goes on where it was.
  LOG.REC = "Third line";
  log.add();
  log.next();
  EXPECT_EQ(LOG.REC, std::string(80, 'x'));
  log.next();
  EXPECT_EQ(LOG.REC, "Third line");
  log.next();
  EXPECT_EQ(rt::errorCode(), rt::errRecordNotAvailable);
  // Opened again, the file takes lines after those it holds.
  log.close();
  log.open();
  LOG.REC = "Fourth line";
  log.add();
  EXPECT_EQ(fixture::fileBytes("MERLU_TEST.TXT"),
            "Converted KEstt: 0 records from set 1.\r\n" + std::string(80, 'x') + "\r\nThird line\r\nFourth line\r\n");
}

}  // namespace
