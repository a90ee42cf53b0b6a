// The two checks that do more than classify their table.
//
// CheckBKvlk restores a missing "BKVLK.BTV" from the archive "NEWDATA.ZIP" through KEFTP.EXE,
// from the run's working directory or, when the archive is not there, from the company folder;
// a file still missing afterwards is created empty (status "CREATE") with a note to replace it.
//
// CheckPBzip finds the Zip Codes file where the converters will (zip_codes_folder.h): in the
// folder Central record 2 names, else in the suite INI's working directory. A file in another
// folder than the company's data may serve other companies too: the user is asked before it is
// converted there ("No" gives "SKIP"); a silent run asks nothing and goes on.
#pragma once

#include <cstdint>

#include "conversion/table_check.h"

namespace conv::checks {

std::uint8_t CheckBKvlk(const TableCheck& check);
std::uint8_t CheckPBzip(const TableCheck& check);

}  // namespace conv::checks
