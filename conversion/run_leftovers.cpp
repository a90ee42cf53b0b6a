/*
 * Clears a folder of what an interrupted run left: the work file first, then the leftovers of
 * creates and copies of the work file and of the plan's tables that have a current declaration.
 */
#include "conversion/run_leftovers.h"

#include <string>
#include <vector>

#include "conversion/conversion_plan.h"
#include "runtime/data/table_files.h"
#include "runtime/sys/file_services.h"

namespace conv {

void removeRunLeftovers(std::string_view folder) {
  const std::string prefix(folder);
  if (rt::fileExists(prefix + std::string(kWorkFile))) rt::removeLeftoverWorkFile(prefix + std::string(kWorkFile));
  std::vector<std::string> tables{std::string(kWorkFile)};
  for (const CheckedTable& table : conversionPlan().tables) {
    if (table.current != nullptr) tables.emplace_back(table.current->file);
  }
  rt::removeLeftovers(folder, tables);
}

}  // namespace conv
