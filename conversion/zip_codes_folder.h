// Where the Zip Codes file "PBZIP.BTV" lies, as the Zip Codes check and the Zip Codes converters
// both find it, so that they name the same file: in the folder Central record 2 names
// (C02:ZIP_PATH), else in the working directory that the key "KEL:WorkingDir" of section "Setup"
// of the suite INI (KL_INIFileName) names. A file name follows the folder after one "\" (none
// added when the folder ends in one); with neither folder named the file lies in the current
// folder.
#pragma once

#include <string>
#include <string_view>

#include "conversion/table_check.h"

namespace conv {

struct ZipFolderRecord {
  bool opened = false;         // Central opened
  checks::FileResult failure;  // of the open, else of the read; code 0 when record 2 was read
};

// Central record 2 into C02: Central opened for reading and writing with others allowed the same,
// the record got by CEN:K__, Central closed again. A record that cannot be read leaves C02 cleared.
ZipFolderRecord readZipFolderRecord();

// `file` ("PBZIP.BTV") in the Zip Codes folder, as C02 names it now.
std::string zipCodesFile(std::string_view file);

}  // namespace conv
