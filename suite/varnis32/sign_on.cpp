/*
 * Signs the user on to a company and off again. VALIDATION stops if the installation refuses,
 * reads the caller's company table into a queue, lets the user pick a row, records the sign-on in
 * `Login` and then publishes the company through MEM and KEL. LOGOFF removes that record. The two
 * are linked by signedOn, the record's position, which lasts as long as the program. Both return 1
 * on success and 0 otherwise.
 */
#include "suite/varnis32/sign_on.h"

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/base/date_time.h"
#include "runtime/base/fixed_string.h"
#include "runtime/base/queue.h"
#include "runtime/data/errors.h"
#include "runtime/data/field_ref.h"
#include "runtime/sys/ini_file.h"
#include "runtime/sys/installation.h"
#include "runtime/ui/dialogs.h"
#include "runtime/ui/window.h"
#include "suite/varnif32/windows_names.h"
#include "suite/varnix32/kelvo_table.h"
#include "suite/varnix32/login_table.h"
#include "suite/varnix32/memory_table.h"

namespace {

namespace ui = rt::ui;

constexpr std::string_view kCaption = "Sign On";

// The list shows code and name; path travels along unseen until VALIDATION hands it to MEM.PATH.
struct Company {
  rt::String<5> code;
  rt::String<40> name;
  rt::String<50> path;
};

// Where this program's sign-on record stands in `Login`; empty while it is not signed on.
std::string signedOn;

bool refusedByInstallation() {
  std::string systemIni = (rt::installation().folder / rt::kInstallationIniName).string();
  // Only the value 1 refuses; a missing entry reads as "0" and lets the sign-on go ahead.
  return rt::textToLong(rt::getIni("SignOn", "Refuse", "0", systemIni)) == 1;
}

std::string fieldText(rt::Table& table, std::string_view name) {
  // Fields are found by name because the table is the caller's. A name its layout lacks yields an
  // empty text, so the company is still listed.
  const rt::FieldInfo* field = table.decl().layout->find(name);
  return field ? rt::FieldRef(*field, table.record()).get().asText() : std::string();
}

// The companies in the order of the list's first key (its code).
void readCompanies(rt::Table& companies, rt::Queue<Company>& into) {
  if (const rt::KeyDecl* byCode = companies.decl().keys[0]) {
    companies.set(*byCode);
  } else {
    companies.set();
  }
  // Any error ends the list, the end of the table being the usual one.
  for (companies.next(); rt::errorCode() == 0; companies.next()) {
    into.add({fieldText(companies, "CODE"), fieldText(companies, "NAME"), fieldText(companies, "PATH")});
  }
}

// Opens `Login` for as long as it lives when the caller has not opened it.
class LoginOpen {
 public:
  // Decided before opening, so that the destructor closes only what this object opened and a
  // caller's open table stays open.
  LoginOpen() : opened_(!Login.isOpen()) {
    if (opened_) Login.open();
  }
  ~LoginOpen() {
    if (opened_) Login.close();
  }
  LoginOpen(const LoginOpen&) = delete;
  LoginOpen& operator=(const LoginOpen&) = delete;

