// What a template finds in its window's description, by the controls' roles (window_desc.h):
// each list of records (a list whose columns name fields) with the fields it shows and its
// buttons; the sheet of sort orders with each tab's locator entry; Close, OK, Cancel and the
// control selected first; the buttons that run actions (and whether they need the highlighted
// records read again first); and the controls that edit a variable.
// Use names are taken from the description itself, so a template never names a control that is
// not there.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/bound_value.h"
#include "runtime/base/queue_view.h"
#include "runtime/base/variable_ref.h"
#include "runtime/ui/window_desc.h"

namespace shell {

struct ListParts {
  std::string list;
  std::vector<rt::VariableRef> columns;
  std::string select, insert, change, remove;  // empty: the list has no such button
  std::vector<std::string> locators;           // per tab of the sheet of orders: its locator entry, or empty
};

// A button's own work. `guarded`: it runs only when the highlighted records could be read again.
struct Action {
  std::string use;
  std::function<void()> run;
  bool guarded = true;
};

struct WindowParts {
  std::vector<ListParts> lists;  // in window order
  std::string orders;            // the sheet whose tabs choose the first list's sort order, if any
  std::string close, ok, cancel, firstField;
  std::vector<Action> actions;
  // Entries, texts, check, option, spin and combo boxes that edit a variable (not read-only),
  // with its binding.
  std::vector<std::pair<std::string, std::shared_ptr<rt::BoundValue>>> fields;
};

WindowParts findParts(const rt::ui::WindowDesc& desc);

// The description's `list`th list of records (from 0) shows `rows`.
void showRows(rt::ui::WindowDesc& desc, std::size_t list, const rt::QueueView& rows);

}  // namespace shell
