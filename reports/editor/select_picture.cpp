/*
 * Reads a display picture's kind and width, lets the user alter them in a window with one page per
 * kind, and builds the picture string from the page in use when OK is pressed. The kind number in
 * `type` ties the parts together: the radio buttons write it, showPage() picks the tab by it, and
 * the OK steps pick the way of building by it. The entries write straight into the locals, so the
 * loop reads those rather than the controls. When no step rebuilds the picture, it stays as it was
 * set at the start.
 */
#include "reports/editor/select_picture.h"

#include <cctype>
#include <cstdint>
#include <tuple>

#include "reports/editor/procedure_window.h"
#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/base/text.h"

namespace editor {
namespace {

namespace ui = rt::ui;

// The order decides the result: a row's position becomes the number after @D, so choosing
// "YYMMDD", the eleventh, gives "@D11". Inserting or moving a row changes what the rows after it
// return.
constexpr const char* kDateFormats[] = {"MM/DD/YY",
                                        "MM/DD/YYYY",
                                        "MMM DD, YYYY",
                                        "MMMMMMMMM DD, YYYY",
                                        "DD/MM/YY",
                                        "DD/MM/YYYY",
                                        "DD MM YY",
                                        "DD MM YYYY",
                                        "YY/MM/DD",
                                        "YYYY/MM/DD",
                                        "YYMMDD",
                                        "YYYYMMDD",
                                        "MM/YY",
                                        "MM/YYYY",
                                        "YY/MM",
                                        "YYYY/MM",
                                        "Window short date",
                                        "Windows long date"};
// Numbered by position in the same way: "HH:MM:SS", the fourth, gives "@T4".
constexpr const char* kTimeFormats[] = {
    "HH:MM", "HHMM", "HH:MMXM", "HH:MM:SS", "HHMMSS", "HH:MM:SSXM", "Windows short time", "Windows long time"};

struct FormatRow {
  rt::String<50> FORMAT;
};

// The values must match the radio values, the order of the tabs and the arithmetic that derives
// the kind from the prefix.
enum Type : std::int32_t { kNone = 0, kText = 1, kNumber = 2, kDate = 3, kTime = 4 };

// The value of the run of digits starting at `from`, 0 when none stands there.
std::int32_t digitsAt(std::string_view text, std::size_t from) {
  // Stops taking digits once the value reaches 10000, so a long run cannot overflow: 1234567 gives
  // 12345.
  std::int32_t value = 0;
  for (std::size_t i = from; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 10000;
       ++i) {
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string SelectPicture(std::string_view passed) {
  std::string picture = rt::upper(passed.substr(0, 50));
  // Each prefix sits at an even offset, so its place gives the kind: "@D" is found at 4, and (4 +
  // 2) / 2 is 3, kDate. Text shorter than two characters is not looked up, since an empty one
  // would match at 0.
  std::size_t at = picture.size() >= 2 ? std::string_view("@S@N@D@T").find(picture.substr(0, 2)) : std::string::npos;
  std::int32_t type = at == std::string::npos ? kNone : static_cast<std::int32_t>((at + 2) / 2);
  if (type == kNone) {
    picture = "@S20";
    type = kText;
  }
  // Only the width is read from the picture; places, grouping and leading open at 0 whatever it
  // says, which is why an untouched Number page must not rebuild it.
  std::int32_t characters = 0, places = 0;
  std::uint8_t grouping = 0, leading = 0;
  if (type == kText) characters = digitsAt(rt::clip(picture), 2);
  if (type == kNumber) {
    // Skips whatever stands between "@N" and the width, so "@N_10.2" gives 10; a picture without
    // digits gets 3.
    std::size_t digit = picture.find_first_of("0123456789");
    characters = digit == std::string::npos ? 3 : digitsAt(picture, digit);
  }
  // The Number page builds a picture only from values the user changed.
  auto numberPage = [&] { return std::tuple(characters, places, grouping, leading); };
  // The lambda reads the variables by reference, so calling it again at OK compares the edited
  // values with these; a value changed and then put back counts as unchanged.
  const auto numberPageAtOpening = numberPage();
  rt::Queue<FormatRow> dates({rt::queueField("DateFormat", &FormatRow::FORMAT)});
  rt::Queue<FormatRow> times({rt::queueField("TimeFormat", &FormatRow::FORMAT)});
  for (const char* f : kDateFormats) dates.add({f});
  for (const char* f : kTimeFormats) times.add({f});
  int typeOption = 0, sheet = 0, ok = 0, cancel = 0, dateList = 0, timeList = 0;
  int tabs[4] = {};
  ProcedureWindow procedure(
      "SelectPicture",
      ui::window("Select a Picture", {0, 0, 240, 150})
          .font("MS Sans Serif", 8)
          .centred()
          .controls({
              ui::option("?PictureType", "Picture Type", {4, 4, 232, 24},
                         {ui::radio("?PictureType:Radio1", "Text", {12, 14, 40, 10}).value("1"),
                          ui::radio("?PictureType:Radio2", "Number", {62, 14, 44, 10}).value("2"),
                          ui::radio("?PictureType:Radio3", "Date", {116, 14, 40, 10}).value("3"),
                          ui::radio("?PictureType:Radio4", "Time", {166, 14, 40, 10}).value("4")})
                  .use(type)
                  .numbered(typeOption),
              ui::sheet(
                  "?Sheet1", {4, 32, 232, 94},
                  {ui::tab("?Tab:Text", "Text",
                           {ui::prompt("?Characters:Prompt", "Number Of Characters To Display:", {10, 52, 130, 10}),
                            ui::entry("?Characters", "@n4", {144, 52, 30, 10}).use(characters)})
                       .numbered(tabs[0]),
                   ui::tab(
                       "?Tab:Number", "Number",
                       {ui::prompt("?NumberCharacters:Prompt", "Number Of Characters To Display:", {10, 52, 130, 10}),
                        ui::entry("?NumberCharacters", "@n4", {144, 52, 30, 10}).use(characters),
                        ui::prompt("?Places:Prompt", "Number Of Fractional Digits:", {10, 66, 130, 10}),
                        ui::entry("?Places", "@n2", {144, 66, 20, 10}).use(places),
                        ui::check("?Grouping", "Use Number Grouping:", {10, 80, 130, 10}).use(grouping),
                        ui::check("?Leading", "Leading Spaces:", {10, 94, 130, 10}).use(leading)})
                       .numbered(tabs[1]),
                   ui::tab("?Tab:Date", "Date",
                           {ui::prompt("?DateFormat:Prompt", "Date Format:", {10, 52, 60, 10}),
                            ui::list("?DateFormat", {74, 52, 150, 68}, "200L@s50@").from(dates).numbered(dateList)})
                       .numbered(tabs[2]),
                   ui::tab("?Tab:Time", "Time",
                           {ui::prompt("?TimeFormat:Prompt", "Time Format:", {10, 52, 60, 10}),
                            ui::list("?TimeFormat", {74, 52, 150, 68}, "200L@s50@").from(times).numbered(timeList)})
                       .numbered(tabs[3])})
                  .numbered(sheet),
              ui::button("?OK", "OK", {128, 132, 50, 14}).defaultButton().numbered(ok),
              ui::button("?Cancel", "Cancel", {184, 132, 50, 14}).numbered(cancel),
          }));
  ui::Window& w = procedure.window();
  // Only the page of the picture's kind is shown; its tab is never picked by hand.
  auto showPage = [&] {
    for (int i = 0; i < 4; ++i) {
      if (i + 1 == type) {
        w.unhide(tabs[i]);
      } else {
        w.hide(tabs[i]);
      }
    }
    w.select(sheet, type);
  };
  showPage();
  // Both stay 0 until a NewSelection event arrives for their list, which lets OK tell a chosen
  // format from none.
  int dateChoice = 0, timeChoice = 0;
  while (procedure.accept()) {
    int field = ui::field();
    if (ui::event() == ui::Event::NewSelection && field == dateList) dateChoice = w.choice(dateList);
    if (ui::event() == ui::Event::NewSelection && field == timeList) timeChoice = w.choice(timeList);
    if (ui::accepted() == typeOption) showPage();
    if (ui::accepted() == cancel) ui::post(ui::Event::CloseWindow);
    // Cancel ends here too: its close is posted and the picture is left alone.
    if (ui::accepted() != ok) continue;
    if (type == kText) picture = "@s" + std::to_string(characters);
    if (type == kNumber && numberPage() != numberPageAtOpening) {
      // Width 10 with 2 places gives "@n_10.2", or "@n10.2" when grouped.
      picture = "@n" + std::string(grouping == 1 ? "" : "_") + std::to_string(characters);
      if (places > 0) picture += "." + std::to_string(places);
    }
    if (type == kDate && dateChoice > 0) picture = "@D" + std::to_string(dateChoice);
    if (type == kTime && timeChoice > 0) picture = "@T" + std::to_string(timeChoice);
    ui::post(ui::Event::CloseWindow);
  }
  return picture.substr(0, 50);
}

}  // namespace editor
