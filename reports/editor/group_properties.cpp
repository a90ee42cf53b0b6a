// The group dialog: the group's own fields and its member list, on working copies of the page's
// queues and counter that only Save makes the page's.
#include <algorithm>
#include <string>
#include <vector>

#include "reports/editor/field_properties.h"
#include "reports/editor/listed_fields.h"
#include "reports/editor/property_dialog.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"

namespace editor {
namespace {

namespace ui = rt::ui;

// Seven characters long; `run` skips the same seven when it takes the group's own name out of the
// page name.
constexpr std::string_view kGroupPrefix = "GROUP: ";

// One line of the member list. CHILDID ties it to its RQ entry, while SEQUENCE is rewritten from
// the row's position after every rebuild or move.
struct MemberRow {
  rt::String<30> NAME;
  std::int32_t SEQUENCE = 0;
  std::int32_t CHILDID = 0;
};

// Control numbers of the fields and buttons that `take`, the list methods or the dialog runner
// must recognise; controls that only edit their bound value have none here.
struct GroupControls {
  int name = 0, multiLine = 0, heightLocked = 0, xpos = 0, ypos = 0, typeface = 0, fontSize = 0, fontColour = 0,
      font = 0, fontStyle = 0, members = 0, insert = 0, change = 0, remove = 0, up = 0, down = 0, save = 0, cancel = 0;
};

// Entries are bound straight to the record `r`, which is the dialog's own TRQ_, so typing changes
// neither the page nor the working queues.
ui::WindowDesc groupWindow(KErcfRecord& r, rt::String<255>& groupName, rt::Queue<MemberRow>& rows, GroupControls& c) {
  return ui::window("Field's Properties", {0, 0, 440, 262})
      .font("MS Sans Serif", 8)
      .centred()
      .controls({
          ui::prompt("?TRQ:SEQUENCE:Prompt", "Sequence:", {6, 6, 60, 10}),
          ui::entry("?TRQ:SEQUENCE", "@n_6", {70, 6, 40, 10}).use(r.Sequence),
          ui::prompt("?GROUPSNAME:Prompt", "Group's Name:", {6, 20, 60, 10}),
          ui::entry("?GROUPSNAME", "@s255", {70, 20, 220, 10}).use(groupName).numbered(c.name),
          ui::option("?TRQ:ALIGNMENT", "Alignment:", {6, 34, 200, 22},
                     {ui::radio("?TRQ:ALIGNMENT:Radio1", "Left", {10, 44, 34, 10}).value("L"),
                      ui::radio("?TRQ:ALIGNMENT:Radio2", "Center", {46, 44, 38, 10}).value("C"),
                      ui::radio("?TRQ:ALIGNMENT:Radio3", "Right", {86, 44, 34, 10}).value("R"),
                      ui::radio("?TRQ:ALIGNMENT:Radio4", "Decimal", {122, 44, 42, 10}).value("D"),
                      ui::radio("?TRQ:ALIGNMENT:Radio5", "None", {166, 44, 34, 10}).value("N")})
              .use(r.ALIGNMENT),
          ui::prompt("?TRQ:OFFSET:Prompt", "Indent:", {6, 60, 60, 10}),
          ui::spin("?TRQ:OFFSET", "@n3", {70, 60, 40, 10}, 0, 999).use(r.OFFSET),
          ui::check("?TRQ:MULTILINEFIELD", "Multi-line Field:", {6, 74, 100, 10})
              .use(r.MULTILINEFIELD)
              .numbered(c.multiLine),
          ui::check("?TRQ:TEXTBOXHEIGHTLOCKED", " Make height the maximum", {120, 74, 120, 10})
              .use(r.TEXTBOXHEIGHTLOCKED)
              .numbered(c.heightLocked),
          ui::prompt("?TRQ:PAGETYPE:Prompt", "Page Type:", {6, 88, 60, 10}),
          ui::entry("?TRQ:PAGETYPE", "@s10", {70, 88, 50, 10}).use(r.PAGETYPE),
          ui::prompt("?TRQ:XPOS:Prompt", "Horizontal Start:", {6, 102, 60, 10}),
          ui::entry("?TRQ:XPOS", "@n_6", {70, 102, 40, 10}).use(r.XPOS).numbered(c.xpos),
          ui::string("?Measurements", "All mesurements are in one-thousandths of an inch.", {114, 102, 180, 10}),
          ui::prompt("?TRQ:YPOS:Prompt", "Vertical Start:", {6, 116, 60, 10}),
          ui::entry("?TRQ:YPOS", "@n_6", {70, 116, 40, 10}).use(r.YPOS).numbered(c.ypos),
          ui::prompt("?TRQ:WIDTH:Prompt", "Width:", {6, 130, 60, 10}),
          ui::entry("?TRQ:WIDTH", "@n_6", {70, 130, 40, 10}).use(r.WIDTH),
          ui::prompt("?TRQ:HEIGHT:Prompt", "Height:", {130, 130, 40, 10}),
          ui::entry("?TRQ:HEIGHT", "@n_6", {174, 130, 40, 10}).use(r.HEIGHT),
          ui::prompt("?TRQ:REPEATDIRECTION:Prompt", "Angle:", {6, 144, 60, 10}),
          ui::entry("?TRQ:REPEATDIRECTION", "@n-_6.1", {70, 144, 40, 10}).use(r.REPEATDIRECTION),
          ui::string("?AngleUnit", "Tenth of a degree", {114, 144, 80, 10}),
          ui::panel("?FontPanel", {4, 160, 292, 48}),
          ui::prompt("?TRQ:TYPEFACE:Prompt", "Type Face:", {10, 164, 56, 10}),
          ui::entry("?TRQ:TYPEFACE", "@s255", {70, 164, 150, 10}).use(r.TYPEFACE).numbered(c.typeface),
          ui::prompt("?TRQ:FONTSIZE:Prompt", "Font Size:", {10, 178, 56, 10}),
          ui::entry("?TRQ:FONTSIZE", "@n_4", {70, 178, 30, 10}).use(r.FONTSIZE).numbered(c.fontSize),
          ui::prompt("?TRQ:FONTCOLOR:Prompt", "Font Color:", {110, 178, 44, 10}),
          ui::entry("?TRQ:FONTCOLOR", "@n_9", {156, 178, 50, 10}).use(r.FONTCOLOR).numbered(c.fontColour),
          ui::button("?Font", "Font", {230, 164, 56, 14}).font("", 0, -1, 700).numbered(c.font),
          ui::prompt("?TRQ:FONTSTYLE:Prompt", "Font Style", {10, 192, 56, 10}),
          ui::entry("?TRQ:FONTSTYLE", "@n_9", {70, 192, 50, 10}).use(r.FONTSTYLE).numbered(c.fontStyle),
          ui::string("?FieldsInGroup", "Fields in Group", {304, 6, 130, 10}),
          ui::list("?Members", {304, 18, 130, 150}, "120L(2)@s30@")
              .from(rows)
              .drop("NewField")
              .acceptsEnter()  // Enter changes the member, as "Change" does
              .alert(ui::Key::Insert)
              .alert(ui::Key::Delete)
              .alert(ui::Key::CtrlUp)
              .alert(ui::Key::CtrlDown)
              .alert(ui::Key::MouseRight)
              .numbered(c.members),
          ui::button("?Insert", "Insert", {304, 172, 42, 14}).numbered(c.insert),
          ui::button("?Change", "Change", {348, 172, 42, 14}).numbered(c.change),
          ui::button("?Delete", "Delete", {392, 172, 42, 14}).numbered(c.remove),
          ui::button("?FieldUp", "Field Up", {304, 190, 64, 14}).numbered(c.up),
          ui::button("?FieldDown", "Field Down", {370, 190, 64, 14}).numbered(c.down),
          ui::button("?Save", "Save", {324, 240, 54, 14}).defaultButton().numbered(c.save),
          ui::button("?Cancel", "Cancel", {380, 240, 54, 14}).numbered(c.cancel),
      });
}

// Edits one group in two layers: the group's own record in TRQ_, and members, pairs and page
// entries in working_. Member actions change working_ at once and then rebuild or renumber the
// visible rows; `run` joins both layers and copies them to the page after Save.
class GroupDialog {
 public:
  GroupDialog(std::int32_t& counter, PageModel& model, int control)
      : counter_(counter), model_(model), control_(control), working_(model), workingCounter_(counter) {}

