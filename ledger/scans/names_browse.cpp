/*
 * Shows the names of one type in a browse and keeps the address beside the list in step with the
 * highlighted row. The procedure hands the browse template a window, an order limited to the type,
 * and a refresh hook. The hook finds the first address through the id kept with the row and puts
 * its text into a string that the window displays. That string and the type are locals of the
 * procedure, so they live until the browse returns.
 */
#include "ledger/scans/names_browse.h"

#include <string>

#include "ledger/scans/company_lookups.h"
#include "ledger/scans/name_files.h"
#include "runtime/base/fixed_string.h"
#include "runtime/data/errors.h"
#include "shell/templates/browse_procedure.h"

namespace ledger {
namespace {

namespace ui = rt::ui;
using ui::Role;

ui::WindowDesc namesWindow(std::string& address) {
  return ui::window("Names", {0, 0, 300, 170})
      .mdi()
      .centred()
      .font("MS Sans Serif", 8)
      .controls({
          ui::list("?LIST", {8, 20, 150, 124},
                   {
                       ui::column(EGL.CODE, "48L(2)|M~Code~@s10@"),
                       ui::column(EGL.S1, "20L(2)|M~S1~@s3@"),
                       ui::column(EGL.S2, "20L(2)|M~S2~@s3@"),
                       ui::column(EGL.S3, "24L(2)|M~S3~@s5@"),
                       ui::kept(EGL.ECM_SYSID),
                   })
              .tip("Browsing Records"),
          ui::prompt("?AddressPrompt", "Address:", {166, 20, 60, 10}),
          ui::text("?Address", {166, 32, 126, 64}).readOnly().use(address),
          ui::sheet("?CURRENTTAB", {4, 4, 292, 144},
                    {ui::tab("?TAB:1", "by Code",
                             {ui::entry("?EGL:CODE", "@s10", {8, 150, 60, 10}).use(EGL.CODE).role(Role::Locator)})})
              .role(Role::Orders),
          ui::button("?SELECT", "&Select", {196, 150, 45, 14}).role(Role::Select),
          ui::button("?CLOSE", "Cl&ose", {247, 150, 45, 14}).role(Role::Close),
      });
}

// The address of the highlighted name: the first address of its names-master record.
std::string addressOfHighlighted() {
  if (EGL.ECM_SYSID == 0) return {};
  // Clearing the buffer first leaves no values of an earlier record in the other parts of the key,
  // which would move the starting point.
  EAM = PBeamRecord{};
  EAM.ECM_SYSID = EGL.ECM_SYSID;
  PBeam.setAt(EAM_K_CODE);
  PBeam.next();
  // For a name without an address the read goes on to a later one: a search for id 7 may deliver
  // id 8, whose address must not be shown.
  if (rt::errorCode() != 0 || EAM.ECM_SYSID != EGL.ECM_SYSID) return {};
  return GetAddress(EAM.SYSID, "EAM", 0, "N");
}

}  // namespace

void EGLtlCod(std::string_view nameType) {
  using shell::Locator;
  rt::String<3> type;
  type = nameType;
  std::string address;
  shell::RunBrowse({
      .procedure = "EGLtlCod",
      .tables = {&PBegl, &PBeam},
      .window = [&address] { return namesWindow(address); },
      .list = {.table = &PBegl,
               .orders = {{&EGL_K_CODE,
                           Locator::Incremental,
                           {{.link = EGL.PBS_C1, .parent = type, .boundAs = "EGLtlCod:NameType"}}}},
               .popup = shell::PopupKind::SelectOnly},
      .afterRefresh = [&address](ui::Window&) { address = addressOfHighlighted(); },
  });
}

}  // namespace ledger
