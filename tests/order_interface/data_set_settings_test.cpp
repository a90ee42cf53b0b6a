// The data set's INI files as the calls see them: kept from one call to the next only while
// unchanged, so that every change between two calls is seen by the second, however soon and
// however it is made, and names found without regard to case follow the folder as it is now.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>

#include "order_interface/n_vesta_exports.h"
#include "runtime/sys/file_stamp.h"
#include "tests/order_interface/data_set_fixture.h"

namespace {

using fixture::OrderDataSet;
namespace fs = std::filesystem;

// The roll unit (MINTA.INI) and the company name (PLUV.INI) that a call of GETPARAMETERS answers.
std::string parameter(const OrderDataSet& set, const char* name) {
  return OrderDataSet::payload(n_vesta::GETPARAMETERS(set.path(), "ann"))->child("Parameters").child(name).text().get();
}
std::string rollUnit(const OrderDataSet& set) { return parameter(set, "RollUnit"); }

std::string rollUnitFile(std::string_view unit) { return "[Global Parameters]\nRoll Unit=" + std::string(unit) + "\n"; }

void write(const fs::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  ASSERT_TRUE(out.good()) << path;
}

// The file written again in place with a text of the same length, its time stamps then set back
// to what they were to the nanosecond: the same inode, size and times, only the text differs.
void rewriteUnseen(const fs::path& path, std::string_view text) {
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ASSERT_EQ(static_cast<std::size_t>(before.st_size), text.size());
  write(path, text);
  const timespec times[] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  ASSERT_EQ(after.st_ino, before.st_ino);
  ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// Another file, written beside it and renamed over it.
void replace(const fs::path& path, std::string_view text) {
  fs::path beside = path;
  beside += ".new";
  write(beside, text);
  fs::rename(beside, path);
}

TEST(DataSetSettings, AChangeBetweenTwoCallsIsSeenByTheSecondHoweverItIsMade) {
  OrderDataSet set;
  fs::path minta = set.data.folder() / "MINTA.INI";
  EXPECT_EQ(rollUnit(set), "SY");  // no file: the default
  write(minta, rollUnitFile("AB"));
  EXPECT_EQ(rollUnit(set), "AB");
  EXPECT_EQ(rollUnit(set), "AB");
  rewriteUnseen(minta, rollUnitFile("CD"));
  EXPECT_EQ(rollUnit(set), "CD");
  replace(minta, rollUnitFile("EF"));
  EXPECT_EQ(rollUnit(set), "EF");
  fs::remove(minta);
  EXPECT_EQ(rollUnit(set), "SY");

  // The data set's own file as well, which also names its database.
  set.data.ini("PLUV.INI", "Company", "Name", "Harbour Floors");
  EXPECT_EQ(parameter(set, "ComapnyFullName"), "Harbour Floors");
  fs::path pluv = set.data.folder() / "PLUV.INI";
  std::ifstream in(pluv, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t name = text.find("Harbour Floors");
  ASSERT_NE(name, std::string::npos);
  text.replace(name, 14, "Harbour Tiles!");
  rewriteUnseen(pluv, text);
  EXPECT_EQ(parameter(set, "ComapnyFullName"), "Harbour Tiles!");
}

// The library asks for "minta.ini": the entry of exactly that name wins, else the first in byte
// order that differs only in case ("MINTA.INI" before "Minta.ini" before "mINTA.INI").
TEST(DataSetSettings, NamesFoundWithoutRegardToCaseFollowTheFolderFromCallToCall) {
  OrderDataSet set;
  fs::path folder = set.data.folder();
  write(folder / "Minta.ini", rollUnitFile("A1"));
  EXPECT_EQ(rollUnit(set), "A1");
  write(folder / "MINTA.INI", rollUnitFile("B2"));
  EXPECT_EQ(rollUnit(set), "B2");
  write(folder / "minta.ini", rollUnitFile("C3"));
  EXPECT_EQ(rollUnit(set), "C3");
  fs::remove(folder / "minta.ini");
  EXPECT_EQ(rollUnit(set), "B2");
  fs::rename(folder / "MINTA.INI", folder / "mINTA.INI");
  EXPECT_EQ(rollUnit(set), "A1");
  fs::remove(folder / "Minta.ini");
  EXPECT_EQ(rollUnit(set), "B2");
  fs::rename(folder / "mINTA.INI", folder / "other.ini");
  EXPECT_EQ(rollUnit(set), "SY");
}

// Waits until the last change of each path lies far enough back for what is read of it now to be
// kept without reading it again (FileStamp).
void waitUntilSettled(std::initializer_list<fs::path> paths) {
  for (const fs::path& path : paths) {
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
    while (time(nullptr) <= info.st_ctim.tv_sec + rt::FileStamp::settleTime.count() + 1) usleep(100'000);
  }
}

// Files and the folder's names kept without reading them again, once their changes are old
// enough, still show every later change: a rewrite that keeps the size and the time stamps, and a
// name created that wins over the one found without regard to case.
TEST(DataSetSettings, AFileKeptUnreadIsStillSeenToChange) {
  OrderDataSet set;
  fs::path folder = set.data.folder();
  write(folder / "Minta.ini", rollUnitFile("A1"));
  waitUntilSettled({folder / "Minta.ini", folder / "PLUV.INI", folder});
  EXPECT_EQ(rollUnit(set), "A1");
  EXPECT_EQ(rollUnit(set), "A1");
  rewriteUnseen(folder / "Minta.ini", rollUnitFile("B2"));
  EXPECT_EQ(rollUnit(set), "B2");
  write(folder / "MINTA.INI", rollUnitFile("C3"));
  EXPECT_EQ(rollUnit(set), "C3");
}

// The data-set folder itself is found the same way: renamed to another spelling it is still found,
// and a folder of the exact spelling, once there, wins.
TEST(DataSetSettings, TheDataSetFolderIsFoundAfreshWhenItsSpellingChanges) {
  OrderDataSet set;
  fs::path folder = set.data.folder();
  fs::path renamed = folder.parent_path() / "DATASET";
  write(folder / "MINTA.INI", rollUnitFile("A1"));
  EXPECT_EQ(rollUnit(set), "A1");
  fs::rename(folder, renamed);
  EXPECT_EQ(rollUnit(set), "A1");
  write(renamed / "MINTA.INI", rollUnitFile("B2"));
  EXPECT_EQ(rollUnit(set), "B2");
  fs::create_directory(folder);
  fs::copy_file(renamed / "PLUV.INI", folder / "PLUV.INI");
  write(folder / "MINTA.INI", rollUnitFile("C3"));
  EXPECT_EQ(rollUnit(set), "C3");
  fs::remove_all(folder);
  EXPECT_EQ(rollUnit(set), "B2");
  fs::rename(renamed, folder);
  EXPECT_EQ(rollUnit(set), "B2");
}

}  // namespace
