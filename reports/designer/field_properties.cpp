/*
 * Runs a dialog that edits one canvas entry and reports whether the user confirmed. The entry is
 * copied first: font choices go straight into the copy, while the other values pass through a
 * Properties record bound to the controls. OK moves those values into the copy, works out the
 * canvas size again and writes the copy back; leaving in another way drops it, so the caller's
 * entry is either fully updated or untouched.
 */
#include "reports/designer/field_properties.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "runtime/base/fixed_string.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/prop.h"
#include "runtime/ui/window.h"

namespace designer {
namespace {

namespace ui = rt::ui;

// What the dialog edits, apart from the font, which it edits in the entry itself.
struct Properties {
  rt::String<255> FIELDPICTURE;
  rt::String<7> ALIGNMENT;
  std::int32_t OFFSET = 0;
  std::int32_t FIELDHEIGHT = 0, FIELDWIDTH = 0, FIELDXPOS = 0, FIELDYPOS = 0;
};

// Control numbers, which propertiesWindow() ties to the controls through numbered(), so that the
// event loop can compare them with ui::accepted().
struct PropertyControls {
  int sample = 0, font = 0, ok = 0, cancel = 0;
};

// Looks at the first character only and ignores case, so "r" and "R" both give "Right"; an empty
// or unknown code gives an empty name. The cast to unsigned char is needed because toupper() is
// undefined for negative values.
std::string alignmentName(std::string_view code) {
  switch (code.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(code[0])))) {
    case 'C': return "Center";
    case 'R': return "Right";
    case 'L': return "Left";
    case 'D': return "Decimal";
    default: return "";
  }
}

ui::WindowDesc propertiesWindow(Properties& prp, PropertyControls& c) {
  return ui::window("Field Properties", {0, 0, 250, 160})
      .centred()
      .font("MS Sans Serif", 8)
      .controls({
          ui::panel("?PANEL1", {4, 4, 242, 30}),
          ui::string("?PROPFONT", "Sample Font", {10, 8, 170, 22}).numbered(c.sample),
          ui::panel("?PANEL2", {4, 38, 242, 30}),
          ui::button("?BTNSETFONT", "Select Font", {186, 12, 56, 14}).numbered(c.font),
          ui::dropList("?PRP:ALIGNMENT", {60, 44, 60, 10}, 4).from("Left|Center|Right|Decimal").use(prp.ALIGNMENT),
          ui::prompt("?PROMPT2", "Offset:", {130, 44, 30, 10}),
          ui::dropList("?PRP:OFFSET", {164, 44, 30, 10}, 10).from("0|1|2|3|4|5|6|7|8|9").use(prp.OFFSET),
          ui::button("?CLOSEPROP", "OK", {140, 140, 50, 14}).defaultButton().numbered(c.ok),
          ui::button("?CANCELPROP", "Cancel", {196, 140, 50, 14}).numbered(c.cancel),
          ui::panel("?PANEL3", {4, 72, 242, 64}),
          ui::prompt("?PRP:FIELDWIDTH:PROMPT", "Field Width:", {10, 78, 50, 10}),
          ui::spin("?PRP:FIELDWIDTH", "@n6", {62, 78, 50, 10}, 1, 11000, 1).use(prp.FIELDWIDTH),
          ui::prompt("?PRP:FIELDPICTURE:PROMPT", "Picture:", {124, 78, 36, 10}),
          ui::entry("?PRP:FIELDPICTURE", "@s255", {162, 78, 78, 10}).use(prp.FIELDPICTURE),
          ui::prompt("?PRP:FIELDHEIGHT:PROMPT", "Field Height:", {10, 92, 50, 10}),
          ui::spin("?PRP:FIELDHEIGHT", "@n6", {62, 92, 50, 10}, 1, 11000, 100).use(prp.FIELDHEIGHT),
          ui::prompt("?PRP:FIELDXPOS:PROMPT", "Field X Pos:", {10, 106, 50, 10}),
          ui::spin("?PRP:FIELDXPOS", "@n6", {62, 106, 50, 10}, 1, 11000, 100).use(prp.FIELDXPOS),
          ui::prompt("?PRP:FIELDYPOS:PROMPT", "Field Y Pos:", {10, 120, 50, 10}),
          ui::spin("?PRP:FIELDYPOS", "@n6", {62, 120, 50, 10}, 1, 11000, 100).use(prp.FIELDYPOS),
          ui::prompt("?PRP:ALIGNMENT:PROMPT", "Alignment:", {10, 44, 46, 10}),
      });
}

