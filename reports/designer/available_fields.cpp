/*
 * Shows the sections and fields of one source type as a tree in a window of its own. The rows are
 * read once into a queue, the window lists that queue directly, and double-clicks look the chosen
 * row up in it again. Queue, shown text and list number all belong to one local object, which
 * therefore has to outlive the window. Tables are opened before the rows are built and released
 * after the event loop ends.
 */
#include "reports/designer/available_fields.h"

#include <string>
#include <vector>

#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "reports/tables/section_fields.h"
#include "runtime/base/bindings.h"
#include "runtime/base/queue.h"
#include "runtime/data/errors.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/window.h"
#include "shell/font_scaling.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"

namespace {

namespace ui = rt::ui;

constexpr std::string_view kAvailableFieldsProcedure = "AvailableFields";
// The sign carries the contracted state and the magnitude the depth, so -1 is a closed row at
// depth 1 that holds the rows of level 2 after it.
constexpr std::int32_t kSectionLevel = -1;  // shown contracted
constexpr std::int32_t kFieldLevel = 2;
constexpr std::size_t kSelectedShown = 30;

struct FieldRow {
  rt::String<60> NAME;
  std::int32_t LEVEL = 0;
  std::int32_t FIELDID = 0;  // the field's RFL:SysID; 0 on a section
};

class FieldList {
 public:
  void run() {
    rt::BindScope bindings;
    rt::Table* const tables[] = {&KErdf, &KErfl, &KErfs, &KErft};
    shell::openTablesForUse(tables);
    rt::Bindings::current().bind("RFL:Sequence", bindingOf(RFL.Sequence));
    // Runs before the window opens: when the source type cannot be read, the message comes first
    // and the window then opens on the emptied queue.
    build();
    ui::Window window(describe());
    window.open();
    std::uint16_t instance = shell::RegisterWindow(kAvailableFieldsProcedure);
    shell::ScaleWindowFont();
    shell::RestoreWindowPosition(shell::kPositionIni, kAvailableFieldsProcedure);
    shell::acceptEvents(window, " " + std::string(kAvailableFieldsProcedure),
                        [&](int event, int field) { take(window, event, field); });
    shell::releaseTablesForUse(tables);
    shell::UnregisterWindow(instance);
    shell::answerCaller(0);
  }

 private:
  ui::WindowDesc describe() {
    return ui::window("Available Fields", {0, 0, 140, 220})
        .mdi()
        .resizable()
        .font("MS Sans Serif", 8)
        .alert(ui::Key::Esc)
        .controls({
            ui::list("?LIST", {4, 4, 132, 196}, "240LT@s60@").from(rows_).alert(ui::Key::MouseLeft2).numbered(list_),
            ui::string("?SELECTEDFIELD", "", {4, 204, 132, 10}).use(selected_).picture("@s30"),
        });
  }

  // The sections of the source type that have fields, each followed by its fields in sequence.
  void build() {
    rows_.free();
    RFT.SysID = AvailRFTSysID;
    KErft.get(RFT_K__);
    if (rt::errorCode() != 0) {
      ui::message(std::to_string(rt::errorCode()) + " " + rt::error(), "Getting RFT");
      return;
    }
    // The section arrives as an argument, but the field callback takes none and reads the RFL
    // buffer, so the walk has to leave the current field there at each call.
    reports::walkSectionFields(
        RFT.SysID,
        [&](const KErfsRecord& section) { rows_.add({.NAME = section.SectionName.clipped(), .LEVEL = kSectionLevel}); },
        [&] { rows_.add({.NAME = RFL.FieldName.clipped(), .LEVEL = kFieldLevel, .FIELDID = RFL.SysID}); });
  }

  void take(ui::Window& window, int event, int field) {
    switch (event) {
      case ui::Event::Rejected:
        ui::beep(150, 16);
        window.select(field);
        break;
      case ui::Event::AlertKey:
        // Escape is alerted on the window and arrives as the same event, so both the control and
        // the key are tested; Escape falls through and does nothing.
        if (field == list_ && ui::keycode() == ui::Key::MouseLeft2) showSelected(window);
        break;
      case ui::Event::GainFocus:
      case ui::Event::Sized:
      case ui::Event::Refresh: window.display(); break;
      case ui::Event::CloseWindow:
      case ui::Event::CloseDown: shell::SaveWindowPosition(shell::kPositionIni, kAvailableFieldsProcedure); break;
      default: break;
    }
  }

  void showSelected(ui::Window& window) {
    ui::beep(150, 16);
    const FieldRow* row = rows_.get(static_cast<std::size_t>(window.choice(list_)));
    // No row and a section (FIELDID 0) both give an empty text. A field name of 45 characters is
    // cut to its first 30, the length of the text's picture.
    selected_ = row != nullptr && row->FIELDID != 0 ? row->NAME.str().substr(0, kSelectedShown) : std::string{};
    window.display();
  }

  // The tree column takes the text from one queue field and its level from the next, so LEVEL has
  // to stay directly behind NAME.
  rt::Queue<FieldRow> rows_{{rt::queueField("AFQ:NAME", &FieldRow::NAME), rt::queueField("AFQ:LEVEL", &FieldRow::LEVEL),
                             rt::queueField("AFQ:FIELDID", &FieldRow::FIELDID)}};
  std::string selected_;
  // Receives the number of ?LIST through numbered() in describe(); the event code compares against
  // it.
  int list_ = 0;
};

}  // namespace

void AvailableFields() { FieldList().run(); }
