// The report format browse: its looked-up Type column, Delete with the format's controls, the
// clone of a format with its control tree, and a format another station deleted while it was
// highlighted here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "reports/designer/browse_rdf.h"
#include "runtime/base/text.h"
#include "runtime/data/transaction.h"
#include "runtime/ui/headless.h"
#include "suite/varnix32/shared_globals.h"
#include "tests/reports/designer/designer_test_support.h"
#include "tests/support/disk_full.h"
#include "tests/support/report_records.h"
#include "tests/support/two_stations.h"

namespace {

using namespace rt::ui;
using designtest::control;
using designtest::controlsOf;
using designtest::storedFormats;
using Texts = std::vector<std::string>;

// Every stored format's and control's bytes, formats first.
Texts storedFormatsAndControls() {
  Texts records = fixture::storedBytes<KErdfRecord>(KErdfDecl, RDF_K__);
  for (std::string& control : fixture::storedBytes<KErcfRecord>(KErcfDecl, RCF_K__))
    records.push_back(std::move(control));
  return records;
}

const KErftRecord kFormatBrowseTypes[] = {fixture::fileType(1, "ORDERS", "Orders"),
                                          fixture::fileType(2, "INV", "Invoices")};

KErdfRecord coded(std::int32_t id, std::int32_t type, std::string_view code, std::string_view name) {
  KErdfRecord r = designtest::page(id, type, name);
  r.RDFCode = code;
  r.Reserved = 254;
  return r;
}

// The invoice (5) has a body with two children, one of which has a child, and a control whose
// parent is missing; the other format (6) has a control of its own.
const KErdfRecord kFormatBrowseFormats[] = {coded(5, 1, "INV01", "Invoice"), coded(6, 1, "OTH01", "Other"),
                                            coded(7, 3, "LOST1", "Lost type")};
const KErcfRecord kFormatBrowseControls[] = {
    control(20, 20, 5, "Body", 0, 0, "B"),     control(21, 20, 5, "Total", 10, 20),
    control(22, 20, 5, "Lines", 30, 40, "BC"), control(23, 22, 5, "Amount", 50, 60),
    control(24, 99, 5, "Stray", 70, 80),       control(30, 30, 6, "Elsewhere", 0, 0)};

std::string column(const HeadlessWindow& w, std::size_t row, std::size_t col) {
  return std::string(rt::trim(w.rows("?LIST").at(row).at(col)));
}

struct FormatBrowse : ::testing::Test {
  designtest::Reports reports{kFormatBrowseTypes, {}, {}, kFormatBrowseFormats, kFormatBrowseControls};
  Headless ui{BrowseRDF};
  HeadlessWindow browse() const { return ui.window("Browse the KErdf File"); }

