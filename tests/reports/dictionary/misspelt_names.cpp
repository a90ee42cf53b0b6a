// Compiled only by the tests of tests/reports/dictionary/CMakeLists.txt: as it stands it compiles;
// with MISSPELT_FIELD or MISSPELT_ROLE it misspells one name a window description gives, and the
// compiler must refuse it.
#include "reports/tables/kerft_table.h"
#include "runtime/data/record_binding.h"
#include "runtime/ui/window_desc.h"

namespace ui = rt::ui;

#if defined(MISSPELT_FIELD)
#define SYS_ID SysIDX
#else
#define SYS_ID SysID
#endif

#if defined(MISSPELT_ROLE)
#define INSERT_ROLE Insrt
#else
#define INSERT_ROLE Insert
#endif

ui::WindowDesc misspeltWindow() {
  return ui::window("Browse the KErft File", {0, 0, 300, 188})
      .controls({
          ui::list("?LIST", {8, 20, 284, 124}, {ui::column(RFT.SYS_ID, "45R(1)|M~Sys ID~C(0)@n-_11@")}),
          ui::button("?INSERT:3", "&Insert", {157, 148, 45, 14}).role(ui::Role::INSERT_ROLE),
      });
}
