// Pointer-move steps of a drag on the editor's page of 500 controls, the dragged control carrying
// 5 drawn descendants, against the same pointer moves with the button held over empty paper (no
// drag), alternated in the same run, through the headless front.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/alternated_rounds.h"
#include "reports/editor/rdftu_gdi.h"
#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "runtime/ui/headless.h"
#include "suite/varnix32/memory_table.h"
#include "tests/support/scratch_folder.h"
#include "tools/fixture/installation_builder.h"

namespace {

namespace ui = rt::ui;

constexpr int kControls = 500;
constexpr std::string_view kRegion = "?PageRegion";

KErcfRecord control(std::int32_t id, std::int32_t parent, std::string_view level, std::int32_t x, std::int32_t y,
                    std::int32_t width, std::int32_t height) {
  KErcfRecord r;
  r.SysID = id;
  r.ParentSysid = parent;
  r.RDF_SysID = 5;
  r.Level = level;
  r.FieldType = level == "B" ? "Other" : "Constant";
  r.FieldName = "Control " + std::to_string(id);
  r.XPOS = x;
  r.YPOS = y;
  r.WIDTH = width;
  r.HEIGHT = height;
  r.PAGETYPE = "1FIL";
  return r;
}

// A report of a body (the upper half of the paper), a parent on it with 5 children, and the
// other controls spread over the body; the lower half of the paper stays empty.
void makeInstallation() {
  static fixture::ScratchFolder folder;  // the current directory while the program runs
  static bool made = false;
  if (made) return;
  KErftRecord type;
  type.SysID = 1;
  type.Type = "ORD";
  type.FileType = "Orders";
  KErdfRecord header;
  header.SysID = 5;
  header.RFT_SysID = 1;
  header.ReportName = "Drag";
  header.RDFCode = "R1";
  header.PAGEHEIGHT = 11000;
  header.PAGEWIDTH = 8500;
  header.TOPMARGIN = header.BOTTOMMARGIN = header.LEFTMARGIN = header.RIGHTMARGIN = 1000;
  std::vector<KErcfRecord> controls{control(1, 1, "B", 0, 0, 6500, 4500), control(2, 1, "F", 100, 100, 2000, 1000)};
  for (int i = 3; i <= 7; ++i) controls.push_back(control(i, 2, "F", 400 + 200 * i, 500, 150, 100));
  for (int i = 8; i <= kControls; ++i) {
    controls.push_back(control(i, 1, "F", 2500 + (i % 20) * 200, 100 + (i / 20) * 170, 150, 100));
  }
  fixture::InstallationBuilder(folder.path())
      .table(KErftDecl, "KERFT.BTV", std::span<const KErftRecord>(&type, 1))
      .table(KErfsDecl, "KERFS.BTV", std::span<const KErfsRecord>{})
      .table(KErflDecl, "KERFL.BTV", std::span<const KErflRecord>{})
      .table(KErdfDecl, "KERDF.BTV", std::span<const KErdfRecord>(&header, 1))
      .table(KErcfDecl, "KERCF.BTV", std::span<const KErcfRecord>(controls));
  MEM.TCEVENT = 1279;
  made = true;
}

// The page window with the report open.
std::unique_ptr<ui::Headless> openPage() {
  makeInstallation();
  auto run = std::make_unique<ui::Headless>(editor::RDFtuGDI);
  ui::HeadlessWindow picker = run->window("Select a Report");
  picker.expand("?List", 1);
  picker.choose("?List", 2);
  picker.press("?Select");
  return run;
}

// Where the control showing `text` stands.
int placeOf(const ui::HeadlessWindow& page, std::string_view text) {
  for (const ui::ControlState& c : page.state().controls) {
    if (c.text == text) return c.at.x;
  }
  return -1;
}

constexpr int kMoves = 200;

// Pointer moves with the button held, pressed first at `at`: alternately 10 units right and back.
// `dragging` says whether the press picks a control up; only the moves are timed.
bench::Took movesFrom(ui::Point at, bool dragging) {
  std::unique_ptr<ui::Headless> run = openPage();
  ui::HeadlessWindow page(*run, run->windows().at(0).id);
  if (page.state().controls.size() < kControls) std::abort();
  page.pointer(ui::Event::MouseDown, kRegion, at);
  int before = placeOf(page, "Control 3");
  page.pointer(ui::Event::MouseMove, kRegion, {at.x + 10, at.y});
  if ((placeOf(page, "Control 3") != before) != dragging) std::abort();
  page.pointer(ui::Event::MouseMove, kRegion, at);
  bench::Took took = bench::timed([&] {
    for (int i = 0; i < kMoves; ++i) page.pointer(ui::Event::MouseMove, kRegion, {at.x + (i % 2 == 0 ? 10 : 0), at.y});
  });
  page.pointer(ui::Event::MouseUp, kRegion, at);
  run->answerMessage(ui::Button::No);
  page.close();
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  // The parent stands at (69, 69): pressed at its top-left corner it is the one dragged. Below the
  // body the paper is empty: the button is held but nothing is dragged.
  bench::compare(
      "DragWithDescendants",
      {.work = "editor drag step, 500 controls, 5 descendants",
       .limit = "the same pointer moves over empty paper",
       .target = {3}},
      [] {
        return movesFrom({70, 70}, true);
      },
      [] {
        return movesFrom({300, 500}, false);
      });
  return bench::runAll(argc, argv);
}