  // Presses Clone on the highlighted format, confirming it.
  void clone() {
    ui.answerMessage(Button::Yes);
    browse().press("?CLONE");
  }
};

TEST_F(FormatBrowse, RowsShowTheFirstCharactersOfTheirSourceTypeAndBlankForAMissingOne) {
  HeadlessWindow w = browse();
  ASSERT_EQ(w.rows("?LIST").size(), 3u);
  EXPECT_EQ(column(w, 0, 0), "5");
  EXPECT_EQ(column(w, 0, 1), "ORD");
  EXPECT_EQ(column(w, 0, 2), "INV01");
  EXPECT_EQ(column(w, 0, 3), "Invoice");
  EXPECT_EQ(column(w, 1, 1), "ORD");
  EXPECT_EQ(column(w, 2, 0), "7");
  EXPECT_EQ(column(w, 2, 1), "");
  EXPECT_FALSE(w.visible("?SELECT"));
  w.typeKey('3', "?LIST");  // the first format of source type 3 or above
  EXPECT_EQ(w.choice("?LIST"), 3);
}

TEST_F(FormatBrowse, DeleteRemovesTheFormatWithItsControlsAndCancellingRemovesNothing) {
  ui.answerMessage(Button::Cancel);
  browse().press("?DELETE");
  if (ui.active().title() != "Browse the KErdf File") ui.active().press("?CANCEL");
  EXPECT_EQ(storedFormats().size(), 3u);
  EXPECT_EQ(controlsOf(5).size(), 5u);

  ui.answerMessage(Button::Ok);
  browse().press("?DELETE");
  if (ui.active().title() != "Browse the KErdf File") ui.active().press("?OK");
  auto formats = storedFormats();
  ASSERT_EQ(formats.size(), 2u);
  EXPECT_EQ(formats.front().SysID, 6);
  EXPECT_TRUE(controlsOf(5).empty());
  EXPECT_EQ(controlsOf(6), Texts{"30 30 0,0"});
  EXPECT_EQ(column(browse(), 0, 0), "6");
}

TEST_F(FormatBrowse, ACloneCopiesTheFormatAndItsTreeUnderANewCodeLeavingTheSourceAsItWas) {
  clone();
  ShownMessage question = ui.messages().at(0);
  EXPECT_EQ(question.caption, "Confirm Clone");
  EXPECT_EQ(question.text, "OK to duplicate report format Invoice?");
  EXPECT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(rt::trim(browse().text("?XREF:MESSAGE")), "5 RCF Records Cloned");

  auto formats = storedFormats();
  ASSERT_EQ(formats.size(), 4u);
  const KErdfRecord& copy = formats.back();
  EXPECT_EQ(copy.SysID, 8);  // one above the highest
  EXPECT_EQ(copy.ReportName.str(), "[COPY] Invoice");
  EXPECT_EQ(copy.RFT_SysID, 1);
  EXPECT_EQ(copy.Reserved, 254);
  EXPECT_EQ(copy.PAGEWIDTH, 8500);
  EXPECT_EQ(copy.RDFCode.str().substr(2), "V01");
  EXPECT_GE(copy.RDFCode.data()[0], 33);
  EXPECT_LE(copy.RDFCode.data()[0], 64);
  for (const KErdfRecord& other : formats) {
    if (other.SysID != copy.SysID && other.RFT_SysID == copy.RFT_SysID) {
      EXPECT_NE(rt::upper(other.RDFCode.str()), rt::upper(copy.RDFCode.str()));
    }
  }
  // Copies numbered after the highest control in Sys ID order, parents inside the copy; the stray
  // control becomes its own parent.
  EXPECT_EQ(controlsOf(8), (Texts{"31 31 0,0", "32 31 10,20", "33 31 30,40", "34 33 50,60", "35 35 70,80"}));
  EXPECT_EQ(controlsOf(5), (Texts{"20 20 0,0", "21 20 10,20", "22 20 30,40", "23 22 50,60", "24 99 70,80"}));
  EXPECT_EQ(controlsOf(6), Texts{"30 30 0,0"});
  Texts names;
  for (std::size_t row = 0; row < browse().rows("?LIST").size(); ++row) names.push_back(column(browse(), row, 3));
  EXPECT_EQ(std::count(names.begin(), names.end(), "[COPY] Invoice"), 1);
}

// The disk fills as the control file commits, after the format file took the copy's header: the
// clone fails as one, leaving no copy without its controls, and the user reads why.
TEST_F(FormatBrowse, ACloneOnADiskThatFillsAtTheControlFilesCommitAddsNothingAndSaysSo) {
  {
    fixture::DiskFull full("KERCF.BTV");
    ui.answerMessage(Button::Ok);
    clone();
  }
  ASSERT_EQ(ui.messages().size(), 2u);
  EXPECT_EQ(ui.messages()[1].caption, "Aborting Clone");
  EXPECT_TRUE(ui.messages()[1].text.starts_with("90")) << ui.messages()[1].text;
  EXPECT_EQ(storedFormats().size(), std::size(kFormatBrowseFormats));
  EXPECT_EQ(designtest::storedControls().size(), std::size(kFormatBrowseControls));
  EXPECT_NE(rt::trim(browse().text("?XREF:MESSAGE")), "5 RCF Records Cloned");
}

TEST_F(FormatBrowse, AFormatWithoutControlsClonesAloneAndClonesTwiceGetTwoCodes) {
  browse().choose("?LIST", 3);  // "Lost type", no controls
  clone();
  EXPECT_EQ(rt::trim(browse().text("?XREF:MESSAGE")), "0 RCF Records Cloned");
  browse().choose("?LIST", 3);
  clone();
  auto formats = storedFormats();
  ASSERT_EQ(formats.size(), 5u);
  EXPECT_EQ(formats[3].RFT_SysID, 3);
  EXPECT_NE(rt::upper(formats[3].RDFCode.str()), rt::upper(formats[4].RDFCode.str()));
  EXPECT_EQ(designtest::storedControls().size(), std::size(kFormatBrowseControls));
}

// A format of 2000 controls is deleted, or cloned, and the program is killed at writes all through
// the one commit: the format stands with all its controls or is gone with all of them, and a
// clone is all there or not there at all.
TEST(FormatKilled, ADeleteOrACloneLeavesEveryFormatWithAllItsControlsOrNothing) {
  designtest::Reports reports{kFormatBrowseTypes, {}, {}, kFormatBrowseFormats, kFormatBrowseControls};
  {
    KErcfRecord record;
    rt::Table table(KErcfDecl, record);
    table.open();
    rt::logout(1, {&table});
    for (int id = 100; id < 2100; ++id) {
      record = control(id, 20, 5, "Line " + std::to_string(id), 30, 3 * id);
      table.add();
    }
    rt::commit();
    ASSERT_EQ(rt::errorCode(), 0);
  }
  Texts invoice = controlsOf(5);
  designtest::KeptTables kept;
  struct Action {
    const char* name;
    void (*run)(Headless&, const std::function<void()>& armed);
    std::size_t formatsDone;
  };
  Action deleting{"Delete",
                  [](Headless& ui, const std::function<void()>& armed) {
                    ui.answerMessage(Button::Ok);  // "Confirm Delete"
                    armed();
                    ui.window("Browse the KErdf File").press("?DELETE");
                  },
                  2};
  Action cloning{"Clone",
                 [](Headless& ui, const std::function<void()>& armed) {
                   ui.answerMessage(Button::Yes);  // "Confirm Clone"
                   armed();
                   ui.window("Browse the KErdf File").press("?CLONE");
                 },
                 4};
  for (const Action& action : {deleting, cloning}) {
    auto station = [&action](const std::function<void()>& armed) {
      Headless ui(BrowseRDF);
      action.run(ui, armed);
    };
    kept.putBack();
    long writes = designtest::killedAtWrite(0, station);
    ASSERT_EQ(storedFormats().size(), action.formatsDone) << action.name;
    for (long n : designtest::killPoints(writes)) {
      SCOPED_TRACE(std::string(action.name) + " killed at write " + std::to_string(n) + " of " +
                   std::to_string(writes));
      kept.putBack();
      if (designtest::killedAtWrite(n, station) != -1) continue;
      std::vector<KErdfRecord> formats = storedFormats();
      bool done = formats.size() == action.formatsDone;
      ASSERT_TRUE(done || formats.size() == 3u);
      EXPECT_EQ(controlsOf(5), formats.front().SysID == 5 ? invoice : Texts{});
      EXPECT_EQ(controlsOf(8).size(), done && action.formatsDone == 4 ? invoice.size() : 0u);
    }
  }
  kept.putBack();
}

// The format in the middle of three, whose controls lie between the other formats' in both keys:
// each copy is its source field for field but for its Sys ID, its parent and its format, and every
// record stored before is as it was.
TEST(FormatClone, EachCopyHoldsEveryFieldOfItsSourceAndNothingElseChanges) {
  using fixture::everyFieldSet;
  const KErdfRecord formats[] = {coded(4, 1, "AAA01", "Before"), coded(5, 1, "INV01", "Invoice"),
                                 coded(6, 1, "ZZZ01", "After")};
  const KErcfRecord controls[] = {everyFieldSet(19, 19, 4, "B", 1), everyFieldSet(20, 20, 5, "B", 2),
                                  everyFieldSet(21, 22, 5, "F", 3), everyFieldSet(22, 20, 5, "G", 4),
                                  everyFieldSet(23, 20, 5, "F", 5), everyFieldSet(24, 0, 6, "F", 6),
                                  everyFieldSet(25, 25, 6, "B", 7)};
  designtest::Reports reports{kFormatBrowseTypes, {}, {}, formats, controls};
  Headless ui{BrowseRDF};
  ui.active().choose("?LIST", 2);
  ui.answerMessage(Button::Yes);
  ui.active().press("?CLONE");
  ASSERT_EQ(rt::trim(ui.active().text("?XREF:MESSAGE")), "4 RCF Records Cloned");

  std::vector<KErcfRecord> stored = designtest::storedControls();
  ASSERT_EQ(stored.size(), std::size(controls) + 4);
  for (std::size_t i = 0; i < std::size(controls); ++i) {
    EXPECT_TRUE(fixture::sameRecord(stored[i], controls[i])) << "control " << controls[i].SysID;
  }
  // Sources 20..23 are copied in Sys ID order as 26..29 into format 7.
  const std::int32_t parentOfCopy[] = {26, 28, 26, 26};
  for (std::size_t i = 0; i < 4; ++i) {
    KErcfRecord expected = controls[i + 1];
    expected.SysID = static_cast<std::int32_t>(26 + i);
    expected.ParentSysid = parentOfCopy[i];
    expected.RDF_SysID = 7;
    EXPECT_TRUE(fixture::sameRecord(stored[std::size(controls) + i], expected)) << "copy " << expected.SysID;
  }
  std::vector<KErdfRecord> storedFormats = designtest::storedFormats();
  ASSERT_EQ(storedFormats.size(), 4u);
  for (std::size_t i = 0; i < std::size(formats); ++i) EXPECT_TRUE(fixture::sameRecord(storedFormats[i], formats[i]));
}

TEST(FormatClone, ANameOfSixtyCharactersIsCutAndDecliningAddsNothing) {
  std::string longName(60, 'N');
  const KErdfRecord formats[] = {coded(1, 1, "LONG1", longName)};
  designtest::Reports reports{kFormatBrowseTypes, {}, {}, formats, {}};
  Headless ui{BrowseRDF};
  ui.answerMessage(Button::No);
  ui.active().press("?CLONE");
  EXPECT_EQ(storedFormats().size(), 1u);
  ui.answerMessage(Button::Yes);
  ui.active().press("?CLONE");
  auto stored = storedFormats();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored.back().ReportName.str(), "[COPY] " + std::string(53, 'N'));
}

