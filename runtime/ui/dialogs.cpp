#include "runtime/ui/dialogs.h"

#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::ui {
namespace {

int lowest_button(int buttons) { return buttons & -buttons; }

}  // namespace

DialogAnswer ask(DialogRequest request) {
  ProgramThread& thread = Session::this_thread();
  if (!thread.windows.empty()) {
    Window& top = *thread.windows.back();
    top.display();
    request.owner = top.id();
  }
  return Session::current().ask(std::move(request));
}

int message(std::string_view text, std::string_view caption, std::string_view icon, int buttons,
            int default_button) {
  constexpr int all = Button::Ok | Button::Yes | Button::No | Button::Retry | Button::Cancel;
  buttons &= all;
  if (buttons == 0) buttons = Button::Ok;
  if ((default_button & buttons) == 0 || lowest_button(default_button) != default_button) {
    default_button = lowest_button(buttons);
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
  return (answer & buttons) && lowest_button(answer) == answer ? answer : default_button;
}

bool font_dialog(std::string_view title, Font& font) {
  DialogRequest request;
  request.kind = DialogKind::Font;
  request.caption = title;
  request.font = font;
  DialogAnswer answer = ask(std::move(request));
  if (answer.confirmed) font = answer.font;
  return answer.confirmed;
}

bool colour_dialog(std::string_view title, int& colour) {
  DialogRequest request;
  request.kind = DialogKind::Colour;
  request.caption = title;
  request.colour = colour;
  DialogAnswer answer = ask(std::move(request));
  if (answer.confirmed) colour = answer.colour;
  return answer.confirmed;
}

bool printer_setup() {
  DialogRequest request;
  request.kind = DialogKind::PrinterSetup;
  return ask(std::move(request)).confirmed;
}

void showHelp() { message("There is no help file installed.", "Help", Icon::Exclamation); }

void beep(int sound, int duration) {
  Session::this_thread();
  Session::current().front().beep(sound, duration);
}

void set_wait_cursor(bool on) {
  Session::current().front().wait_cursor(Session::this_thread().number, on);
}

void halt(std::string_view text) { Session::current().halt(std::string(text)); }

}  // namespace rt::ui
