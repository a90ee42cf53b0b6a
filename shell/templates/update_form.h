// The update form: a window procedure that adds, changes or deletes one record of one table,
// called on its caller's thread with a request in GlobalRequest. Every form runs RunUpdateForm
// with its own FormDesc; what a form adds to the shape comes in as hooks.
//
// The call: GlobalRequest 1 (insert), 2 (change), 3 (delete) or 6 (view), the record in the
// thread's buffer (for an insert the values the caller primed), VCRRequest 0. GlobalRequest and
// GlobalResponse are 0 while the form runs. On return GlobalResponse is 1 when the record was
// added, changed or deleted and 2 when nothing was done; the buffer holds the record as last
// written or edited.
//
// - Insert: the record gets the primary key's next number (the highest present + 1, 1 in an
//   empty table) and is added before the window opens; OK writes the user's values over it,
//   Cancel or the close box delete it again (found by the number it was given, whatever the
//   buffer holds by then). A read error while numbering shows warning 35 and answers 2; three
//   failed adds show warning 25, whose Retry tries three more times. A form that adds on
//   completion (FormDesc::addOnCompletion) takes the record as the caller primed it, numbers
//   nothing and adds it only when OK completes; leaving it any other way leaves the table as it was.
// - Change: OK writes the record through the table's put function only when it differs from the
//   copy taken at opening; an unchanged record answers 1 without a write (2 when VCRRequest, set
//   while the form was open, asks to move on to another row). Warning 16 offers a
//   retry after a failed write; a record changed by another station shows that station's values
//   and the form stays open.
// - Delete: warning 32 asks first; the table's delete function runs with the wait cursor, and
//   warning 18 offers a retry after a failure. The window is never shown.
// - View: the window shows the record; OK does nothing.
// - Field recall (when the form has a FieldRecall): the recall key in any control that edits a
//   field of the record, or the frame tool bar's history button (rt::ui::toolbar::History, enabled
//   unless the record is only viewed) with such a control focused, puts that field's value from
//   the recall record back and redisplays; an insert or change that completes keeps its record,
//   as the user accepted it, for the next recall.
// - Leaving (FormDesc::confirmLeave): closing an insert or change that did not complete, with the
//   record changed since it was shown, asks warning 23 first; No keeps the form open on the first
//   field with the edits.
// - A table without a primary key: the form stands on its record by its record position, and an
//   insert must add on completion.
// - A duplicate key at insert shows warning 24 with the text the form gives the first unique key
//   (in the table's order) whose values another record has, else that key's name.
//
// It follows the window conventions: tables through the guarded open with their use counters,
// a scope of bound names, the thread registry, font scaling, the window position in
// "TarvinUtil.INI" under the procedure name, and the status text (a blank and the procedure name
// after every event, "Main Menu" once it closes).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/data/table.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_desc.h"
#include "shell/record_writer.h"
#include "shell/templates/browse_list.h"
#include "shell/templates/field_recall.h"
#include "shell/templates/name_box.h"
#include "shell/templates/window_parts.h"

namespace shell {

class UpdateForm;

// A form: OK, Cancel and the control selected first (at opening and after a failed write) are
// found in its window's description by their roles, as are its lists of records (one
// BrowseListDesc each, in window order: they read their highlighted records again before every
// button and are rebuilt by the form's refresh) and its buttons with actions (each runs after the
// form's preparation, then the form refreshes). The record is numbered in the primary key of its
// table's declaration.
// The text by which warning 24 names a unique key of the form's table ("By Staff Code").
struct KeyText {
  const rt::KeyDecl* key = nullptr;
  std::string text;
};

struct FormDesc {
  std::string procedure;
  rt::Table* table = nullptr;
  RecordWriters writers;
  // Opened in this order and released in this order; each record is bound by its prefix.
  std::vector<rt::Table*> tables;
  std::function<rt::ui::WindowDesc()> window;
  std::vector<BrowseListDesc> lists = {};
  std::vector<NameBox*> nameBoxes = {};  // filled as the window opens, in this order
  std::string insertText = {};           // empty: "Adding a <table> Record"
  std::string changeText = {};           // empty: "Changing a <table> Record"
  bool actionInTitle = true;             // the action text becomes the window's title
  bool addOnCompletion = false;          // insert: no number, no placeholder; OK adds the record
  bool confirmLeave = false;             // warning 23 before an edited insert or change is left
  std::string status = {};               // the status text while it runs; empty: a blank and the procedure name
  FieldRecall* recall = nullptr;         // none: no field recall
  std::vector<KeyText> keyTexts = {};    // unique keys not listed are named by their names

