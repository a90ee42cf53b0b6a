/*
 * Lets steps report progress without holding the window themselves, through a borrowed pointer
 * that must be cleared before the window is destroyed. Status lookup indexes the map directly, so
 * asking for a label not seen before inserts a blank entry.
 */
#include "conversion/conversion_run.h"

#include "runtime/sys/text_case.h"
#include "runtime/ui/window.h"

namespace conv {
namespace {

rt::ui::Window* progress = nullptr;

}  // namespace

rt::String<10>& ConversionStatus(std::string_view label) { return Run.conversionStatus[rt::upperAscii(label)]; }

void showProgressIn(rt::ui::Window* window) { progress = window; }

void showPathString(std::string_view text) {
  if (progress == nullptr) return;
  progress->setProp(progress->number("?PATHSTRING"), rt::ui::Prop::Text, text);
  progress->display();
}

void showFilePrompt(std::string_view text) {
  if (progress == nullptr) return;
  progress->setProp(progress->number("?FILEPROMPT"), rt::ui::Prop::Text, text);
  progress->display();
}

void redrawProgress() {
  if (progress != nullptr) progress->display();
}

}  // namespace conv
