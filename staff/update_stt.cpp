/*
 * Builds the six-tab form of one staff member and hands it to the shared update form driver. A
 * small builder stacks prompts, entries and check boxes line by line for the first five tabs,
 * binding each control to a field of the thread's record buffer `STT`; the notes tab is laid out
 * by hand. The distance goes through a binding of its own that rounds what is typed. The window is
 * described only when the driver calls for it, so the bindings belong to the thread that makes
 * that call.
 */
#include "staff/update_stt.h"

#include <memory>
#include <string>
#include <vector>

#include "runtime/data/record_binding.h"
#include "shell/templates/field_recall.h"
#include "shell/templates/update_form.h"
#include "staff/staff_writers.h"
#include "staff/tables/kestt_table.h"

namespace ui = rt::ui;
using ui::Role;

namespace {

// The distance: a whole number of units shown with one decimal place; what is typed is rounded
// to whole units, half away from zero.
class WholeUnits final : public rt::BoundValue {
 public:
  // Wraps the field's ordinary binding, which it keeps for as long as the control holds this
  // object. Reading passes straight through; only writing is changed.
  explicit WholeUnits(rt::Long& field) : field_(rt::bindingOf(field)) {}
  rt::Value get() const override { return field_->get(); }
  // Rounds before the inner binding sees the value, so the result does not depend on how a
  // fraction is converted to a whole number. Typing 12.5 stores 13, and 12.4 stores 12.
  void set(const rt::Value& value) override { field_->set(rt::Value::number(value.asNumber().rounded(0))); }

 private:
  std::shared_ptr<rt::BoundValue> field_;
};

// The recall record of every staff form of the run.
shell::FieldRecall staffRecall{shell::RecallScope::Run};

constexpr int kPromptX = 10;
constexpr int kEntryX = 110;
int lineY(int line) { return 22 + 14 * line; }

// Controls of one tab, laid out a line each.
class TabLines {
 public:
  // A prompt and its entry; the entry's use name is "?STT:" and the field's name.
  template <class Field>
  TabLines& entry(const std::string& prompt, const std::string& name, const std::string& picture, Field& field,
                  const std::string& tip, int width = 60) {
    // Turns the field into a binding and passes it to the overload below. A temporary binding
    // cannot bind to `Field&`, so it selects that overload, which has no default width.
    return entry(prompt, name, picture, rt::bindingOf(field), tip, width);
  }
  TabLines& entry(const std::string& prompt, const std::string& name, const std::string& picture,
                  std::shared_ptr<rt::BoundValue> field, const std::string& tip, int width) {
    // The line number is taken once and advanced, so prompt and entry share one height and the
    // next call starts a line lower.
    int y = lineY(line_++);
    controls_.push_back(ui::prompt("?STT:" + name + ":PROMPT", prompt, {kPromptX, y, 96, 10}));
    controls_.push_back(ui::entry("?STT:" + name, picture, {kEntryX, y, width, 10}).use(std::move(field)).tip(tip));
    return *this;
  }
  // A check box that is 1 when checked.
  TabLines& check(const std::string& text, const std::string& name, rt::Byte& field, const std::string& tip) {
    // Adds a single control, where an entry adds two; code that picks children by position must
    // count accordingly.
    controls_.push_back(ui::check("?STT:" + name, text, {kEntryX, lineY(line_++), 60, 10}).use(field).tip(tip));
    return *this;
  }
  // Moves the collected controls into the tab, so this is the last call on a builder. The result
  // is returned by value and outlives the temporary builder the chains below start from.
  ui::ControlDesc tab(const std::string& use, const std::string& text) {
    ui::ControlDesc made = ui::tab(use, text);
    made.children = std::move(controls_);
    return made;
  }

