/*
 * Hands each table's own record buffer, under the table's prefix, to the bindings that are current
 * when the function is called.
 */
#include "shell/templates/bound_records.h"

#include <memory>

#include "runtime/base/bindings.h"
#include "runtime/data/record_binding.h"

namespace shell {

void bindRecords(std::span<rt::Table* const> tables) {
  for (rt::Table* table : tables) {
    const rt::TableDecl& decl = table->decl();
    rt::Bindings::current().bindGroup(std::make_shared<rt::RecordBinding>(decl.prefix, *decl.layout, table->record()));
  }
}

}  // namespace shell