  void run() {
    FqEntry* fq = drawnEntryOf(working_, control_);
    RqEntry* group = fq == nullptr ? nullptr : entryOf(working_, fq->CHILDID);
    if (group == nullptr) return;
    groupId_ = group->CHILDID;
    TRQ_ = *group;
    std::string_view name = fq->NAME.view();
    // 7 + 23 makes the 30 characters of a page name: "GROUP: Totals" gives "Totals", and a name of
    // seven characters or fewer gives an empty one.
    groupName_ = name.size() > 7 ? name.substr(7, 23) : std::string_view();
    PropertyDialogDesc desc{
        .procedure = "FieldProperties_G_Group",
        .window = groupWindow(TRQ_.RECORD, groupName_, rows_, c_),
        .save = &c_.save,
        .cancel = &c_.cancel,
        .name = fq->NAME.str(),
    };
    // `w_` must be set first, because the three calls after it work on the window through it.
    desc.onOpen = [this](ui::Window& w) {
      w_ = &w;
      applyName();
      buildList();
      showHeightLocked();
    };
    desc.onEvent = [this](ui::Window&, int event, int field) { take(event, field); };
    // Cancel returns before anything reaches the page. After Save, TRQ_ replaces the group's whole
    // working entry, so a change made to that entry directly in working_ would be lost.
    if (!runPropertyDialog(desc)) return;
    *entryOf(working_, groupId_) = TRQ_;
    // The counter goes back together with the queues, since members added here took their CHILDIDs
    // from it.
    counter_ = workingCounter_;
    // Only these four queues are handed over; a change to another part of working_ would not reach
    // the page.
    model_.FQ = working_.FQ;
    model_.RQ = working_.RQ;
    model_.PQ = working_.PQ;
    model_.CQ = working_.CQ;
  }

