/*
 * Offers two forms on one balance record, built from the same window and the same runner. A
 * constant BalanceForm supplies the texts of each, and runBalanceForm compares its address to
 * switch on what GLBfe has beyond UpdateGLbal: request messages, a leave confirmation and the
 * account in the caption. Each form passes its own recall object, so a value accepted in one is
 * not offered in the other.
 */
#include <cstdint>
#include <functional>
#include <string>

#include "ledger/balance_windows.h"
#include "ledger/form_lines.h"
#include "ledger/ledger_writers.h"
#include "ledger/tables/glbal_table.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/events.h"
#include "shell/templates/field_recall.h"
#include "shell/templates/update_form.h"
#include "suite/varnix32/shared_globals.h"

namespace ledger {
namespace {

namespace ui = rt::ui;
using ui::Role;

// What sets the two balance forms apart; their window and behaviour are otherwise one.
struct BalanceForm {
  // The texts are plain pointers to string literals, which last as long as the program; a
  // temporary string's buffer must not be stored here.
  const char* procedure;
  const char* caption;
  const char* tabText;
  const char* sysidPrompt;
  const char* ok;
  const char* cancel;
  const char* help;
  bool withTips;  // the buttons' tooltips and icons
};

const BalanceForm kUpdateGLbal{"UpdateGLbal", "Update the GLbal File", "General", "Gla sysid:", "OK", "Cancel", "Help",
                               false};
const BalanceForm kGLBfe{"GLBfe", "Form GLbal", "&1) General", "Gla SysID:", "&OK", "&Cancel", "&Help", true};

// Each form keeps, per thread, the balance it last accepted: Ctrl+' recalls from it in
// UpdateGLbal, Ctrl+H in GLBfe.
shell::FieldRecall updateGLbalRecall{shell::RecallScope::Thread};
shell::FieldRecall glbfeRecall{shell::RecallScope::Thread, ui::Key::Ctrl + 'H'};

ui::ControlDesc button(const BalanceForm& form, const std::string& use, const char* text, const char* tip,
                       const char* icon, ui::Rect at) {
  ui::ControlDesc made = ui::button(use, text, at);
  // The results of tip and icon are dropped, so this relies on both changing `made` itself. The
  // caller then chains the role or action onto the returned copy.
  if (form.withTips) made.tip(tip).icon(icon);
  return made;
}

// Controls 1 sheet, 2 tab, 3 to 10 the prompts and entries, 11 OK, 12 Cancel, 13 Help.
ui::WindowDesc glbFormWindow(const BalanceForm& form) {
  // The entries write straight into the GLB buffer. The debit and credit arrays have no entry, so
  // the user cannot edit them here.
  return ui::window(form.caption, {0, 0, 200, 118})
      .mdi()
      .centred()
      .font("MS Sans Serif", 8)
      .controls({
          ui::sheet("?CURRENTTAB", {4, 4, 192, 88},
                    {FormLines()
                         .entry(form.sysidPrompt, "GLB:GLA_SYSID", "@n_10", GLB.GLA_SYSID,
                                "Account unique record identifier", 48)
                         .firstField()
                         .entry("Year:", "GLB:YEAR", "@s3", GLB.YEAR, "Year/budget code", 20)
                         .entry("Pbn num:", "GLB:PBN_NUM", "@n_10", GLB.PBN_NUM, "Year internal reference", 48)
                         .entry("Open:", "GLB:OPEN", "@n-16.2", GLB.OPEN, "Opening balance", 72)
                         .tab("?TAB:1", form.tabText)}),
          button(form, "?OK", form.ok, "Accept data and close the window", "OK.ICO", {53, 98, 45, 14})
              .defaultButton()
              .role(Role::Ok),
          button(form, "?CANCEL", form.cancel, "Cancel operation", "CANCEL.ICO", {102, 98, 45, 14}).role(Role::Cancel),
          button(form, "?HELP", form.help, "See Help Window", "HELP.ICO", {151, 98, 45, 14}).action(ui::showHelp),
      });
}

// GLBfe's caption names what the form does to which account: "  (New)" for an insert, else the
// account's number in brackets.
std::string accountInCaption(shell::UpdateForm& form) {
  // The two leading spaces set the suffix off from the caption: changing account 1200 gives "Form
  // GLbal  (1200)". A request other than these three adds nothing.
  switch (form.callerRequest()) {
    case request::InsertRecord: return "  (New)";
    case request::ChangeRecord:
    case request::DeleteRecord: return "  (" + std::to_string(static_cast<std::int32_t>(GLB.GLA_SYSID)) + ")";
    default: return {};
  }
}

void runBalanceForm(const BalanceForm& form, shell::FieldRecall& recall) {
  // The test is on identity, not content: a copy of kGLBfe passed in here would run without the
  // extras.
  const bool glbfe = &form == &kGLBfe;
  // The window callback captures `form` by reference, which holds because both descriptions are
  // constants at namespace scope. The empty std::function gives the conditional one common type
  // and leaves UpdateGLbal without a suffix.
  shell::RunUpdateForm({
      .procedure = form.procedure,
      .table = &GLbal,
      .writers = kGlbWriters,
      .tables = {&GLbal},
      .window = [&form] { return glbFormWindow(form); },
      .insertText = glbfe ? "Record Will Be Added" : "",
      .changeText = glbfe ? "Record Will Be Changed" : "",
      .addOnCompletion = true,
      .confirmLeave = glbfe,
      .recall = &recall,
      .keyTexts = {{&GLB_K_YEAR, "GLB:K_Year"}},
      .titleSuffix = glbfe ? accountInCaption : std::function<std::string(shell::UpdateForm&)>{},
  });
}

}  // namespace

void GLBfe() { runBalanceForm(kGLBfe, glbfeRecall); }
// GLAfe names this one as the update form of its balance list.
void UpdateGLbal() { runBalanceForm(kUpdateGLbal, updateGLbalRecall); }

}  // namespace ledger
