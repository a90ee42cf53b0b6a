// The update form template as the field section form shows it: numbering and the placeholder
// record of an insert, cancel and the close box, the unchanged change, delete confirmation, the
// status text, and the file type chosen by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/dictionary/update_rfs.h"
#include "suite/varnix32/shared_globals.h"
#include "tests/reports/dictionary/dictionary_test_support.h"
#include "tests/support/two_stations.h"

namespace {

using namespace rt::ui;

// Runs UpdateRFS as the program's procedure with `request` and the buffer `record`; `answer`
// gets its response and `after` the buffer it leaves.
struct FormRun {
  std::int32_t answer = 0;
  KErfsRecord after;
  KErftRecord fileTypeAfter;
  std::function<void()> procedure(std::int32_t request, KErfsRecord record, KErftRecord fileType = {}) {
    return [this, request, record, fileType] {
      RFS = record;
      RFT = fileType;
      if (request == request::ChangeRecord) {  // as a browse hands it over: read again, watched
        KErfs.open();
        KErfs.watch();
        KErfs.get(RFS_K__);
      }
      GlobalRequest = request;
      VCRRequest = 0;
      UpdateRFS();
      answer = GlobalResponse;
      after = RFS;
      fileTypeAfter = RFT;
    };
  }
};

std::vector<std::int32_t> storedTypeIds() {
  std::vector<std::int32_t> ids;
  for (const KErfsRecord& r : dicttest::stored<KErfsRecord>(KErfsDecl, RFS_K__)) ids.push_back(r.SysID);
  return ids;
}

const KErftRecord kUpdateFormTypes[] = {dicttest::fileType(1, "ORD", "Orders"),
                                        dicttest::fileType(2, "INV", "Invoices")};

TEST(UpdateForm, TheFirstRecordOfAnEmptyTableIsNumberedOneAndOkWritesIt) {
  dicttest::Dictionary dictionary{kUpdateFormTypes};
  FormRun run;
  KErfsRecord primed;
  primed.RFT_SysID = 2;
  Headless ui(run.procedure(request::InsertRecord, primed));
  HeadlessWindow form = ui.active();
  EXPECT_EQ(form.title(), "Adding a KErfs Record");
  EXPECT_EQ(rt::trim(form.value("?RFS:SYSID")), "1");
  EXPECT_EQ(form.value("?L:REPORTFILETYPE"), "Invoices");
  EXPECT_EQ(MEM.KLPROCEDURENAME.str(), " UpdateRFS");
  EXPECT_EQ(storedTypeIds(), (std::vector<std::int32_t>{1}));  // the placeholder is there already
  form.type("?RFS:SECTIONNAME", "Header");
  form.press("?OK");
  EXPECT_EQ(run.answer, 1);
  EXPECT_EQ(MEM.KLPROCEDURENAME.str(), "Main Menu");
  auto sections = dicttest::stored<KErfsRecord>(KErfsDecl, RFS_K__);
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].SectionName.str(), "Header");
  EXPECT_EQ(sections[0].RFT_SysID, 2);
}

TEST(UpdateForm, CancelAndTheCloseBoxRemoveTheInsertedRecordAndFreeItsNumber) {
  const KErfsRecord existing[] = {dicttest::section(4, 1, "Lines")};
  dicttest::Dictionary dictionary{kUpdateFormTypes, existing};
  for (bool closeBox : {false, true}) {
    FormRun run;
    Headless ui(run.procedure(request::InsertRecord, {}));
    EXPECT_EQ(rt::trim(ui.active().value("?RFS:SYSID")), "5");
    ui.active().type("?RFS:SECTIONNAME", "Typed, then dropped");
    closeBox ? ui.active().close() : ui.press("?CANCEL");
    EXPECT_EQ(run.answer, 2);
    EXPECT_EQ(storedTypeIds(), (std::vector<std::int32_t>{4}));
    EXPECT_EQ(run.after.SectionName.str(), "Typed, then dropped");  // the buffer keeps what was typed
  }
}

