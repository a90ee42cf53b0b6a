// Popup menu texts.
//
// A menu text lists items separated by "|". "-" alone is a separator line; "Title{...}" is a
// submenu whose items stand between the braces; an item starting with "~" is greyed out, with
// "+" it is checked and with "-" it can be checked but is not; "&" marks the access letter and
// stays in the text. Items are numbered 1, 2, ... in the order they appear, submenus included;
// separators and submenu titles get no number. Empty items and a "}" without its "{" are left out.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/ui/front.h"

namespace rt::ui {

std::vector<PopupItem> parsePopup(std::string_view text);

// The item numbered `number`, or nullptr.
const PopupItem* findPopupItem(const std::vector<PopupItem>& items, int number);

}  // namespace rt::ui