TEST(FormatClone, AnEmptyListClonesNothing) {
  designtest::Reports reports{kFormatBrowseTypes, {}, {}, {}, {}};
  Headless ui{BrowseRDF};
  ui.active().press("?CLONE");
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_TRUE(storedFormats().empty());
}

TEST(FormatClone, WhenEveryDrawnCodeIsTakenTheCloneWarnsAndAddsNothing) {
  // Every code the draw can make with the rest "V01", in the source's type, in lower case where
  // the draw gives capitals: the key ignores case.
  std::vector<KErdfRecord> formats = {coded(1, 1, "INV01", "Invoice")};
  std::int32_t id = 2;
  for (int first = 33; first <= 64; ++first) {
    for (int second = 33; second <= 96; ++second) {
      std::string code{static_cast<char>(first), static_cast<char>(std::tolower(second))};
      formats.push_back(coded(id++, 1, code + "v01", "Taken"));
    }
  }
  ASSERT_EQ(formats.size(), 2049u);
  designtest::Reports reports{kFormatBrowseTypes, {}, {}, formats, kFormatBrowseControls};
  Headless ui{BrowseRDF};
  ui.answerMessage(Button::Yes);
  ui.answerMessage(Button::Ok);
  ui.active().press("?CLONE");
  ShownMessage warning = ui.messages().at(1);
  EXPECT_EQ(warning.caption, "Warning");
  EXPECT_EQ(warning.text, "Unable to generate unique code for report format.");
  EXPECT_EQ(rt::trim(ui.active().text("?XREF:MESSAGE")), "Create RDF Record");
  EXPECT_EQ(storedFormats().size(), 2049u);
  EXPECT_EQ(designtest::storedControls().size(), std::size(kFormatBrowseControls));
}