void showFont(ui::Window& w, int sample, const CanvasEntry& e) {
  w.setProp(sample, ui::Prop::FontFace, e.TYPEFACE.clipped());
  w.setProp(sample, ui::Prop::FontSize, e.FONTSIZE);
  w.setProp(sample, ui::Prop::FontColour, e.FONTCOLOR);
  w.setProp(sample, ui::Prop::FontStyle, e.FONTSTYLE);
}

}  // namespace

bool EditFieldProperties(CanvasEntry& entry, const CanvasScale& scale) {
  CanvasEntry working = entry;
  Properties prp;
  prp.FIELDPICTURE = working.FIELDPICTURE.str();
  prp.ALIGNMENT = alignmentName(working.ALIGNMENT.str());
  prp.OFFSET = working.OFFSET;
  prp.FIELDHEIGHT = working.REPORTHEIGHT;
  prp.FIELDWIDTH = working.REPORTWIDTH;
  prp.FIELDXPOS = working.REPORTXPOS;
  prp.FIELDYPOS = working.REPORTYPOS;
  // The window description refers to both prp and c, so they are declared before the window and
  // outlive it.
  PropertyControls c;
  ui::Window w(propertiesWindow(prp, c));
  w.open();
  showFont(w, c.sample, working);
  w.setTitle("Field Properties - (" + std::string(working.FIELDNAME.clipped()) + ")");
  bool confirmed = false;
  while (w.accept()) {
    int control = ui::accepted();
    if (control == c.font) {
      // Starts from the copy's present font, so a second visit shows the last choice; when the
      // font dialog is cancelled, neither the copy nor the sample changes.
      ui::Font font{working.TYPEFACE.str(), working.FONTSIZE, working.FONTCOLOR, working.FONTSTYLE};
      if (ui::fontDialog("Choose Field Font", font)) {
        working.TYPEFACE = font.face;
        working.FONTSIZE = font.size;
        working.FONTCOLOR = font.colour;
        working.FONTSTYLE = font.style;
        showFont(w, c.sample, working);
      }
    } else if (control == c.ok) {
      working.FIELDPICTURE = prp.FIELDPICTURE.str();
      // Turns the name back into its code by keeping the first letter: "Decimal" becomes "D", and
      // an empty choice stays empty.
      working.ALIGNMENT = std::string(prp.ALIGNMENT.clipped()).substr(0, 1);
      working.OFFSET = prp.OFFSET;
      working.REPORTHEIGHT = prp.FIELDHEIGHT;
      working.REPORTWIDTH = prp.FIELDWIDTH;
      working.REPORTXPOS = prp.FIELDXPOS;
      working.REPORTYPOS = prp.FIELDYPOS;
      // The canvas size is derived from the report size, so these two lines must follow the
      // assignments above.
      working.HEIGHT = scale.toCanvasY(working.REPORTHEIGHT);
      working.WIDTH = scale.toCanvasX(working.REPORTWIDTH);
      // The only write to the caller's entry, made once the copy is complete.
      entry = working;
      confirmed = true;
      ui::post(ui::Event::CloseWindow);
    } else if (control == c.cancel) {
      ui::post(ui::Event::CloseWindow);
    }
  }
  // Stays false after Cancel or when the window is closed without OK.
  return confirmed;
}

}  // namespace designer
