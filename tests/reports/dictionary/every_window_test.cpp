// Every window of the report dictionary and its launcher is made from its description and opened
// without a user: a field its description names in no table of the window, a list without its
// buttons or a sheet of orders without one tab per order ends the program before a user sees it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "reports/designer/update_rdf.h"
#include "reports/dictionary/browse_rfs.h"
#include "reports/dictionary/browse_rft.h"
#include "reports/dictionary/field_list_browses.h"
#include "reports/dictionary/field_list_resequencing.h"
#include "reports/dictionary/new_rfl.h"
#include "reports/dictionary/new_rfs.h"
#include "reports/dictionary/rflfe.h"
#include "reports/dictionary/selection_lists.h"
#include "reports/dictionary/update_rfl.h"
#include "reports/dictionary/update_rfs.h"
#include "reports/dictionary/update_rft.h"
#include "reports/launcher/dummy_open.h"
#include "suite/varnix32/shared_globals.h"
#include "tests/reports/dictionary/dictionary_test_support.h"

namespace {

struct WindowCase {
  const char* name;
  void (*procedure)();
  std::int32_t request;  // what the caller asks: a browse is opened plainly, a form to insert
  const char* title;

  friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

const WindowCase kWindows[] = {
    {"BrowseRFT", BrowseRFT, 0, "Browse the KErft File"},
    {"BrowseRFS", BrowseRFS, 0, "Browse the KErfs File"},
    {"BrowseRFL", BrowseRFL, 0, "Browse the KErfl File"},
    {"BrowseRFL_K_RFT", BrowseRFL_K_RFT, 0, "Browse the KErfl File"},
    {"NewRFS", NewRFS, 0, "Browse Records"},
    {"NewRFL", NewRFL, 0, "Browse Records"},
    {"BrowseRFLReseq", BrowseRFLReseq, 0, "Browse the KErfl File"},
    {"ReseqRFL", ReseqRFL, 0, "Browse Records"},
    {"SelectKErft", SelectKErft, request::SelectRecord, "Select a KErft Record"},
    {"SelectKErfs", SelectKErfs, request::SelectRecord, "Select a KErfs Record"},
    {"UpdateRFT", UpdateRFT, request::InsertRecord, "Adding a KErft Record"},
    {"UpdateRFS", UpdateRFS, request::InsertRecord, "Adding a KErfs Record"},
    {"UpdateRFL", UpdateRFL, request::InsertRecord, "Update RFL"},
    {"RFLfe", RFLfe, request::InsertRecord, "Record Will Be Added"},
    {"UpdateRDF", UpdateRDF, request::InsertRecord, "Record Will Be Added"},
    {"DummyOpen", DummyOpen, 0, "Report Designer"},
};

class EveryWindow : public ::testing::TestWithParam<WindowCase> {
 protected:
  dicttest::Dictionary dictionary{std::span<const KErftRecord>{}};
};

TEST_P(EveryWindow, OpensFromItsDescriptionAndCloses) {
  const WindowCase& window = GetParam();
  rt::ui::Headless ui([&window] {
    GlobalRequest = window.request;
    window.procedure();
  });
  ASSERT_FALSE(ui.haltText()) << *ui.haltText();
  EXPECT_EQ(ui.active().title(), window.title);
  ui.active().close();
  ui.waitIdle();
  EXPECT_FALSE(ui.haltText()) << *ui.haltText();
}

INSTANTIATE_TEST_SUITE_P(ReportDictionary, EveryWindow, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
