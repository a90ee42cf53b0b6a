#include "shell/templates/name_box.h"

#include "runtime/ui/events.h"

namespace shell {

rt::ui::ControlDesc NameBox::describe(rt::ui::ControlDesc box) {
  return box.from(entries_.rows()).use(name_).numbered(control_);
}

bool NameBox::open(rt::ui::Window& window) {
  std::string name = name_.str();
  if (!fill_(entries_, number_, name)) return false;
  name_ = name;
  if (int at = entries_.place(name); at != 0) window.setProp(control_, rt::ui::Prop::Choice, at);
  return true;
}

bool NameBox::take(rt::ui::Window& window, int event, int field) {
  if (field != control_) return false;
  if (event != rt::ui::Event::Accepted || name_.clipped().empty()) return true;
  // The entries are read again: a record listed as the form opened may be gone since, and its
  // number another record's.
  std::string name = name_.str();
  if (!fill_(entries_, number_, name)) return true;
  if (const NameChoice* chosen = entries_.find(name_)) {
    number_ = chosen->sysid;
  } else {
    window.select(control_);
  }
  return true;
}

}  // namespace shell
