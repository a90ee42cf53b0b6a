// The prompts and entries of a ledger form's tab, laid out a line each: a prompt on the left, its
// entry on the right with its picture and tooltip, bound directly to a field of the record buffer.
// Use names are "?" and the field's name with its prefix ("?GLA:NUM1"), the prompt's with ":PROMPT".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/data/record_binding.h"
#include "runtime/ui/window_desc.h"

namespace ledger {

class FormLines {
 public:
  // `left`: where the prompts begin; `entryX`: where the entries begin.
  explicit FormLines(int left = 10, int entryX = 70) : left_(left), entryX_(entryX) {}

  template <class Field>
  FormLines& entry(const std::string& prompt, const std::string& name, const std::string& picture, Field& field,
                   const std::string& tip, int width) {
    int y = lineY();
    controls_.push_back(rt::ui::prompt("?" + name + ":PROMPT", prompt, {left_, y, entryX_ - left_ - 4, 10}));
    controls_.push_back(rt::ui::entry("?" + name, picture, {entryX_, y, width, 10}).use(field).tip(tip));
    ++line_;
    return *this;
  }
  // Any other control, placed by the caller.
  FormLines& add(rt::ui::ControlDesc control) {
    controls_.push_back(std::move(control));
    return *this;
  }
  // The entry of the first line is selected first.
  FormLines& firstField() {
    controls_.at(1).role(rt::ui::Role::FirstField);
    return *this;
  }
  int nextY() const { return lineY(); }
  rt::ui::ControlDesc tab(const std::string& use, const std::string& text) {
    rt::ui::ControlDesc made = rt::ui::tab(use, text);
    made.children = std::move(controls_);
    return made;
  }

 private:
  int lineY() const { return 22 + 14 * line_; }

  std::vector<rt::ui::ControlDesc> controls_;
  int left_, entryX_;
  int line_ = 0;
};

}  // namespace ledger