 private:
  bool opened_;
};

bool recordSignOn(std::string_view applicationCode) {
  LoginOpen open;
  if (!Login.isOpen()) return false;
  LI.clear();
  // A second sign-on without a LOGOFF between them fetches the earlier record in order to
  // overwrite it.
  if (!signedOn.empty()) Login.reget(signedOn);
  LI.User = KLGETWINUSERNAME();
  LI.Module = applicationCode;
  LI.Date = rt::today();
  LI.Time = rt::clock();
  // Adds a record on the first sign-on, or when the earlier one could not be fetched. The error
  // code counts only in the second case, as no fetch ran in the first.
  if (signedOn.empty() || rt::errorCode() != 0) {
    Login.add();
  } else {
    Login.put();
  }
  if (rt::errorCode() != 0) return false;
  // Taken while `Login` is still open; LOGOFF finds the record by it.
  signedOn = Login.position();
  return true;
}

// The company the user picks, or nothing when the user cancels.
std::optional<Company> pickCompany(const rt::Queue<Company>& companies) {
  // Rows count from 1. The first is preselected unless the last opened company is in the list; if
  // its code occurs twice, the later row wins.
  std::size_t preselected = 1;
  for (std::size_t row = 1; row <= companies.records(); ++row) {
    if (companies.get(row)->code == KEL.LastOpenedCompanyCode) preselected = row;
  }
  std::optional<Company> picked;
  int list = 0;
  int ok = 0;
  int cancel = 0;
  ui::Window w(ui::window(std::string(kCaption), {0, 0, 220, 130})
                   .centred()
                   .controls({
                       ui::prompt("?Prompt1", "&Company:", {6, 6, 80, 10}),
                       ui::list("?List", {6, 18, 208, 84}, "30L(2)|M~Code~@s5@160L(2)~Name~@s40@")
                           .from(companies)
                           .alert(ui::Key::MouseLeft2)
                           .numbered(list),
                       ui::button("?OK", "&OK", {110, 108, 50, 14}).defaultButton().numbered(ok),
                       ui::button("?Cancel", "&Cancel", {164, 108, 50, 14}).numbered(cancel),
                   }));
  w.open();
  w.select(list, static_cast<int>(preselected));
  while (w.accept()) {
    bool chosen = ui::accepted() == ok ||
                  (ui::event() == ui::Event::AlertKey && ui::field() == list && ui::keycode() == ui::Key::MouseLeft2);
    // A choice below 1 means that no row is selected: the window then stays open.
    if (chosen && w.choice(list) >= 1) {
      // A copy, so the result does not depend on the queue. It stays empty when the window closes
      // without a choice.
      picked = *companies.get(static_cast<std::size_t>(w.choice(list)));
      ui::post(ui::Event::CloseWindow);
    }
    if (ui::accepted() == cancel) ui::post(ui::Event::CloseWindow);
  }
  return picked;
}

}  // namespace

std::int32_t VALIDATION(std::string_view applicationCode, rt::Table& companies) {
  if (refusedByInstallation()) {
    ui::message("The sign-on of " + KLGETWINUSERNAME() + " to " + std::string(applicationCode) +
                    " is refused by this installation.",
                kCaption, ui::Icon::Hand);
    return 0;
  }
  rt::Queue<Company> list({rt::queueField("CODE", &Company::code), rt::queueField("NAME", &Company::name)});
  readCompanies(companies, list);
  if (list.records() == 0) {
    ui::message("There is no company to sign on to.", kCaption, ui::Icon::Hand);
    return 0;
  }
  std::optional<Company> company = pickCompany(list);
  if (!company) return 0;
  // Recorded before MEM and KEL are touched, so a sign-on that is cancelled or fails leaves the
  // earlier company in force.
  if (!recordSignOn(applicationCode)) {
    ui::message(
        "The sign-on could not be recorded.  Error: " + rt::error() + " (" + std::to_string(rt::errorCode()) + ")",
        kCaption, ui::Icon::Hand);
    return 0;
  }
  MEM.CO_CODE = company->code;
  MEM.PATH = company->path.clipped();
  KEL.LastOpenedCompanyCode = company->code;
  return 1;
}

std::int32_t LOGOFF(std::string_view) {
  // Signing off without a sign-on counts as success, so a repeated call does no harm.
  if (signedOn.empty()) return 1;
  LoginOpen open;
  Login.reget(signedOn);
  // A record that is gone already needs no removing.
  if (rt::errorCode() == 0) Login.erase();
  // The code is that of the erase if it ran, otherwise that of the fetch.
  if (rt::errorCode() != 0 && rt::errorCode() != rt::errRecordNotFound) return 0;
  // Forgotten only now: after a failure the position is still there for another LOGOFF.
  signedOn.clear();
  return 1;
}