 private:
  void take(int event, int field) {
    ui::Window& w = *w_;
    // The four font values are not typed: focus moves on to the Font button, whose dialog sets
    // them together.
    if (event == ui::Event::Selected &&
        (field == c_.typeface || field == c_.fontSize || field == c_.fontColour || field == c_.fontStyle)) {
      w.select(c_.font);
      return;
    }
    // Drops and alert keys are events of their own, so they are handled before the test that lets
    // only Accepted through.
    if (field == c_.members && event == ui::Event::Drop) return dropField();
    if (field == c_.members && event == ui::Event::AlertKey) {
      int key = ui::keycode();
      if (key == ui::Key::Insert) insertMenu();
      if (key == ui::Key::Delete) removeMember();
      if (key == ui::Key::CtrlUp) moveMember(-1);
      if (key == ui::Key::CtrlDown) moveMember(1);
      if (key == ui::Key::MouseRight) ui::message("Mouse Right");
      return;
    }
    if (event != ui::Event::Accepted) return;
    if (field == c_.name) {
      applyName();
    } else if (field == c_.multiLine) {
      showHeightLocked();
      w.display();
    } else if (field == c_.xpos || field == c_.ypos) {
      // `Page::writeBack` adds a pending move to the stored position on each axis whose MOVED flag
      // is not 0. Clearing the flag makes the typed position stand; the other axis keeps its move.
      FqEntry* fq = drawnEntryOf(working_, control_);
      if (fq != nullptr && field == c_.xpos) fq->MOVEDXPOS = 0;
      if (fq != nullptr && field == c_.ypos) fq->MOVEDYPOS = 0;
    } else if (field == c_.font) {
      // The font dialog starts from the current values, and they are replaced only when it answers
      // true.
      ui::Font font{std::string(TRQ_.RECORD.TYPEFACE.clipped()), TRQ_.RECORD.FONTSIZE, TRQ_.RECORD.FONTCOLOR,
                    TRQ_.RECORD.FONTSTYLE};
      if (ui::fontDialog("Choose Display Font", font)) {
        TRQ_.RECORD.TYPEFACE = font.face;
        TRQ_.RECORD.FONTSIZE = font.size;
        TRQ_.RECORD.FONTCOLOR = font.colour;
        TRQ_.RECORD.FONTSTYLE = font.style;
      }
      w.display();
    } else if (field == c_.insert) {
      insertMenu();
    } else if (field == c_.change || field == c_.members) {
      changeMember();
    } else if (field == c_.remove) {
      removeMember();
    } else if (field == c_.up) {
      moveMember(-1);
    } else if (field == c_.down) {
      moveMember(1);
    }
  }

