/*
 * Shows a tree of sections and fields in a window driven by thread messages instead of by its
 * caller. `run` opens the tables, places the window while hidden, takes the messages already
 * waiting and then loops over events. `takeMessages` refills or empties the row queue and shows or
 * hides the window to match, and `take` turns a drag into drop data from the same queue. The
 * window's list reads that queue directly, so the object must outlive the window.
 */
#include "reports/editor/available_fields.h"

#include <cstdint>
#include <memory>
#include <string>

#include "reports/editor/thread_messages.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/section_fields.h"
#include "runtime/base/bindings.h"
#include "runtime/base/queue.h"
#include "runtime/data/errors.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/guarded_open.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/memory_table.h"

namespace editor {
namespace {

namespace ui = rt::ui;

constexpr std::string_view kProcedure = "AvailableFields";
constexpr std::int32_t kSectionLevel = -1;  // a closed tree node at level 1
constexpr std::int32_t kFieldLevel = 2;

struct FieldRow {
  rt::String<60> NAME;
  std::int32_t LEVEL = 0;
  std::int32_t SYSID = 0;
};

class FieldList {
 public:
  void run() {
    rt::BindScope bindings;
    rt::Table* const tables[] = {&KErfl, &KErfs};
    shell::openTablesForUse(tables);
    // KLTC is opened apart from the array, so it also needs its own close at the end of `run`.
    shell::OpenTableForUse(KLTC, 1);
    rt::Bindings& names = rt::Bindings::current();
    names.bind("RFL:Sequence", rt::bindingOf(RFL.Sequence));
    names.bindGroup(std::make_shared<rt::RecordBinding>("TC", TC));
    ui::Window window(describe());
    window.open();
    std::uint16_t instance = shell::RegisterWindow(kProcedure);
    shell::ScaleWindowFont();
    // Needed before the first `takeMessages`, which asks for messages by this thread number.
    ownThread_ = ui::thread();
    window.setProp(0, ui::Prop::Hidden, 1);
    // The default place is set first, so that a stored position can replace it; in the other order
    // the default would override what the user chose.
    besideThePage(window);
    shell::RestoreWindowPosition(shell::kPositionIni, kProcedure);
    // Takes messages sent before the event loop starts, which would otherwise wait for a later
    // event.
    takeMessages(window);
    shell::acceptEvents(window, " " + std::string(kProcedure), [&](int event, int) { take(window, event); });
    shell::releaseTablesForUse(tables);
    shell::CloseTableForUse(KLTC);
    shell::UnregisterWindow(instance);
    shell::answerCaller(0);
  }

 private:
  ui::WindowDesc describe() {
    // Esc and Alt+F4 are alerted, so they arrive as events, and `take` has no case for them.
    return ui::window("Available Fields", {0, 0, 130, 220})
        .mdi()
        .resizable()
        .font("MS Sans Serif", 8)
        .alert(ui::Key::Esc)
        .alert(ui::Key::AltF4)
        .controls({ui::list("?List", {4, 4, 122, 212}, "240LT@s60@").from(rows_).drag(kDragId).numbered(list_)});
  }

  // Until the user places it, the list stands beside the page window, which lies at the left
  // of the frame's area and is 560 units wide at the design's font size, as wide as this
  // window's units there: both grow alike with the font size the settings give (an area too
  // narrow for both keeps as much of the list inside as it can).
  static void besideThePage(ui::Window& window) {
    constexpr int kPageRight = 568;
    constexpr int kDesignFontSize = 8;
    // Multiplying before dividing keeps the fraction until the end: at font size 8 the result is
    // 568, at size 9 it is 568 * 9 / 8 = 639.
    window.setProp(0, ui::Prop::X, kPageRight * window.propNumber(0, ui::Prop::FontSize) / kDesignFontSize);
  }

  void take(ui::Window& window, int event) {
    // The message event's number is known only at run time, so it cannot be a case of the switch.
    // The test against 0 keeps an unset number from matching.
    if (event == MEM.TCEVENT && MEM.TCEVENT != 0) takeMessages(window);
    switch (event) {
      case ui::Event::Drag: ui::setDropId(dropData(window)); break;
      case ui::Event::CloseWindow:
      case ui::Event::CloseDown:
        rows_.free();
        shell::SaveWindowPosition(shell::kPositionIni, kProcedure);
        break;
      case ui::Event::GainFocus:
      case ui::Event::Sized: window.display(); break;
      default: break;
    }
  }

  // "AF:" and the SysID of the row dragged; empty when no row is chosen.
  std::string dropData(ui::Window& window) {
    // A section row yields "AF:0", since `fill` gives it no SYSID; a field with SysID 57 yields
    // "AF:57".
    const FieldRow* row = rows_.get(static_cast<std::size_t>(window.choice(list_)));
    return row == nullptr ? "" : "AF:" + std::to_string(row->SYSID);
  }

  void takeMessages(ui::Window& window) {
    // Loops until no message is left, so one event can serve several; the last message decides
    // what is shown.
    while (std::optional<KltcRecord> message = takeThreadMessage(ownThread_)) {
      if (message->Code == kShowFields) {
        fill(message->FileType);
        if (rows_.records() == 0) {
          window.setProp(0, ui::Prop::Hidden, 1);
        } else {
          window.setProp(0, ui::Prop::Hidden, 0);
          window.display();
        }
      } else if (message->Code == kEmptyList) {
        rows_.free();
        window.setProp(0, ui::Prop::Hidden, 1);
      }
    }
  }

  void fill(std::int32_t fileType) {
    rows_.free();
    // Rows are added in the order of the walk, and the levels make each field a child of the
    // section row before it. The section comes as an argument, but the field is read from the
    // global RFL buffer.
    reports::walkSectionFields(
        fileType,
        [&](const KErfsRecord& section) { rows_.add({.NAME = section.SectionName.clipped(), .LEVEL = kSectionLevel}); },
        [&] { rows_.add({.NAME = RFL.FieldName.clipped(), .LEVEL = kFieldLevel, .SYSID = RFL.SysID}); });
  }

  static constexpr std::string_view kDragId = "NewField";
  rt::Queue<FieldRow> rows_{{rt::queueField("FQ:NAME", &FieldRow::NAME), rt::queueField("FQ:LEVEL", &FieldRow::LEVEL),
                             rt::queueField("FQ:SYSID", &FieldRow::SYSID)}};
  int list_ = 0;
  int ownThread_ = 0;
};

}  // namespace

void AvailableFields() { FieldList().run(); }

}  // namespace editor
