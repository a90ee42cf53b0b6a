// The demo installation: what `tools/make-demo` makes and the programs' benchmarks start on.
#pragma once

#include <filesystem>

namespace fixture {

// Makes the demo installation in `folder`: the suite INI files pointing at drive O:, which the
// installation maps to its own folder, the shared switches, the program folder's marker, and the
// data folders of the two demo companies, each with its report dictionary, its users (an
// encrypted table), its staff with a week of their schedule, and its ledger (DEMO1's with a few
// faulty batches); and a third company, DEMO3, whose folder holds every table the data converter
// checks in its oldest record layout, for `merlu` to upgrade.
void makeDemoInstallation(const std::filesystem::path& folder);

}  // namespace fixture
