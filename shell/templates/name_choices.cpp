/*
 * Loads a drop-down box's entries from a view and looks them up by name. fill replaces the whole
 * queue and sorts it at the end, so a place or entry pointer obtained earlier does not hold after
 * another fill.
 */
#include "shell/templates/name_choices.h"

#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/field_id.h"
#include "runtime/ui/window.h"
#include "shell/standard_warning.h"

namespace shell {
namespace {

constexpr std::size_t kReadAhead = 10;

rt::Value fieldValue(rt::Table& table, rt::VariableRef field) {
  rt::Table* tables[] = {&table};
  return rt::fieldOf(tables, field).get();
}

}  // namespace

NameChoices::NameChoices() : queue_({rt::queueField("NAME", &NameChoice::name)}) {}

bool NameChoices::fill(rt::Table& table, rt::View& view, rt::VariableRef name, rt::VariableRef id,
                       rt::VariableRef parent, std::int32_t wanted, std::string& text) {
  queue_.free();
  view.setReadAhead(kReadAhead);
  view.open();
  if (rt::errorCode() == 0) view.set();
  // Catches a failure of either the open or the set, since set runs only after a clean open. The
  // form goes on with an empty box.
  if (rt::errorCode() != 0) {
    ShowWarning(36);
  } else {
    while (true) {
      view.next();
      // Kept at once, because later calls may change the error code.
      int error = rt::errorCode();
      if (error == rt::errRecordNotAvailable) break;
      if (error != 0) {
        ShowWarningWithName(35, table.decl().label);
        rt::ui::post(rt::ui::Event::CloseWindow);
        view.close();
        return false;
      }
      NameChoice entry;
      entry.name = fieldValue(table, name).asText();
      entry.sysid = fieldValue(table, id).asNumber().toLong();
      if (parent.at != nullptr) entry.parent = fieldValue(table, parent).asNumber().toLong();
      // Once a name is found text is no longer blank, so later records leave it alone.
      if (rt::trim(text).empty() && entry.sysid == wanted) text = entry.name.str();
      queue_.add(entry);
    }
  }
  view.close();
  if (queue_.records() == 0) text.clear();
  queue_.sort({&NameChoice::name});
  return true;
}

const NameChoice* NameChoices::find(std::string_view name) const {
  // Places start at 1, so 0 is free to mean not found; of equal names the first in the box is
  // taken.
  std::size_t at = static_cast<std::size_t>(place(name));
  return at == 0 ? nullptr : queue_.get(at);
}

int NameChoices::place(std::string_view name) const {
  int n = 1;
  for (const NameChoice& entry : queue_) {
    if (rt::equalText(entry.name, name)) return n;
    ++n;
  }
  return 0;
}

}  // namespace shell