// The format browse's Change, Delete, KErcf and Clone of the second row (`rows` in the list), then
// "Select a Report"'s Select, each at the first of `stations` after the second acted.
void expectNothingActsInItsPlace(fixture::TwoStations stations, int rows) {
  std::vector<fixture::AskForRecord> ways = fixture::changeAndDelete("?LIST", "?CHANGE", "?DELETE", 2, rows);
  ways.push_back(fixture::asking("KErcf", [](Headless&, HeadlessWindow& w) { w.press("?BUTTON4"); }));
  ways.push_back(fixture::asking("Clone", [](Headless&, HeadlessWindow& w) { w.press("?CLONE"); }));
  fixture::expectNothingActsInItsPlace(stations, ways);
  stations.window = [] {
    GlobalRequest = request::SelectRecord;
    BrowseRDF();
  };
  fixture::expectNothingActsInItsPlace(
      stations, {fixture::asking("Select", [](Headless&, HeadlessWindow& w) { w.press("?SELECT"); })});
}

// Another station deletes the format "Other"; this one then changes, deletes, clones, selects it
// or opens its controls: the other formats and every control stay as they were.
TEST(FormatStations, AFormatDeletedElsewhereIsNotActedOnInPlaceOfAnother) {
  fixture::TwoStations stations{
      .install =
          [] {
            return std::make_shared<designtest::Reports>(kFormatBrowseTypes, std::span<const KErfsRecord>{},
                                                         std::span<const KErflRecord>{}, kFormatBrowseFormats,
                                                         kFormatBrowseControls);
          },
      .window = BrowseRDF,
      .title = "Browse the KErdf File",
      .deleteElsewhere = [] { fixture::deleteElsewhere(KErdfDecl, RDF_K__, kFormatBrowseFormats[1]); },
      .stored = storedFormatsAndControls,
      .table = "KErdf"};
  expectNothingActsInItsPlace(stations, 2);
}

