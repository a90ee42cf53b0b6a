/*
 * Turns a message number back into an event number by taking off kMessageBase and looks that up in
 * a table of names.
 */
#include "shell/message_names.h"

#include <map>

#include "runtime/ui/events.h"

namespace shell {

std::string nameMessage(std::int64_t message) {
  using namespace rt::ui;
  // Built on the first call and shared by later ones. The keys are the run-time's own constants,
  // so the names follow if those numbers change. Two entries with one key would compile, but only
  // one would be kept.
  static const std::map<int, const char*> names = {
      {Event::Accepted, "EVENT:Accepted"},         {Event::NewSelection, "EVENT:NewSelection"},
      {Event::ScrollUp, "EVENT:ScrollUp"},         {Event::ScrollDown, "EVENT:ScrollDown"},
      {Event::PageUp, "EVENT:PageUp"},             {Event::PageDown, "EVENT:PageDown"},
      {Event::ScrollTop, "EVENT:ScrollTop"},       {Event::ScrollBottom, "EVENT:ScrollBottom"},
      {Event::AlertKey, "EVENT:AlertKey"},
      {Event::Drag, "EVENT:Drag"},                 {Event::Drop, "EVENT:Drop"},
      {Event::ScrollDrag, "EVENT:ScrollDrag"},     {Event::TabChanging, "EVENT:TabChanging"},
      {Event::Expanded, "EVENT:Expanded"},         {Event::Contracted, "EVENT:Contracted"},
      {Event::Rejected, "EVENT:Rejected"},         {Event::Selected, "EVENT:Selected"},
      {Event::Selecting, "EVENT:Selecting"},       {Event::CloseWindow, "EVENT:CloseWindow"},
      {Event::CloseDown, "EVENT:CloseDown"},       {Event::OpenWindow, "EVENT:OpenWindow"},
      {Event::LoseFocus, "EVENT:LoseFocus"},       {Event::GainFocus, "EVENT:GainFocus"},
      {Event::Timer, "EVENT:Timer"},               {Event::Completed, "EVENT:Completed"},
      {Event::Sized, "EVENT:Sized"},
  };
  // Message 40961 looks up event number 1. The lookup uses find, so an unknown number adds nothing
  // to the table and gives the empty text.
  auto it = names.find(static_cast<int>(message - kMessageBase));
  return it == names.end() ? std::string() : it->second;
}

}  // namespace shell
