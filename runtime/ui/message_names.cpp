/*
 * Gives traces a readable name for a message number, by taking off the message base and looking up
 * the event number that is left. A number that is not in the table gives an empty text, not an
 * error.
 */
#include "runtime/ui/message_names.h"

#include <map>

#include "runtime/ui/events.h"

namespace rt::ui {

std::string messageName(std::int64_t number) {
  // Built once, on the first call, and only read after that; the language makes this first build
  // safe when several threads call at once. An event missing here simply has no name in the
  // traces.
  static const std::map<std::int64_t, const char*> names = {
      {Event::Accepted, "EVENT:Accepted"},
      {Event::NewSelection, "EVENT:NewSelection"},
      {Event::ScrollUp, "EVENT:ScrollUp"},
      {Event::ScrollDown, "EVENT:ScrollDown"},
      {Event::PageUp, "EVENT:PageUp"},
      {Event::PageDown, "EVENT:PageDown"},
      {Event::ScrollTop, "EVENT:ScrollTop"},
      {Event::ScrollBottom, "EVENT:ScrollBottom"},
      {Event::MouseDown, "EVENT:MouseDown"},
      {Event::MouseUp, "EVENT:MouseUp"},
      {Event::MouseMove, "EVENT:MouseMove"},
      {Event::AlertKey, "EVENT:AlertKey"},
      {Event::Drag, "EVENT:Drag"},
      {Event::Drop, "EVENT:Drop"},
      {Event::ScrollDrag, "EVENT:ScrollDrag"},
      {Event::TabChanging, "EVENT:TabChanging"},
      {Event::Expanded, "EVENT:Expanded"},
      {Event::Contracted, "EVENT:Contracted"},
      {Event::Rejected, "EVENT:Rejected"},
      {Event::Selected, "EVENT:Selected"},
      {Event::Selecting, "EVENT:Selecting"},
      {Event::CloseWindow, "EVENT:CloseWindow"},
      {Event::CloseDown, "EVENT:CloseDown"},
      {Event::OpenWindow, "EVENT:OpenWindow"},
      {Event::LoseFocus, "EVENT:LoseFocus"},
      {Event::GainFocus, "EVENT:GainFocus"},
      {Event::Timer, "EVENT:Timer"},
      {Event::Completed, "EVENT:Completed"},
      {Event::Sized, "EVENT:Sized"},
  };
  // The table is keyed by event number, so 40961 is looked up as 1.
  auto it = names.find(number - message_base);
  return it == names.end() ? std::string() : it->second;
}

}  // namespace rt::ui