// Another station deletes the last format, "Lost type", and inserts "Brand new" with a control of
// its own: the new format takes the freed Sys ID. This station's Change, Delete, KErcf, Clone or
// Select of the deleted format reaches neither the new format nor its control.
TEST(FormatStations, AFormatAddedInPlaceOfOneDeletedElsewhereIsNotActedOn) {
  fixture::TwoStations stations{
      .install =
          [] {
            return std::make_shared<designtest::Reports>(kFormatBrowseTypes, std::span<const KErfsRecord>{},
                                                         std::span<const KErflRecord>{}, kFormatBrowseFormats,
                                                         kFormatBrowseControls);
          },
      .window = BrowseRDF,
      .title = "Browse the KErdf File",
      .row = 3,
      .deleteElsewhere =
          [] {
            fixture::replaceElsewhere(KErdfDecl, RDF_K__, kFormatBrowseFormats[2], coded(7, 1, "NEW01", "Brand new"));
            KErcfRecord theirs = control(31, 31, 7, "Theirs", 0, 0);
            rt::Table controls(KErcfDecl, theirs);
            controls.open();
            controls.add();
            ASSERT_EQ(rt::errorCode(), 0) << rt::error();
          },
      .addedInItsPlace = "7",
      .stored = storedFormatsAndControls,
      .table = "KErdf"};
  expectNothingActsInItsPlace(stations, 3);
}

}  // namespace