  // The height option is shown only for a multi-line field. Hiding it does not clear
  // TEXTBOXHEIGHTLOCKED, so the earlier setting returns with it.
  void showHeightLocked() {
    if (TRQ_.RECORD.MULTILINEFIELD == 1) {
      w_->unhide(c_.heightLocked);
    } else {
      w_->hide(c_.heightLocked);
    }
  }

  // The page name "GROUP: " and the group's name, cut to 30 characters.
  void applyName() {
    FqEntry* fq = drawnEntryOf(working_, control_);
    if (fq == nullptr) return;
    // The prefix takes 7 of the 30 characters, so only the first 23 of the group's name get
    // through.
    fq->NAME = (std::string(kGroupPrefix) + std::string(groupName_.clipped())).substr(0, 30);
    // The record keeps the prefixed, shortened name too, not just what was typed.
    TRQ_.RECORD.FieldName = fq->NAME.str();
    w_->setTitle(propertiesTitle(fq->NAME.view()));
  }

  // The members in sequence order, numbered 1 ... n again; row 1 selected.
  void buildList() {
    rows_.free();
    std::vector<MemberRow> members;
    for (const PqEntry& pair : working_.PQ) {
      // PQ has a pair for every ancestor of a control, so this picks whatever lies under the
      // group. A removed member has no pairs left and stays out of the list.
      if (pair.PARENTID != groupId_) continue;
      if (const RqEntry* rq = entryOf(working_, pair.CHILDID)) {
        members.push_back({rq->RECORD.FieldName.view().substr(0, 30), rq->RECORD.Sequence, rq->CHILDID});
      }
    }
    // The sort must be stable: a new member has the same number as the row it follows, and PQ
    // order decides between the two.
    std::stable_sort(members.begin(), members.end(),
                     [](const MemberRow& a, const MemberRow& b) { return a.SEQUENCE < b.SEQUENCE; });
    for (MemberRow& row : members) rows_.add(row);
    renumber();
    selectRow(1);
  }

  // Makes the row order the stored order by writing each row's position to both the row and its RQ
  // entry.
  void renumber() {
    for (std::size_t i = 1; i <= rows_.records(); ++i) {
      MemberRow& row = *rows_.get(i);
      row.SEQUENCE = static_cast<std::int32_t>(i);
      if (RqEntry* rq = entryOf(working_, row.CHILDID)) rq->RECORD.Sequence = row.SEQUENCE;
    }
  }

  // Selects row n (the last when fewer remain); with no rows the focus goes to Save.
  void selectRow(std::size_t n) {
    if (rows_.records() == 0) {
      w_->select(c_.save);
      return;
    }
    // Row 0 is treated as row 1, so a caller may pass the result of a search or an old row number
    // unchecked.
    w_->select(c_.members, static_cast<int>(std::min(std::max<std::size_t>(n, 1), rows_.records())));
  }

