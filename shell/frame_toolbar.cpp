/*
 * Builds the frames' record buttons as a list of descriptions and returns a new vector on each
 * call. The order is fixed: the nine buttons from Insert to Previous, then History when asked for,
 * then Help.
 */
#include "shell/frame_toolbar.h"

#include <string>
#include <utility>

#include "runtime/ui/toolbar_buttons.h"

namespace shell {
namespace {

namespace ui = rt::ui;
namespace tb = rt::ui::toolbar;

// Disabling is done here, so a button added through this helper starts disabled like the rest; one
// made with toolButton directly would not.
ui::ControlDesc button(std::string use, int number, std::string picture, std::string tip) {
  return ui::toolButton(std::move(use), number, std::move(picture), std::move(tip)).disable();
}

}  // namespace

std::vector<ui::ControlDesc> recordToolbar(HistoryButton history) {
  std::vector<ui::ControlDesc> buttons{
      button("?Toolbar:Insert", tb::Insert, "TBINSERT.ICO", "Insert a new record"),
      button("?Toolbar:Change", tb::Change, "TBCHANGE.ICO", "Change the selected record"),
      button("?Toolbar:Delete", tb::Delete, "TBDELETE.ICO", "Delete the selected record"),
      button("?Toolbar:NextParent", tb::NextParent, "TBNXTPAR.ICO", "Go to next parent record"),
      button("?Toolbar:Parent", tb::Parent, "TBPARENT.ICO", "Go to parent record"),
      button("?Toolbar:NextSimilar", tb::NextSimilar, "TBNXTSIM.ICO", "Go to next similar record"),
      button("?Toolbar:PreviousSimilar", tb::PreviousSimilar, "TBPRVSIM.ICO", "Go to previous similar record"),
      button("?Toolbar:Next", tb::Next, "TBNEXT.ICO", "Go to next record"),
      button("?Toolbar:Previous", tb::Previous, "TBPREV.ICO", "Go to previous record"),
  };
  // History is inserted before Help is added, so both variants share their first nine buttons and
  // their last: ten in all without it, eleven with it.
  if (history == HistoryButton::With) {
    buttons.push_back(
        button("?Toolbar:History", tb::History, "TBHIST.ICO", "Recall the field's value from the last record saved"));
  }
  buttons.push_back(button("?Toolbar:Help", tb::Help, "TBHELP.ICO", "Help"));
  return buttons;
}

}  // namespace shell