// Another station deletes the record the insert added and adds one that takes its number: Cancel
// removes neither that one nor any other.
TEST(UpdateForm, CancelLeavesARecordAddedElsewhereInPlaceOfTheInsertedOne) {
  const KErfsRecord existing[] = {dicttest::section(4, 1, "Lines")};
  dicttest::Dictionary dictionary{kUpdateFormTypes, existing};
  FormRun run;
  Headless ui(run.procedure(request::InsertRecord, {}));
  EXPECT_EQ(rt::trim(ui.active().value("?RFS:SYSID")), "5");
  fixture::replaceElsewhere(KErfsDecl, RFS_K__, dicttest::section(5, 1, ""), dicttest::section(5, 1, "Theirs"));
  std::vector<std::string> left = fixture::storedBytes<KErfsRecord>(KErfsDecl, RFS_K__);
  ui.press("?CANCEL");
  EXPECT_EQ(run.answer, 2);
  EXPECT_EQ(fixture::storedBytes<KErfsRecord>(KErfsDecl, RFS_K__), left);
}

TEST(UpdateForm, AChangeWritesOnlyWhatDiffersAndAnUnchangedChangeAnswersCompleted) {
  const KErfsRecord existing[] = {dicttest::section(4, 1, "Lines")};
  dicttest::Dictionary dictionary{kUpdateFormTypes, existing};
  {
    FormRun run;
    Headless ui(run.procedure(request::ChangeRecord, existing[0]));
    EXPECT_EQ(ui.active().title(), "Changing a KErfs Record");
    ui.press("?OK");
    EXPECT_EQ(run.answer, 1);
    EXPECT_TRUE(ui.messages().empty());
  }
  FormRun run;
  Headless ui(run.procedure(request::ChangeRecord, existing[0]));
  ui.active().choose("?L:REPORTFILETYPE", 1);  // by name: Invoices, Orders
  ui.press("?OK");
  EXPECT_EQ(run.answer, 1);
  EXPECT_EQ(dicttest::stored<KErfsRecord>(KErfsDecl, RFS_K__)[0].RFT_SysID, 2);
}

TEST(UpdateForm, ANameThatIsNoFileTypeIsRefusedAndABlankBoxKeepsTheFileTypeTheSectionHas) {
  const KErfsRecord existing[] = {dicttest::section(4, 9, "Orphan")};
  dicttest::Dictionary dictionary{kUpdateFormTypes, existing};
  FormRun run;
  Headless ui(run.procedure(request::ChangeRecord, existing[0]));
  HeadlessWindow form = ui.active();
  EXPECT_EQ(form.value("?L:REPORTFILETYPE"), "");  // type 9 does not exist
  form.type("?L:REPORTFILETYPE", "Nothing like it");
  EXPECT_EQ(form.control("?L:REPORTFILETYPE").number, form.state().props.focus);
  form.type("?L:REPORTFILETYPE", "");  // a section whose type is gone can still be renamed
  form.type("?RFS:SECTIONNAME", "Renamed");
  ui.press("?OK");
  EXPECT_EQ(run.answer, 1);
  KErfsRecord stored = dicttest::stored<KErfsRecord>(KErfsDecl, RFS_K__)[0];
  EXPECT_EQ(stored.RFT_SysID, 9);
  EXPECT_EQ(stored.SectionName.str(), "Renamed");
}

