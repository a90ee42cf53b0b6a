// A drop-down box of a form that names a record of another table: the form's record holds the
// record's number (`RFL.RFT_SysID`), the box shows and takes its name.
//
// As the form opens, `fill` reads the box's entries (name_choices.h) and the name of the record
// whose number the form's record holds is shown and chosen. A name accepted in the box puts the
// number of the record that holds that name now into the form's record (the entries are read
// again, so that the number of a record deleted since, which another record may have taken, is
// never taken); a name that is not among them selects the box again; a blank name changes
// nothing. The form template drives its boxes (update_form.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/base/fixed_string.h"
#include "runtime/data/field_types.h"
#include "runtime/ui/window.h"
#include "runtime/ui/window_desc.h"
#include "shell/templates/name_choices.h"

namespace shell {

class NameBox {
 public:
  // Fills the entries; `name` takes the name of record `wanted` when it is blank. False after a
  // read error (the form then closes).
  using Fill = std::function<bool(NameChoices& entries, std::int32_t wanted, std::string& name)>;

  NameBox(rt::Long& number, Fill fill) : number_(number), fill_(std::move(fill)) {}
  NameBox(const NameBox&) = delete;
  NameBox& operator=(const NameBox&) = delete;

  // The box's control (a combo or drop list) showing the entries and the name.
  rt::ui::ControlDesc describe(rt::ui::ControlDesc box);
  // Fills the box as its form opens; false after a read error.
  bool open(rt::ui::Window& window);
  // The box's events; false when the event is not the box's.
  bool take(rt::ui::Window& window, int event, int field);

 private:
  rt::Long& number_;
  Fill fill_;
  NameChoices entries_;
  rt::String<100> name_;
  int control_ = 0;
};

}  // namespace shell