  // The selected row counted from 1, or 0 when there is none or the window's choice lies beyond
  // the rows.
  std::size_t selected() const {
    int choice = w_->choice(c_.members);
    return choice >= 1 && static_cast<std::size_t>(choice) <= rows_.records() ? static_cast<std::size_t>(choice) : 0;
  }

  // Falls back to row 1 for an id not listed; `selectRow` copes with that even when the list is
  // empty.
  std::size_t rowOf(std::int32_t childId) const {
    for (std::size_t i = 1; i <= rows_.records(); ++i) {
      if (rows_.get(i)->CHILDID == childId) return i;
    }
    return 1;
  }

  // A new member after the selected row, paired with the group and every ancestor of it.
  std::int32_t addMember(KErcfRecord record) {
    std::size_t k = selected();
    RqEntry member;
    // Numbered from the working counter, so a cancelled dialog uses up none of the page's numbers.
    member.CHILDID = ++workingCounter_;
    member.PARENTID = groupId_;
    // With row 2 of 3 selected the new member also gets 2, sorts behind the old row 2 and becomes
    // 3 on renumbering. With nothing selected it gets 0 and comes first.
    record.Sequence = static_cast<std::int32_t>(k);
    record.Level = "F";
    record.OFFSET = 1;
    // The report's id comes from the shared RDF buffer, which must therefore hold the report being
    // edited.
    record.RDF_SysID = RDF.SysID;
    member.RECORD = record;
    const RqEntry* group = entryOf(working_, groupId_);
    member.PARENTCONTROL = group->CHILDCONTROL;
    // Ancestors are collected as ids before RQ grows, so no pointer into the queue is used after
    // the add.
    std::vector<std::int32_t> above{groupId_};
    for (const RqEntry* ancestor : ancestorsOf(working_, *group)) above.push_back(ancestor->CHILDID);
    working_.RQ.add(member);
    // PQ and CQ hold the same relations from opposite sides and must grow together. For a member
    // 12 in group 7 under control 2, PQ gets 7-12 and 2-12, CQ 12-7 and 12-2.
    for (std::int32_t ancestor : above) {
      working_.PQ.add({ancestor, 0, member.CHILDID, 0}, {&PqEntry::PARENTID});
      working_.CQ.add({member.CHILDID, 0, ancestor, 0}, {&CqEntry::CHILDID});
    }
    return member.CHILDID;
  }

  void insertMenu() {
    switch (w_->popup("Fields|Constant|Group")) {
      case 1:
        ui::message("To populate a field, drag the field from the \"Populate Field\" box", "INSERT FIELD",
                    ui::Icon::Asterisk);
        return;
      case 2: {
        KErcfRecord record;
        record.FieldType = "Constant";
        record.FieldName = "New constant";
        std::int32_t id = addMember(record);
        // The member is added first because its dialog finds it by CHILDID; Cancel there leaves it
        // in the group as "New constant".
        GroupFieldProperties_F_Constant(workingCounter_, working_, id);
        buildList();
        selectRow(rowOf(id));
        return;
      }
      case 3: ui::message("Sub groups not implemented yet!", "INSERT GROUP", ui::Icon::Asterisk); return;
      default: return;
    }
  }

  void dropField() {
    std::string data = ui::dropId().substr(0, 20);
    if (!data.starts_with("AF:")) return;
    // The digits after "AF:" are the field's SysID, so "AF:123" asks for 123. Text without a
    // number gives 0, which is refused. Success leaves the field in RFL, which the next lines
    // copy.
    if (!readListedField(working_, std::atoi(data.c_str() + 3))) return;
    KErcfRecord record;
    record.FieldType = "Variable";
    record.FieldName = RFL.FieldName.str();
    record.FieldNumber = RFL.FieldNumber;
    record.FIELDPICTURE = RFL.FieldPicture.view();
    std::int32_t id = addMember(record);
    buildList();
    selectRow(rowOf(id));
  }