// The box listed the file types as the form opened; another station then deletes "Invoices" and
// adds "Returns", which takes its Sys ID. "Invoices" accepted in the box is refused, and OK keeps
// the section under its own type, never under "Returns".
TEST(UpdateForm, AFileTypeNameWhoseTypeWasReplacedElsewhereIsRefused) {
  const KErfsRecord existing[] = {dicttest::section(4, 1, "Lines")};
  dicttest::Dictionary dictionary{kUpdateFormTypes, existing};
  FormRun run;
  Headless ui(run.procedure(request::ChangeRecord, existing[0]));
  HeadlessWindow form = ui.active();
  EXPECT_EQ(rt::trim(form.value("?L:REPORTFILETYPE")), "Orders");
  fixture::replaceElsewhere(KErftDecl, RFT_K__, kUpdateFormTypes[1], dicttest::fileType(2, "RET", "Returns"));
  form.type("?L:REPORTFILETYPE", "Invoices");
  EXPECT_EQ(form.control("?L:REPORTFILETYPE").number, form.state().props.focus) << "refused";
  form.type("?RFS:SECTIONNAME", "Renamed");
  ui.press("?OK");  // the box refuses the name again: nothing is written
  EXPECT_TRUE(form.isOpen());
  EXPECT_EQ(dicttest::stored<KErfsRecord>(KErfsDecl, RFS_K__)[0].SectionName.str(), "Lines");
  form.type("?L:REPORTFILETYPE", "Orders");
  ui.press("?OK");
  EXPECT_EQ(run.answer, 1);
  KErfsRecord stored = dicttest::stored<KErfsRecord>(KErfsDecl, RFS_K__)[0];
  EXPECT_EQ(stored.SectionName.str(), "Renamed");
  EXPECT_EQ(stored.RFT_SysID, 1) << "never the type that took the Sys ID";
}

TEST(UpdateForm, ARecordChangedAtAnotherStationIsNotOverwrittenAndItsVersionIsShown) {
  const KErfsRecord existing[] = {dicttest::section(4, 1, "Lines")};
  dicttest::Dictionary dictionary{kUpdateFormTypes, existing};
  FormRun run;
  Headless ui(run.procedure(request::ChangeRecord, existing[0]));
  fixture::ChildProcess other([](const std::function<void()>&) {
    KErfsRecord record;
    rt::Table table(KErfsDecl, record);
    table.open();
    record.SysID = 4;
    table.get(RFS_K__);
    record.SectionName = "Theirs";
    table.put();
    return rt::errorCode();
  });
  ASSERT_EQ(other.wait(), 0);
  HeadlessWindow form = ui.active();
  form.type("?RFS:SECTIONNAME", "Mine");
  ui.answerMessage(Button::Ok);
  form.press("?OK");
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "This record was changed by another station.");
  EXPECT_TRUE(form.isOpen());
  EXPECT_EQ(form.value("?RFS:SECTIONNAME"), "Theirs");
  EXPECT_EQ(dicttest::stored<KErfsRecord>(KErfsDecl, RFS_K__)[0].SectionName.str(), "Theirs");
  form.press("?CANCEL");
  EXPECT_EQ(run.answer, 2);
}

TEST(UpdateForm, DeleteAsksFirstShowsNoWindowAndDeletesOnlyWhenConfirmed) {
  const KErfsRecord existing[] = {dicttest::section(4, 1, "Lines"), dicttest::section(6, 1, "Totals")};
  dicttest::Dictionary dictionary{kUpdateFormTypes, existing};
  for (int answer : {Button::Cancel, Button::Ok}) {
    std::int32_t response = 0;
    std::size_t windows = 0;
    Headless ui(shelltest::onPress([&] {
      KErfs.open();
      RFS.SysID = 6;
      KErfs.watch();
      KErfs.get(RFS_K__);
      GlobalRequest = request::DeleteRecord;
      UpdateRFS();
      response = GlobalResponse;
      windows = ui.windows().size();
      KErfs.close();
    }));
    ui.answerMessage(answer);
    ui.press("?Go");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].caption, "Confirm Delete");
    EXPECT_EQ(response, answer == Button::Ok ? 1 : 2);
    EXPECT_EQ(windows, 1u);  // the caller's alone: the form showed none
  }
  EXPECT_EQ(storedTypeIds(), (std::vector<std::int32_t>{4}));
}

TEST(UpdateForm, TheCallersFileTypeBufferHoldsWhatItHeldAfterTheDropListWasFilled) {
  dicttest::Dictionary dictionary{kUpdateFormTypes};
  FormRun run;
  Headless ui(run.procedure(request::InsertRecord, {}, dicttest::fileType(1, "ORD", "Orders")));
  ui.press("?CANCEL");
  EXPECT_EQ(run.fileTypeAfter.SysID, 1);
  EXPECT_EQ(run.fileTypeAfter.FileType.str(), "Orders");
}

}  // namespace
