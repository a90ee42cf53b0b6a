/*
 * Runs one record through a modal edit: run takes the request, open prepares the record and
 * window, take handles each event, and close releases everything and answers the caller. The
 * table's record buffer is the working copy throughout; saved_ is the copy that edits are measured
 * against, and ownPosition_ leads back to the record after other reads. OK only starts completion,
 * and the write happens on the Completed event. response_ carries the outcome and also decides
 * whether closing erases a numbered insert's record.
 */
#include "shell/templates/update_form.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "runtime/base/bindings.h"
#include "runtime/data/errors.h"
#include "runtime/data/field_ref.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/toolbar_buttons.h"
#include "shell/font_scaling.h"
#include "shell/record_numbering.h"
#include "shell/standard_warning.h"
#include "shell/templates/procedure_steps.h"
#include "shell/window_position.h"
#include "shell/window_registry.h"
#include "suite/varnix32/shared_globals.h"

namespace shell {
namespace {

namespace ui = rt::ui;

constexpr int kAddAttempts = 3;

}  // namespace

// Members initialise in their declared order, so window() is called on the moved-in desc_ and the
// parts are found in the finished windowDesc_. Lists pair with their controls by index, hence the
// check on equal sizes.
UpdateForm::UpdateForm(FormDesc desc)
    : desc_(std::move(desc)), windowDesc_(desc_.window()), parts_(findParts(windowDesc_)) {
  if (parts_.lists.size() != desc_.lists.size()) throw std::logic_error(desc_.procedure + ": lists and window differ");
  if (parts_.ok.empty() || parts_.cancel.empty())
    throw std::logic_error(desc_.procedure + ": a form has OK and Cancel");
  for (std::size_t l = 0; l < desc_.lists.size(); ++l) {
    lists_.push_back(std::make_unique<BrowseList>(desc_.lists[l], parts_.lists[l], desc_.tables, *this));
  }
}

const rt::KeyDecl* UpdateForm::primaryKey() const {
  for (const rt::KeyDecl* key : desc_.table->decl().keys) {
    if (key != nullptr && key->primary()) return key;
  }
  return nullptr;
}

// For steps that cannot do without the key, such as numbering; ownRecordPosition uses primaryKey
// instead and falls back to the record position.
const rt::KeyDecl& UpdateForm::primary() const {
  if (const rt::KeyDecl* key = primaryKey()) return *key;
  throw std::logic_error(desc_.procedure + ": its table has no primary key");
}

std::string UpdateForm::ownRecordPosition() const {
  const rt::KeyDecl* key = primaryKey();
  return key != nullptr ? desc_.table->position(*key) : desc_.table->position();
}

std::vector<std::byte> UpdateForm::record() const {
  const std::byte* at = desc_.table->record();
  return {at, at + desc_.table->decl().layout->size};
}

void UpdateForm::setRecord(const std::vector<std::byte>& bytes) {
  std::memcpy(desc_.table->record(), bytes.data(), bytes.size());
}

void UpdateForm::run() {
  callerRequest_ = takeCallerRequest();
  response_ = request::RequestCancelled;
  refreshLists_ = false;
  if (open()) {
    ui::Window& w = *window_;
    std::string table(desc_.table->decl().label);
    std::string inserting = desc_.insertText.empty() ? "Adding a " + table + " Record" : desc_.insertText;
    std::string changing = desc_.changeText.empty() ? "Changing a " + table + " Record" : desc_.changeText;
    // A table labelled "Staff" gives "Adding a Staff Record" unless the form has its own text. A
    // request other than view, insert or change leaves the action empty before the suffix.
    std::string action = callerRequest_ == request::ViewRecord     ? "View Record"
                         : callerRequest_ == request::InsertRecord ? inserting
                         : callerRequest_ == request::ChangeRecord ? changing
                                                                   : std::string{};
    if (desc_.titleSuffix) action += desc_.titleSuffix(*this);
    if (desc_.actionInTitle) w.setTitle(action);
    const std::string status = desc_.status.empty() ? " " + desc_.procedure : desc_.status;
    acceptEvents(w, status, [this](int event, int field) { take(event, field); });
  }
  close();
}

// False means no window was made: the delete has already run or been refused, or numbering was
// given up. run calls close in either case.
bool UpdateForm::open() {
  openTablesForUse(desc_.tables);
  for (auto& list : lists_) list->bindRangeValues();
  if (desc_.writers.snap) desc_.writers.snap();
  saved_ = record();
  bool closeAtOnce = false;
  const bool numbering = callerRequest_ == request::InsertRecord && !desc_.addOnCompletion;
  if (callerRequest_ == request::InsertRecord && desc_.addOnCompletion) {
    if (desc_.primeBeforeNumbering) desc_.primeBeforeNumbering(*this);
    // Copied again after priming, so that primed values do not count as the user's edits.
    saved_ = record();
  }
  if (numbering) {
    if (desc_.primeBeforeNumbering) desc_.primeBeforeNumbering(*this);
    saved_ = record();
    response_ = request::RequestCompleted;
    if (!autoNumber()) return false;
    // autoNumber also returns true after a read error, with nothing added. The window then opens
    // only to take the CloseWindow event posted at the end.
    closeAtOnce = !added_;
    response_ = request::RequestCancelled;
    // saved_ is not taken again here, so values set by this hook count as changes when
    // leaveRefused compares.
    if (added_ && desc_.primeAfterNumbering) desc_.primeAfterNumbering(*this);
  }
  if (callerRequest_ == request::DeleteRecord) {
    confirmDelete();
    return false;
  }
  // A record not yet added has no place of its own to stand on.
  if (callerRequest_ != request::InsertRecord || added_) ownPosition_ = ownRecordPosition();
  // The row counts go into the description before the window is built from it.
  for (std::size_t l = 0; l < lists_.size(); ++l) showRows(windowDesc_, l, lists_[l]->rows());
  window_ = std::make_unique<ui::Window>(windowDesc_);
  ui::Window& w = *window_;
  w.open();
  opened_ = true;
  // A part the window lacks gets number 0, which later code tests before selecting the first
  // field.
  auto number = [&w](const std::string& use) { return use.empty() ? 0 : w.number(use); };
  firstField_ = number(parts_.firstField);
  ok_ = number(parts_.ok);
  cancel_ = number(parts_.cancel);
  instance_ = RegisterWindow(desc_.procedure);
  registered_ = true;
  ScaleWindowFont();
  for (std::size_t l = 0; l < lists_.size(); ++l) {
    BrowseList& list = *lists_[l];
    list.attach(w);
    for (int key : {ui::Key::Insert, ui::Key::Delete, ui::Key::CtrlEnter, ui::Key::MouseLeft2})
      w.alert(key, list.listControl());
    if (desc_.lists[l].popup == PopupKind::None) continue;
    for (int key : {ui::Key::MouseRight, ui::Key::Apps}) w.alert(key, list.listControl());
  }
  armRecall();
  if (desc_.recall != nullptr) {
    callerRequest_ == request::ViewRecord ? w.disable(ui::toolbar::History) : w.enable(ui::toolbar::History);
  }
  if (desc_.setup) desc_.setup(*this);
  RestoreWindowPosition(kPositionIni, desc_.procedure);
  if (closeAtOnce) ui::post(ui::Event::CloseWindow);
  return true;
}

// Numbers and adds the new record; false when the user gave numbering up.
bool UpdateForm::autoNumber() {
  const rt::FieldInfo& id = *desc_.table->decl().layout->find(primary().components);
  while (true) {
    // Each attempt takes a fresh number, since another station may add the same one first. With 41
    // the highest, 42 is tried; if that add fails because 42 was just taken, the next round reads
    // 42 and tries 43.
    for (int attempt = 0; attempt < kAddAttempts; ++attempt) {
      std::int32_t next = 0;
      if (!numberOnce(next)) return true;
      // Puts the primed values back before the number is set, as the search for the highest number
      // may have read another record into the buffer.
      setRecord(saved_);
      rt::FieldRef(id, desc_.table->record()).set(rt::Value::number(next));
      // The copy includes the number, so the number itself is never seen as an edit.
      saved_ = record();
      desc_.table->add();
      if (rt::errorCode() == 0) {
        added_ = true;
        return true;
      }
    }
    if (ShowWarning(25) != ui::Button::Retry) {
      response_ = request::RequestCancelled;
      return false;
    }
  }
}

// The next number: the highest present + 1, or 1 in an empty table. False after a read error,
// which warning 35 reports.
bool UpdateForm::numberOnce(std::int32_t& next) {
  std::optional<std::int32_t> number = nextSysId(*desc_.table, primary());
  if (!number) {
    ShowWarningWithName(35, desc_.table->decl().label);
    setRecord(saved_);
    return false;
  }
  next = *number;
  return true;
}

// The answer stays cancelled unless the erase function returns 0; declining either warning leaves
// it so.
void UpdateForm::confirmDelete() {
  if (ShowWarning(32) != ui::Button::Ok) return;
  while (true) {
    response_ = request::RequestCancelled;
    ui::setWaitCursor(true);
    std::int32_t result = desc_.writers.erase();
    ui::setWaitCursor(false);
    if (result == 0) {
      response_ = request::RequestCompleted;
      return;
    }
    if (ShowWarning(18) != ui::Button::Yes) return;
  }
}

// Window events come first, then recall, lists, buttons, name boxes and the form's own hook. The
// first to take an event ends it, so OK and Cancel see only what the others left.
void UpdateForm::take(int event, int field) {
  ui::Window& w = *window_;
  switch (event) {
    case ui::Event::Rejected:
      ui::beep();
      w.display(field);
      w.select(field);
      return;
    case ui::Event::CloseWindow:
      if (leaveRefused()) return;
      [[fallthrough]];
    // CloseDown skips the question CloseWindow asks, but both save the position and drop a
    // cancelled insert's record.
    case ui::Event::CloseDown: SaveWindowPosition(kPositionIni, desc_.procedure); return closing();
    case ui::Event::OpenWindow:
      fillNameBoxes();
      if (desc_.onOpenWindow) desc_.onOpenWindow(*this);
      if (!initialised_) refresh();
      initialised_ = true;
      if (firstField_ != 0) w.select(firstField_);
      if (desc_.focusAtOpen) desc_.focusAtOpen(*this);
      return;
    case ui::Event::GainFocus:
    // The flag makes the next refresh pass a rebuild request to the lists; refresh clears it once
    // they have been served.
    case ui::Event::Refresh: refreshLists_ = true; return refresh();
    case ui::Event::Sized: return ui::post(ui::Event::Refresh);
    case ui::Event::Completed: return complete();
    default: break;
  }
  // When the control edits no field of the record, recallField returns false and the key goes on
  // to the lists and hooks.
  if (event == ui::Event::AlertKey && desc_.recall != nullptr && ui::keycode() == desc_.recall->key() &&
      recallField(field)) {
    return;
  }
  if (event == ui::Event::Accepted && field == ui::toolbar::History) {
    // The event's field is the tool bar button, so the control to recall is the one with the
    // focus.
    if (callerRequest_ != request::ViewRecord) recallField(w.focus());
    return;
  }
  if (takeListEvent(event, field) || runAction(field) || takeNameBoxEvent(event, field)) return;
  if (desc_.onEvent && desc_.onEvent(*this, event, field)) return;
  if (field > 0 && w.propNumber(field, ui::Prop::Type) == static_cast<int>(ui::ControlType::Sheet)) {
    if (event == ui::Event::Accepted || event == ui::Event::NewSelection || event == ui::Event::TabChanging ||
        event == ui::Event::Selected || event == ui::Event::Selecting) {
      refresh();
    }
    return;
  }
  if (event != ui::Event::Accepted) return;
  if (field == ok_) {
    prepareAction();
    if (callerRequest_ == request::ViewRecord) return;
    // Nothing is written here: insert and change wait for the Completed event, which take hands to
    // complete.
    if (callerRequest_ == request::InsertRecord || callerRequest_ == request::ChangeRecord) return w.acceptAll();
    return ui::post(ui::Event::Completed);
  }
  if (field == cancel_) {
    prepareAction();
    response_ = request::RequestCancelled;
    ui::post(ui::Event::CloseWindow);
  }
}

bool UpdateForm::takeListEvent(int event, int field) {
  return std::any_of(lists_.begin(), lists_.end(), [&](auto& list) { return list->handle(event, field); });
}

// A box that cannot be filled closes the form; the boxes after it stay empty.
void UpdateForm::fillNameBoxes() {
  for (NameBox* box : desc_.nameBoxes) {
    if (!box->open(*window_)) return;
  }
}

bool UpdateForm::takeNameBoxEvent(int event, int field) {
  return std::any_of(desc_.nameBoxes.begin(), desc_.nameBoxes.end(),
                     [&](NameBox* box) { return box->take(*window_, event, field); });
}

// Guarded actions are skipped when a list's highlighted record is gone; the others run regardless.
// The form refreshes either way, and the event counts as taken.
bool UpdateForm::runAction(int field) {
  if (ui::event() != ui::Event::Accepted) return false;
  for (const Action& action : parts_.actions) {
    if (window_->number(action.use) != field) continue;
    prepareAction();
    if (!action.guarded || !showLostRecords()) action.run();
    refresh();
    return true;
  }
  return false;
}

void UpdateForm::prepareAction() {
  for (auto& list : lists_) list->fetchHighlighted();
}

// Visits every list rather than stopping at the first loss, so each affected list reports and
// rereads its page.
bool UpdateForm::showLostRecords() {
  bool lost = false;
  for (auto& list : lists_) {
    if (!list->highlightedLost()) continue;
    list->showLostRecord();
    lost = true;
  }
  return lost;
}

void UpdateForm::afterUpdate() {
  response_ = request::RequestCancelled;
  refresh();
}

void UpdateForm::refresh() {
  ui::Window& w = *window_;
  // While all controls are being accepted the refresh does nothing, and refreshLists_ stays set
  // for a later one.
  if (w.propNumber(0, ui::Prop::AcceptAll) != 0) return;
  for (auto& list : lists_) {
    list->choose(0, refreshLists_);
    w.setProp(list->listControl(), ui::Prop::Thumb, list->thumb());
  }
  w.display();
  refreshLists_ = false;
}

// The table stands on the form's own record again (a call the form made may have read others),
// and the buffer keeps what it holds.
void UpdateForm::standOnOwnRecord() {
  // An empty position means an insert not yet added, which has no record to return to. The buffer
  // is set aside because reget would replace the user's edits with the stored values.
  rt::Table& table = *desc_.table;
  if (ownPosition_.empty() || ownRecordPosition() == ownPosition_) return;
  std::vector<std::byte> kept = record();
  const rt::KeyDecl* key = primaryKey();
  key != nullptr ? table.reget(*key, ownPosition_) : table.reget(ownPosition_);
  setRecord(kept);
}

void UpdateForm::armRecall() {
  if (desc_.recall == nullptr) return;
  // Alerted on each control bound to a field, so the key reaches take as an AlertKey event.
  for (const auto& [use, binding] : parts_.fields) window_->alert(desc_.recall->key(), window_->number(use));
}

bool UpdateForm::recallField(int control) {
  if (desc_.recall == nullptr) return false;
  std::size_t size = desc_.table->decl().layout->size;
  for (const auto& [use, binding] : parts_.fields) {
    if (window_->number(use) != control) continue;
    desc_.recall->recall(*desc_.table->decl().layout, {desc_.table->record(), size}, *binding);
    window_->display();
    return true;
  }
  return false;
}

void UpdateForm::complete() {
  if (desc_.onComplete) desc_.onComplete(*this);
  if (callerRequest_ != request::InsertRecord && callerRequest_ != request::ChangeRecord) return;
  // Kept before the write, so the recall record holds the values as accepted even if the write
  // then fails.
  if (desc_.recall != nullptr) desc_.recall->keep(record());
  // Must come before the write: a child form or list may have moved the table, and put would then
  // act on another record.
  standOnOwnRecord();
  callerRequest_ == request::InsertRecord ? completeInsert() : completeChange();
}

// A numbered insert is already in the table, so completing it is a put over that record; only a
// form that adds on completion adds here.
void UpdateForm::completeInsert() {
  if (!desc_.addOnCompletion) {
    desc_.table->put();
  } else if (desc_.addRecord) {
    desc_.addRecord(*this);
  } else {
    desc_.table->add();
  }
  // Read before collidedKeyText probes the keys, which may change the error. An addRecord hook
  // must therefore leave its failure's error in place.
  int error = rt::errorCode();
  if (error == 0) {
    // Set before the close is posted, so leaveRefused asks nothing and closing keeps the record.
    response_ = request::RequestCompleted;
    return ui::post(ui::Event::CloseWindow);
  }
  if (error == rt::errDuplicateKey) {
    ShowWarningWithName(24, collidedKeyText());
  } else {
    ShowWarning(14);
  }
  if (firstField_ != 0) window_->select(firstField_);
}

// Takes the first unique key with a duplicate; if none shows one any more, the primary key or else
// the first unique key is named.
std::string UpdateForm::collidedKeyText() {
  rt::Table& table = *desc_.table;
  const rt::KeyDecl* collided = primaryKey();
  for (const rt::KeyDecl* key : table.decl().keys) {
    if (key == nullptr || !key->unique()) continue;
    if (collided == nullptr) collided = key;  // no primary key: the first unique one
    if (table.duplicate(*key)) {
      collided = key;
      break;
    }
  }
  if (collided == nullptr) return {};
  for (const KeyText& named : desc_.keyTexts) {
    // Compared by address, so a form must list the same key declaration object that its table
    // holds.
    if (named.key == collided) return named.text;
  }
  return std::string(collided->name);
}

void UpdateForm::completeChange() {
  while (true) {
    response_ = request::RequestCancelled;
    ui::setWaitCursor(true);
    // Compares the whole buffer byte by byte; an unchanged record skips the write and counts as
    // result 0.
    const bool changed = record() != saved_;
    std::int32_t result = changed ? desc_.writers.put(desc_.writers.putFromForm) : 0;
    ui::setWaitCursor(false);
    if (result == 0) {
      // An unchanged record left to move on to another row (VCRRequest) was not completed.
      if (changed || VCRRequest == vcr::Stop) response_ = request::RequestCompleted;
      return ui::post(ui::Event::CloseWindow);
    }
    // Only result 1 offers a retry, and Yes repeats the comparison and write. Other failures, or a
    // third answer, redisplay the buffer and leave the form open.
    if (result == 1) {
      int answer = ShowWarning(16);
      if (answer == ui::Button::Yes) continue;
      if (answer == ui::Button::No) return ui::post(ui::Event::CloseWindow);
    }
    window_->display();
    if (firstField_ != 0) window_->select(firstField_);
    return;
  }
}

// An edited insert or change closed without completing asks warning 23; No keeps the form open.
bool UpdateForm::leaveRefused() {
  if (!desc_.confirmLeave || response_ == request::RequestCompleted) return false;
  if (callerRequest_ != request::InsertRecord && callerRequest_ != request::ChangeRecord) return false;
  // The comparison comes first, so an unedited record closes without a question.
  if (record() == saved_ || ShowWarning(23) == ui::Button::Yes) return false;
  window_->keepOpen();
  if (firstField_ != 0) window_->select(firstField_);
  return true;
}

// A cancelled insert removes the record it added, found where it was added: another station may
// have deleted it meanwhile and added one that took its number.
void UpdateForm::closing() {
  // All three conditions matter: a completed insert, a change, or an insert never added must not
  // erase anything.
  if (callerRequest_ != request::InsertRecord || response_ != request::RequestCancelled || !added_) return;
  rt::Table& table = *desc_.table;
  // The erase works on the stored record, so the edited values are set aside and put back for the
  // caller.
  std::vector<std::byte> edited = record();
  table.reget(primary(), ownPosition_);
  if (rt::errorCode() == 0) table.erase();
  setRecord(edited);
  // Cleared so that a second closing event does not try to erase again.
  added_ = false;
}

// The hook runs while the tables are open and may still change the response, which is answered
// last. The flags skip the window steps when open ended before making or registering one.
void UpdateForm::close() {
  if (desc_.onClose) desc_.onClose(*this);
  releaseTablesForUse(desc_.tables);
  if (opened_) window_->close();
  if (registered_) UnregisterWindow(instance_);
  answerCaller(response_);
}

void RunUpdateForm(FormDesc desc) {
  // Declared before the form so that it outlives it: names bound while the tables are opened last
  // until the form is gone.
  rt::BindScope scope;
  UpdateForm form(std::move(desc));
  form.run();
}

}  // namespace shell
