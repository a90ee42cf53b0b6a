/*
 * Shows three windows with fixed content, for a picture of the front. demoWindows opens the frame
 * and starts browse; browse fills a queue, shows it in a list and, on its own OpenWindow event,
 * calls form for one row. Each window runs its own accept loop, and form's loop runs inside
 * browse's, so browse handles no further event until the form is closed. The data lives in local
 * variables and nothing is read from or written to a file.
 */
#include "tools/screenshot/demo_windows.h"

#include <cstdint>
#include <string>

#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/ui/thread.h"
#include "runtime/ui/window.h"

namespace tools {
namespace {

using namespace rt::ui;

struct FileType {
  std::int32_t sys_id = 0;
  rt::String<5> type;
  rt::String<100> file_type;
};

// Works on copies of the row's fields, so typing in the entries leaves the queue's row as it was.
// The copies are declared before the window that uses them and therefore outlive it.
void form(const FileType& row) {
  std::int32_t sys_id = row.sys_id;
  rt::String<5> type = row.type;
  rt::String<100> file_type = row.file_type;
  Window w(window("Changing a KErft Record", {250, 205, 220, 80})
               .font("MS Sans Serif", 8)
               .controls({
                   prompt("?RFT:SysID:Prompt", "Sys ID:", {8, 8, 40, 10}),
                   entry("?RFT:SysID", "@n-13", {60, 8, 56, 10}).use(sys_id).readOnly(),
                   prompt("?RFT:Type:Prompt", "&Type:", {8, 22, 40, 10}),
                   entry("?RFT:Type", "@s5", {60, 22, 30, 10}).use(type),
                   prompt("?RFT:FileType:Prompt", "&File Type:", {8, 36, 40, 10}),
                   entry("?RFT:FileType", "@s100", {60, 36, 150, 10}).use(file_type),
                   button("?OK", "OK", {116, 58, 45, 14}).defaultButton(),
                   button("?Cancel", "Cancel", {166, 58, 45, 14}),
               }));
  w.open();
  while (w.accept()) {
    // OK and Cancel do the same: both only close the window, and nothing is carried back to the
    // caller.
    if (accepted() == w.number("?Cancel") || accepted() == w.number("?OK")) post(Event::CloseWindow);
  }
}

void browse() {
  // The fields stand in the order of the list's three columns below: number, type, file type. A
  // field added or moved here needs the same change in the list's format string.
  rt::Queue<FileType> rows({rt::queueField("BRW1::RFT:SYSID", &FileType::sys_id),
                            rt::queueField("BRW1::RFT:TYPE", &FileType::type),
                            rt::queueField("BRW1::RFT:FILETYPE", &FileType::file_type)});
  const char* names[] = {"Customers", "Invoices",  "Orders",    "Payables", "Quotes",  "Rolls",
                         "Styles",    "Suppliers", "Tax Codes", "Terms",    "Vendors", "Warehouses"};
  const char* types[] = {"CUST", "INV", "ORD", "AP", "QUO", "ROLL", "STY", "SUP", "TAX", "TRM", "VEN", "WHS"};
  for (int i = 0; i < 11; ++i) rows.add({i + 1, types[i], names[i]});
  std::int32_t sys_id = 0;
  rt::String<100> file_type;
  rt::String<5> type;
  Window w(
      window("Browse the KErft File", {0, 0, 300, 188})
          .mdi()
          .centred()
          .resizable()
          .font("MS Sans Serif", 8)
          .controls({
              list("?List", {8, 20, 284, 124}, "45R(1)|M~Sys ID~C(0)@n-_11@40L(1)|M~Type~@s5@80L(1)|M~File Type~@s100@")
                  .from(rows)
                  .tip("Browsing Records"),
              button("?Select:2", "&Select", {107, 148, 45, 14}).hide(),
              button("?Insert:3", "&Insert", {157, 148, 45, 14}),
              button("?Change:3", "&Change", {202, 148, 45, 14}),
              button("?Delete:3", "&Delete", {247, 148, 45, 14}),
              sheet("?CurrentTab", {4, 4, 292, 162},
                    {
                        tab("?Tab:2", "RFT:K__", {entry("?RFT:SysID", "@n-13", {8, 151, 56, 10}).use(sys_id)}),
                        tab("?Tab:3", "RFT:KFileType",
                            {entry("?RFT:FileType", "@s100", {9, 150, 90, 10}).use(file_type)}),
                        tab("?Tab:4", "RFT:KType", {entry("?RFT:Type", "@s5", {9, 150, 30, 10}).use(type)}),
                    }),
              button("?Close", "Cl&ose", {251, 170, 45, 14}),
          }));
  w.open();
  // The scroll bar and its thumb are set by hand to fixed values, not worked out from the number
  // of rows.
  w.setProp(w.number("?List"), Prop::VScroll, 1);
  w.setProp(w.number("?List"), Prop::Thumb, 20);
  while (w.accept()) {
    if (event() == Event::OpenWindow) {
      w.select(w.number("?List"), 3);
      // The same number selects the list line and fetches the row for the form, so change both
      // together. The call waits for the OpenWindow event so that the browse is already up behind
      // the form.
      form(*rows.get(3));
    }
    if (accepted() == w.number("?Close")) post(Event::CloseWindow);
  }
}

}  // namespace

void demoWindows() {
  Window frame(
      window("KELVO Tarvin for TopSpeed", {0, 0, 480, 300})
          .frame()
          .font("Arial", 8)
          .status({60, 80, 120, 50, 50})
          .menus({
              menu("&File",
                   {item("?OpenCompany", "&Open Company"), item("?PrintSetup", "P&rint Setup...").tip("Setup Printer"),
                    separator(), item("?Exit", "E&xit").tip("Exit this application").action(MenuAction::CloseWindow)}),
              menu("&Edit", {item("?Dummy", "&Dummy").key(Key::F(6)), separator(),
                             item("?Cut", "Cu&t").tip("Remove item to Windows Clipboard"),
                             item("?Copy", "&Copy").tip("Copy item to Windows Clipboard"),
                             item("?Paste", "&Paste").tip("Paste contents of Windows Clipboard")}),
              menu("&Help", {item("?Contents", "&Contents").tip("View the contents of the help file")}),
          }));
  frame.open();
  // Fills 2 to 5 of the five status fields and leaves the first without text. Date and time are
  // fixed strings, not the clock, so they are the same on every run.
  frame.setStatus(2, " BrowseRFT");
  frame.setStatus(3, "Saturday, December 12, 2026");
  frame.setStatus(4, "9:30AM");
  frame.setStatus(5, "10.2");
  start(browse);
  // The body is empty because the frame handles no event itself: Exit carries its own CloseWindow
  // action, and the loop only keeps the frame running until accept() returns false.
  while (frame.accept()) {
  }
}

}  // namespace tools
