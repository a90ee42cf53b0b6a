/*
 * Builds a DialogRequest for each kind of dialog and passes it through ask, which ties it to the
 * calling thread's top window and returns the front's answer. Beep, wait cursor and halt go
 * straight to the session or its front without a request.
 */
#include "runtime/ui/dialogs.h"

#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

// Keeps the lowest set bit: Yes + No is 6 and gives 2 (Yes); 0 gives 0.
int lowestButton(int buttons) { return buttons & -buttons; }

}  // namespace

DialogAnswer ask(DialogRequest request) {
  ProgramThread& thread = Session::thisThread();
  if (!thread.windows.empty()) {
    Window& top = *thread.windows.back();
    // Comes before the request, so the user answers with the window's latest state in view. With
    // no window open the owner stays 0.
    top.displayNow();
    request.owner = top.id();
  }
  return Session::current().ask(std::move(request));
}

int message(std::string_view text, std::string_view caption, std::string_view icon, int buttons, int default_button) {
  constexpr int all = Button::Ok | Button::Yes | Button::No | Button::Retry | Button::Cancel;
  // Bits that are no known button are dropped first, so a value made only of such bits also ends
  // up as OK.
  buttons &= all;
  if (buttons == 0) buttons = Button::Ok;
  // The default must be exactly one of the box's buttons. With Yes + No (6), a default of 0 or 1
  // shares no bit, and 3 shares one but is two buttons; each becomes 2 (Yes).
  if ((default_button & buttons) == 0 || lowestButton(default_button) != default_button) {
    default_button = lowestButton(buttons);
  }
  DialogRequest request;
  request.kind = DialogKind::Message;
  request.text = text;
  request.caption = caption;
  request.icon = icon;
  request.buttons = buttons;
  request.default_button = default_button;
  int answer = ask(std::move(request)).button;
  // A box closed without a button (or answered with one it does not have) answers its default.
  return (answer & buttons) && lowestButton(answer) == answer ? answer : default_button;
}

bool fontDialog(std::string_view title, Font& font) {
  DialogRequest request;
  request.kind = DialogKind::Font;
  request.caption = title;
  request.font = font;
  DialogAnswer answer = ask(std::move(request));
  if (answer.confirmed) font = answer.font;
  return answer.confirmed;
}

bool colourDialog(std::string_view title, int& colour) {
  DialogRequest request;
  request.kind = DialogKind::Colour;
  request.caption = title;
  request.colour = colour;
  DialogAnswer answer = ask(std::move(request));
  if (answer.confirmed) colour = answer.colour;
  return answer.confirmed;
}

bool printerSetup() {
  DialogRequest request;
  request.kind = DialogKind::PrinterSetup;
  return ask(std::move(request)).confirmed;
}

void showHelp() { message("There is no help file installed.", "Help", Icon::Exclamation); }

void beep(int sound, int duration) {
  Session::thisThread();
  Session::current().front().beep(sound, duration);
}

// The thread's number goes along, so the front can tell which program thread is waiting.
void setWaitCursor(bool on) { Session::current().front().waitCursor(Session::thisThread().number, on); }

void halt(std::string_view text) { Session::current().halt(std::string(text)); }

}  // namespace rt::ui
