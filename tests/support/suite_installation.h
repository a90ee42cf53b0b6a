// Scratch installations of the suite: a folder that is the current directory and holds the user's
// configuration folder while it lives, the suite's shared records as a program has them before its
// start-up, companies for the company list, and the installation a program's frame opens on.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "suite/varnix32/central_table.h"
#include "suite/varnix32/kelvo_table.h"
#include "suite/varnix32/location_table.h"
#include "suite/varnix32/login_table.h"
#include "suite/varnix32/memory_table.h"
#include "suite/varnix32/shared_globals.h"
#include "tests/support/scratch_folder.h"
#include "tools/fixture/installation_builder.h"

namespace fixture {

// Puts the settings and program records and the suite's shared file names back as never assigned.
inline void resetSuiteRecords() {
  KEL = zeroedRecord<KelvoRecord>();
  MEM = zeroedRecord<MemoryRecord>();
  KL_INIFileName = "";
  KLGFN_LOC_FileName = "";
  KLGFN_LI_FileName = "";
  KLGFN_ATR_FileName = "";
}

class SuiteInstallation {
 public:
  SuiteInstallation() : builder_(scratch_.path()) {
    setenv("XDG_CONFIG_HOME", (scratch_.path() / ".config").c_str(), 1);
    resetSuiteRecords();
  }

  InstallationBuilder& build() { return builder_; }
  const std::filesystem::path& folder() const { return scratch_.path(); }

 private:
  ScratchFolder scratch_;
  InstallationBuilder builder_;
};

inline LocationRecord company(std::string_view code, std::string_view name, std::string_view path) {
  LocationRecord record;
  record.CODE = code;
  record.NAME = name;
  record.PATH = path;
  return record;
}

// What a program's frame opens on: drive O is the installation folder; "TarvinUtil.INI" names
// O:\KELVO\_System\ and O:\ under the key suffix `suffix`; the company list (file `listFile`)
// holds the given companies; the sign-on table is empty; the program folder holds its marker
// file; Central.BTV lies in the installation.
inline void frameInstallation(InstallationBuilder& build, std::span<const LocationRecord> companies,
                              std::string_view suffix = "BTV", std::string_view listFile = "LOCATION.BTV",
                              std::string_view programMarker = "PBzip.BTV") {
  const std::string setup = "SETUP";
  build.drive('O', ".")
      .ini("TarvinUtil.INI", setup, "KEL:WorkingDir" + std::string(suffix), "O:\\KELVO\\_System\\")
      .ini("TarvinUtil.INI", setup, "KEL:ProgramDir" + std::string(suffix), "O:\\")
      .folder("KELVO\\_System")
      .folder("KELVO\\Live")
      .file("KELVO\\Live\\" + std::string(programMarker))
      .table(LocationDecl, "KELVO\\_System\\" + std::string(listFile), companies)
      .table<LoginRecord>(LoginDecl, "KELVO\\_System\\Login.BTV")
      .table<CentralRecord>(CentralDecl, "Central.BTV");
}

}  // namespace fixture
