#include "tools/demo_installation.h"

#include <array>
#include <string_view>

#include "tools/fixture/installation_builder.h"

namespace fixture {
namespace {

struct Setting {
  std::string_view key;
  std::string_view value;
};

// The suite settings of a Btrieve installation whose drive O: is the installation folder.
constexpr std::array<Setting, 9> suiteSettings{{
    {"KEL:WorkingDirBTV", "O:\\KELVO\\_System\\"},
    {"KEL:ProgramDirBTV", "O:\\"},
    {"KEL:SQLdbConnectPathBTV", "O:\\"},
    {"KEL:DefaultCompanyCode", "DEMO1"},
    {"KEL:LastOpenedCompanyCode", "DEMO1"},
    {"KEL:OpenType", "NONE"},
    {"KEL:Diagnostics", "0"},
    {"KEL:BaseFontSize", "9"},
    {"KEL:BKU_ID", "1"},
}};

}  // namespace

void makeDemoInstallation(const std::filesystem::path& folder) {
  InstallationBuilder demo{folder};
  demo.drive('O', ".");
  for (std::string_view iniFile : {"TarvinUtil.INI", "Tarvin.INI"}) {
    for (const Setting& setting : suiteSettings) demo.ini(iniFile, "SETUP", setting.key, setting.value);
  }
  demo.folder("KELVO\\_System")
      .ini("KELVO\\_System\\PomerixGlobal.INI", "Global", "KEL:GetWorkingDirFromPath", "0")
      .ini("KELVO\\_System\\PomerixGlobal.INI", "Global", "KEL:Show_Global_Init", "0")
      .folder("KELVO\\Live")
      .file("KELVO\\Live\\PBzip.BTV")
      .folder("DATA\\DEMO1")
      .folder("DATA\\DEMO2");
}

}  // namespace fixture