  // Hooks, each optional.
  std::function<void(UpdateForm&)> primeBeforeNumbering = {};  // insert: before the number is taken
  std::function<void(UpdateForm&)> primeAfterNumbering = {};   // insert: once the record was added
  std::function<void(UpdateForm&)> setup = {};                 // after the window was scaled
  // Appended to the title the action gives (insert, change or view).
  std::function<std::string(UpdateForm&)> titleSuffix = {};
  std::function<void(UpdateForm&)> onOpenWindow = {};  // the open-window event, before the first refresh
  std::function<void(UpdateForm&)> focusAtOpen = {};   // after the first field was selected
  std::function<void(UpdateForm&)> onComplete = {};    // the completed event, whatever the request, before any write
  // Insert with addOnCompletion: adds the record in place of the table's own add (numbering it,
  // and writing what goes with it in the same commit), leaving the error of a failure.
  std::function<void(UpdateForm&)> addRecord = {};
  std::function<void(UpdateForm&)> onClose = {};  // as the form closes, tables still open
  // The form's own controls; true when the event was taken.
  std::function<bool(UpdateForm&, int event, int field)> onEvent = {};
};

class UpdateForm final : public BrowseHost {
 public:
  explicit UpdateForm(FormDesc desc);

  void run();

  rt::ui::Window& window() { return *window_; }
  std::int32_t callerRequest() const { return callerRequest_; }
  std::int32_t response() const { return response_; }
  void setResponse(std::int32_t response) { response_ = response; }
  bool refreshLists() const { return refreshLists_; }
  // The form's refresh: its lists, then every control redisplayed.
  void refresh();
  // Before OK, Cancel and every button: the lists' highlighted records read again. A button's
  // action does not run when one of them is gone (another station deleted it): that list says so
  // and reads its page again. OK and Cancel, which act on the form's own record, go on.
  void prepareAction();
  // The field that `control` edits takes its value from the recall record; false when the form
  // has no recall or the control edits no field of the record.
  bool recallField(int control);

  bool selectMode() const override { return false; }
  void prepareButton() override { prepareAction(); }
  void refreshWindow() override { refresh(); }
  void afterUpdate() override;

 private:
  const rt::KeyDecl& primary() const;
  const rt::KeyDecl* primaryKey() const;  // null when the table has none
  std::string ownRecordPosition() const;
  bool leaveRefused();
  bool takeListEvent(int event, int field);
  bool runAction(int field);
  bool showLostRecords();  // true when a list's highlighted record was gone
  void fillNameBoxes();
  bool takeNameBoxEvent(int event, int field);
  bool open();
  bool autoNumber();
  bool numberOnce(std::int32_t& next);
  void confirmDelete();
  void take(int event, int field);
  void complete();
  void completeInsert();
  void completeChange();
  std::string collidedKeyText();
  void armRecall();
  void closing();
  void standOnOwnRecord();
  void close();
  std::vector<std::byte> record() const;
  void setRecord(const std::vector<std::byte>& bytes);

  FormDesc desc_;
  rt::ui::WindowDesc windowDesc_;
  WindowParts parts_;
  std::vector<std::unique_ptr<BrowseList>> lists_;
  std::unique_ptr<rt::ui::Window> window_;
  std::int32_t callerRequest_ = 0;
  std::int32_t response_ = 2;
  bool refreshLists_ = false;
  bool initialised_ = false;
  bool added_ = false;  // an insert's record was added and is not yet completed
  bool opened_ = false;
  bool registered_ = false;
  std::string ownPosition_;  // the form's record in the primary key, once it has one
  std::uint16_t instance_ = 0;
  std::vector<std::byte> saved_;  // the record at opening; after numbering, as added
  int firstField_ = 0, ok_ = 0, cancel_ = 0;
};

void RunUpdateForm(FormDesc desc);

}  // namespace shell
