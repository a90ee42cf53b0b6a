/*
 * Parses a popup menu text into a tree of items and finds an item by its number. The reader calls
 * itself for each submenu, and all levels share one position and one counter.
 */
#include "runtime/ui/popup.h"

namespace rt::ui {
namespace {

class PopupReader {
 public:
  explicit PopupReader(std::string_view text) : text_(text) {}

  // Items up to the end of the text (depth 0) or to the "}" that closes a submenu.
  std::vector<PopupItem> items(int depth) {
    std::vector<PopupItem> result;
    while (pos_ < text_.size()) {
      std::size_t end = text_.find_first_of("|{}", pos_);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view token = text_.substr(pos_, end - pos_);
      pos_ = end;
      // The end of the text acts as a "|", so the last item needs no mark after it.
      char stop = pos_ < text_.size() ? text_[pos_++] : '|';
      if (stop == '{') {
        PopupItem menu;
        menu.text = std::string(token);
        // The shared counter runs on through the submenu: "A|B{C|D}|E" numbers A 1, C 2, D 3 and E
        // 4.
        menu.items = items(depth + 1);
        result.push_back(std::move(menu));
        continue;
      }
      if (!token.empty()) result.push_back(item(token));
      if (stop == '}' && depth > 0) break;
    }
    return result;
  }

 private:
  PopupItem item(std::string_view token) {
    PopupItem item;
    // Tested before the marks are read, since a "-" with text after it means an unchecked item.
    if (token == "-") {
      item.separator = true;
      return item;
    }
    for (; !token.empty(); token.remove_prefix(1)) {
      if (token[0] == '~') {
        item.disabled = true;
      } else if (token[0] == '+' || token[0] == '-') {
        item.checkable = true;
        item.checked = token[0] == '+';
      } else {
        break;
      }
    }
    item.text = std::string(token);
    item.number = ++count_;
    return item;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int count_ = 0;
};

}  // namespace

std::vector<PopupItem> parsePopup(std::string_view text) { return PopupReader(text).items(0); }

const PopupItem* findPopupItem(const std::vector<PopupItem>& items, int number) {
  for (const PopupItem& item : items) {
    // Number 0 finds nothing, because separators and submenu titles are never numbered.
    if (item.number == number && number != 0) return &item;
    if (const PopupItem* found = findPopupItem(item.items, number)) return found;
  }
  return nullptr;
}

}  // namespace rt::ui