 private:
  std::vector<ui::ControlDesc> controls_;
  int line_ = 0;
};

constexpr const char* kPhone = "@K<##-####K";
constexpr const char* kUnits = "@n3";

// Ten lines, ending with the pager's area code; its number opens the next tab. The builder is a
// named variable because the finished tab is still changed afterwards.
ui::ControlDesc generalTab() {
  TabLines lines;
  lines.entry("Sys ID:", "SYSID", "@n-14", STT.SYSID, "Staff Sys ID");
  lines.entry("&Staff Code:", "STAFFCODE", "@s3", STT.STAFFCODE, "Staff Code", 24)
      .entry("&Region:", "REGION", "@s10", STT.REGION, "Region installer works in", 48)
      .entry("&Name:", "NAME", "@s40", STT.NAME, "Staff Name", 140)
      .entry("&Company:", "COMPANY", "@s40", STT.COMPANY, "Staff Company", 140)
      .entry("Area:", "PH_A", "@s3", STT.PH_A, "area code", 24)
      .entry("Phone:", "PH_N", kPhone, STT.PH_N, "phone number", 48)
      .entry("Area:", "FX_A", "@s3", STT.FX_A, "Fax area", 24)
      .entry("Fax:", "FX_N", kPhone, STT.FX_N, "Fax number", 48)
      .entry("Area:", "PG_A", "@s3", STT.PG_A, "Pager area code", 24);
  ui::ControlDesc tab = lines.tab("?TAB:1", "General");
  // The next two lines rely on Sys ID being added first: child 0 is its prompt and child 1 its
  // entry. A line put before it would move both the first-field role and the read-only mark to the
  // wrong controls.
  tab.children.front().role(Role::FirstField);
  tab.children[1].readOnly();  // the staff member's number: a change cannot renumber him
  return tab;
}

// The pager and cell phone numbers use the plain text picture "@s10", unlike phone and fax, which
// use `kPhone`. The last two lines are the office address, whose city, state and zip code follow
// on the next tab.
ui::ControlDesc generalTab2() {
  return TabLines()
      .entry("Pager:", "PG_N", "@s10", STT.PG_N, "Pager number", 48)
      .entry("Area:", "CELL_A", "@s3", STT.CELL_A, "Cell phone area code", 24)
      .entry("Cell phone:", "CELL_N", "@s10", STT.CELL_N, "Cell phone number", 48)
      .entry("&Address 1:", "ADDRESS1", "@s30", STT.ADDRESS1, "Address Line 1", 120)
      .entry("Address 2:", "ADDRESS2", "@s30", STT.ADDRESS2, "Staff Address Line 2", 120)
      .entry("&City:", "CITY", "@s20", STT.CITY, "City", 80)
      .entry("&State:", "STATE", "@s5", STT.STATE, "State", 24)
      .entry("&Zip:", "ZIP", "@s10", STT.ZIP, "Zip Code", 48)
      .entry("&Address 1:", "OFFICEADDRESS1", "@s30", STT.OFFICEADDRESS1, "Office Address Line 1", 120)
      .entry("&Address 2:", "OFFICEADDRESS2", "@s30", STT.OFFICEADDRESS2, "Office Address Line 2", 120)
      .tab("?TAB:2", "General (cont.)");
}

// The week starts here and runs on over the next two tabs wherever the lines run out: Tuesday's
// check box and morning units are here, its afternoon units on tab 4.
ui::ControlDesc generalTab3() {
  return TabLines()
      .entry("&City:", "OFFICECITY", "@s20", STT.OFFICECITY, "Office City", 80)
      .entry("&State:", "OFFICESTATE", "@s5", STT.OFFICESTATE, "Office State", 24)
      .entry("&Zip code:", "OFFICEZIP", "@s10", STT.OFFICEZIP, "Office Zip Code", 48)
      .entry("&Start Time:", "STARTTIME", "@t3", STT.STARTTIME, "Normal Starting Time", 48)
      .entry("&End Time:", "ENDTIME", "@t3", STT.ENDTIME, "Normal End Time - Time off", 48)
      .check("&Mon", "MON", STT.MON, "Available Monday")
      .entry("Mon AMU nits:", "MONAMUNITS", kUnits, STT.MONAMUNITS, "Mon AM", 24)
      .entry("Mon PMU nits:", "MONPMUNITS", kUnits, STT.MONPMUNITS, "Mon PM", 24)
      .check("Tue", "TUE", STT.TUE, "Available Tuesday")
      .entry("Tue AMU nits:", "TUEAMUNITS", kUnits, STT.TUEAMUNITS, "Tue AM", 24)
      .tab("?TAB:3", "General (cont. 2 )");
}

// The fullest tab, with eleven lines; a further line needs another to move to tab 5. Saturday's
// check box is here, its units on the next tab.
ui::ControlDesc generalTab4() {
  return TabLines()
      .entry("Tue PMU nits:", "TUEPMUNITS", kUnits, STT.TUEPMUNITS, "Tue PM", 24)
      .check("Wed", "WED", STT.WED, "Available Wednesday")
      .entry("Wed AMU nits:", "WEDAMUNITS", kUnits, STT.WEDAMUNITS, "Wed AM", 24)
      .entry("Wed PMU nits:", "WEDPMUNITS", kUnits, STT.WEDPMUNITS, "Wed PM", 24)
      .check("Thu", "THU", STT.THU, "Available Thursday")
      .entry("Thu AMU nits:", "THUAMUNITS", kUnits, STT.THUAMUNITS, "Thu AM", 24)
      .entry("Thu PMU nits:", "THUPMUNITS", kUnits, STT.THUPMUNITS, "Thu PM", 24)
      .check("Fri", "FRI", STT.FRI, "Available Friday")
      .entry("Fri AMU nits:", "FRIAMUNITS", kUnits, STT.FRIAMUNITS, "Fri AM", 24)
      .entry("Fri PMU nits:", "FRIPMUNITS", kUnits, STT.FRIPMUNITS, "Fri PM", 24)
      .check("Sat", "SAT", STT.SAT, "Available Saturday")
      .tab("?TAB:4", "General (cont. 3 )");
}

// The distance is passed as a ready binding so that typed values go through `WholeUnits`; passing
// the field itself would give it the ordinary binding without that rounding.
ui::ControlDesc generalTab5() {
  return TabLines()
      .entry("Sat AMU nits:", "SATAMUNITS", kUnits, STT.SATAMUNITS, "Sat AM", 24)
      .entry("Sat PMU nits:", "SATPMUNITS", kUnits, STT.SATPMUNITS, "Sat PM", 24)
      .check("Sun", "SUN", STT.SUN, "Available Sunday")
      .entry("Sun AMU nits:", "SUNAMUNITS", kUnits, STT.SUNAMUNITS, "Sun AM", 24)
      .entry("Sun PMU nits:", "SUNPMUNITS", kUnits, STT.SUNPMUNITS, "Sun PM", 24)
      .entry("Daily &Resource Capability:", "DAILYRESOURCECAPABILITY", "@n11", STT.DAILYRESOURCECAPABILITY,
             "Number of resources available daily", 48)
      .entry("Distance:", "DISTANCE", "@n-10.1", std::make_shared<WholeUnits>(STT.DISTANCE),
             "Distance from given point", 48)
      .tab("?TAB:5", "General (cont. 4 )");
}

// Does not use the line builder, because the text box stands below its prompt and takes nearly the
// whole sheet: it starts at 36 and ends at 166.
ui::ControlDesc notesTab() {
  return ui::tab("?TAB:6", "Notes",
                 {ui::prompt("?STT:NOTES:PROMPT", "&Notes:", {kPromptX, lineY(0), 40, 10}),
                  ui::text("?STT:NOTES", {kPromptX, lineY(1), 316, 130}).use(STT.NOTES).tip("Memo")});
}

// The buttons are controls of the window and not of a tab, so they stay in reach whichever tab is
// open. They start at 180, below the sheet's end at 176.
ui::WindowDesc sttFormWindow() {
  return ui::window("Update the KEstt File", {0, 0, 344, 200})
      .mdi()
      .centred()
      .font("MS Sans Serif", 8)
      .controls({
          ui::sheet("?CURRENTTAB", {4, 4, 336, 172},
                    {generalTab(), generalTab2(), generalTab3(), generalTab4(), generalTab5(), notesTab()}),
          ui::button("?OK", "&OK", {246, 180, 45, 14}).defaultButton().role(Role::Ok),
          ui::button("?CANCEL", "Cancel", {295, 180, 45, 14}).role(Role::Cancel),
      });
}

}  // namespace

// The two keys given texts are the unique ones, the only keys on which a duplicate can be refused.
// Name, zip code, region and distance may repeat between staff members.
void STTfe() {
  shell::RunUpdateForm({
      .procedure = "STTfe",
      .table = &KEstt,
      .writers = kSttWriters,
      .tables = {&KEstt},
      .window = sttFormWindow,
      .recall = &staffRecall,
      .keyTexts = {{&STT_BySysID, "By Sys ID"}, {&STT_ByStaffCode, "By Staff Code"}},
  });
}
