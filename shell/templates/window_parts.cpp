/*
 * Turns a window's description into the parts a template works with, and puts record rows into one
 * of its lists. Both jobs walk the control tree with eachControl, parent before children, so the
 * nth list of records is the same control to findParts and to showRows. Buttons and the sheet of
 * orders refer to a list by number and may come before it in the walk, so listOf makes room for it
 * and findParts checks at the end that it turned up.
 */
#include "shell/templates/window_parts.h"

#include <stdexcept>

namespace shell {
namespace {

using rt::ui::ControlDesc;
using rt::ui::ControlType;
using rt::ui::Role;

template <class Visit>
void eachControl(const std::vector<ControlDesc>& controls, const Visit& visit) {
  for (const ControlDesc& c : controls) {
    visit(c);
    eachControl(c.children, visit);
  }
}

template <class Visit>
void eachControl(std::vector<ControlDesc>& controls, const Visit& visit) {
  for (ControlDesc& c : controls) {
    visit(c);
    eachControl(c.children, visit);
  }
}

bool editsVariable(const ControlDesc& c) {
  switch (c.state.type) {
    case ControlType::Entry:
    case ControlType::Text:
    case ControlType::Check:
    case ControlType::Option:
    case ControlType::Spin:
    case ControlType::Combo: return c.binding != nullptr && !c.state.read_only;
    default: return false;
  }
}

bool showsRecords(const ControlDesc& c) { return c.state.type == ControlType::List && !c.column_fields.empty(); }

std::string locatorOn(const ControlDesc& tab) {
  std::string found;
  // The walk does not stop at a match, so the last locator under the tab wins. A tab without one
  // gives an empty string, which keeps the locators in step with the tabs.
  eachControl(tab.children, [&](const ControlDesc& c) {
    if (c.template_role == Role::Locator) found = c.state.use;
  });
  return found;
}

// role_list counts from 1: 2 means lists[1], and a shorter vector grows to two entries. The
// reference is good until the vector next grows, so use it at once.
ListParts& listOf(WindowParts& parts, const ControlDesc& c) {
  auto list = static_cast<std::size_t>(c.role_list - 1);
  if (list >= parts.lists.size()) parts.lists.resize(list + 1);
  return parts.lists[list];
}

void takeButton(WindowParts& parts, const ControlDesc& c) {
  ListParts& of = listOf(parts, c);
  const std::string& use = c.state.use;
  switch (c.template_role) {
    case Role::Select: of.select = use; break;
    case Role::Insert: of.insert = use; break;
    case Role::Change: of.change = use; break;
    case Role::Delete: of.remove = use; break;
    default: break;
  }
}

}  // namespace

WindowParts findParts(const rt::ui::WindowDesc& desc) {
  WindowParts parts;
  std::size_t lists = 0;
  eachControl(desc.control_descs, [&](const ControlDesc& c) {
    const std::string& use = c.state.use;
    if (showsRecords(c)) {
      if (lists >= parts.lists.size()) parts.lists.resize(lists + 1);
      parts.lists[lists].list = use;
      parts.lists[lists].columns = c.column_fields;
      ++lists;
    }
    if (c.on_accept) parts.actions.push_back({use, c.on_accept, c.template_role != Role::Unguarded});
    if (editsVariable(c)) parts.fields.emplace_back(use, c.binding);
    switch (c.template_role) {
      case Role::Select:
      case Role::Insert:
      case Role::Change:
      case Role::Delete: return takeButton(parts, c);
      case Role::Orders:
        parts.orders = use;
        for (const ControlDesc& tab : c.children) listOf(parts, c).locators.push_back(locatorOn(tab));
        return;
      case Role::Close: parts.close = use; return;
      case Role::Ok: parts.ok = use; return;
      case Role::Cancel: parts.cancel = use; return;
      case Role::FirstField: parts.firstField = use; return;
      default: return;
    }
  });
  // With one list of records and a button whose role_list is 2, the vector has two entries but the
  // count is 1, so this throws.
  if (parts.lists.size() > lists) throw std::logic_error(desc.props.caption + ": a button's list is not in the window");
  return parts;
}

void showRows(rt::ui::WindowDesc& desc, std::size_t list, const rt::QueueView& rows) {
  std::size_t at = 0;
  eachControl(desc.control_descs, [&](ControlDesc& c) {
    // && skips at++ for other controls, so the count moves on at lists of records only. The
    // control gets the address of `rows`, which must outlive its use there.
    if (showsRecords(c) && at++ == list) c.rows = &rows;
  });
}

}  // namespace shell