  void changeMember() {
    std::size_t a = selected();
    if (a == 0) return;
    std::int32_t id = rows_.get(a)->CHILDID;
    const RqEntry* rq = entryOf(working_, id);
    if (rq != nullptr && rt::upper(rq->RECORD.Level.clipped()) == "F") {
      std::string type = rt::upper(rq->RECORD.FieldType.clipped());
      if (type == "CONSTANT") GroupFieldProperties_F_Constant(workingCounter_, working_, id);
      if (type == "VARIABLE") GroupFieldProperties_F_Variable(workingCounter_, working_, id);
    }
    // The member's dialog may have changed what the row shows, so the list is read again; the
    // selection returns to row number `a`, wherever the member now stands.
    buildList();
    w_->display();
    selectRow(a);
  }

  void removeMember() {
    std::size_t a = selected();
    if (a == 0) return;
    std::int32_t id = rows_.get(a)->CHILDID;
    // Runs from the end because a removal shifts the later entries down; going forward would skip
    // the one after it.
    for (std::size_t i = working_.PQ.records(); i >= 1; --i) {
      if (working_.PQ.get(i)->CHILDID == id) working_.PQ.remove(i);
    }
    for (std::size_t i = working_.CQ.records(); i >= 1; --i) {
      if (working_.CQ.get(i)->CHILDID == id) working_.CQ.remove(i);
    }
    for (std::size_t i = 1; i <= working_.RQ.records(); ++i) {
      RqEntry& rq = *working_.RQ.get(i);
      if (rq.CHILDID != id) continue;
      // SysID 0 marks a member not stored yet, which can simply go. A stored one stays in RQ
      // marked with DELETE, although its pairs are gone.
      if (rq.RECORD.SysID == 0) {
        working_.RQ.remove(i);
      } else {
        rq.DELETE = 1;
      }
      break;
    }
    buildList();
    w_->display();
    // The same row number now holds the member that followed, or the last row is chosen.
    selectRow(a);
  }

  void moveMember(int by) {
    std::size_t a = selected();
    if (a == 0) return;
    // Signed, so that moving row 1 up gives 0 and is caught by the range test instead of wrapping
    // round.
    auto b = static_cast<std::ptrdiff_t>(a) + by;
    if (b < 1 || b > static_cast<std::ptrdiff_t>(rows_.records())) {
      selectRow(a);
      return;
    }
    MemberRow row = *rows_.get(a);
    rows_.remove(a);
    // `b` is the final position after the removal: in A B C, moving B down removes row 2 and adds
    // it at 3, giving A C B.
    rows_.addAt(static_cast<std::size_t>(b), row);
    // Without this the RQ entries would keep their old numbers, and the next `buildList` would
    // undo the move.
    renumber();
    w_->display();
    selectRow(static_cast<std::size_t>(b));
  }

  std::int32_t& counter_;
  PageModel& model_;
  int control_;
  // A full copy of the page's model, which the member dialogs also change.
  PageModel working_;
  std::int32_t workingCounter_;
  std::int32_t groupId_ = 0;
  // The group's entry as edited in the window; it enters working_ only after Save.
  RqEntry TRQ_;
  rt::String<255> groupName_;
  rt::Queue<MemberRow> rows_{{rt::queueField("MemberName", &MemberRow::NAME),
                              rt::queueField("MemberSequence", &MemberRow::SEQUENCE),
                              rt::queueField("MemberId", &MemberRow::CHILDID)}};
  GroupControls c_;
  // Null until the window opens; the event and list methods use it without a test.
  ui::Window* w_ = nullptr;
};

}  // namespace

void FieldProperties_G_Group(std::int32_t& counter, PageModel& model, int control) {
  GroupDialog(counter, model, control).run();
}

}  // namespace editor
