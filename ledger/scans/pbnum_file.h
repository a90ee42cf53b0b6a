// `PBnum` as the ledger checker reads it: the company's "PBNUM.BTV" in the current directory (the
// company's data folder), in the layout the converter declares. In namespace ledger `PBnum` names
// this table; its record buffer is `PBN`, one of each per thread.
#pragma once

#include "conversion/tables/pbnum_table.h"
#include "runtime/data/table.h"

namespace ledger {

inline constexpr rt::TableDecl PBnumCompanyDecl = [] {
  rt::TableDecl decl = PBnumDecl;
  decl.nameVariable = nullptr;
  return decl;
}();
static_assert(rt::valid(PBnumCompanyDecl));

inline thread_local rt::Table PBnum{PBnumCompanyDecl, PBN};

}  // namespace ledger
