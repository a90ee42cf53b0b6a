// The names tables as the ledger checker reads them: the company's "PBEGL.BTV" (the names' ledger
// codes), "PBATM.BTV" (their account transactions) and "PBEAM.BTV" (their addresses) in the current
// directory (the company's data folder), in the layouts the converter declares. In namespace ledger
// `PBegl`, `PBatm` and `PBeam` name these tables over the buffers `EGL`, `ATM` and `EAM`; the
// aliases `EAM1` .. `EAM5` read the address file as well, each with a buffer of its own. One of each
// per thread.
#pragma once

#include <string_view>

#include "conversion/tables/pbatm_table.h"
#include "conversion/tables/pbeam_table.h"
#include "conversion/tables/pbegl_table.h"
#include "runtime/data/table.h"

namespace ledger {

// A declaration bound to its own file name in the current directory.
constexpr rt::TableDecl companyFile(rt::TableDecl decl) {
  decl.nameVariable = nullptr;
  return decl;
}

inline constexpr rt::TableDecl PBeglCompanyDecl = companyFile(PBeglDecl);
inline constexpr rt::TableDecl PBatmCompanyDecl = companyFile(PBatmDecl);
inline constexpr rt::TableDecl PBeamCompanyDecl = companyFile(PBeamDecl);
inline constexpr rt::TableDecl EAM1CompanyDecl = companyFile(EAM1Decl);
inline constexpr rt::TableDecl EAM2CompanyDecl = companyFile(EAM2Decl);
inline constexpr rt::TableDecl EAM3CompanyDecl = companyFile(EAM3Decl);
inline constexpr rt::TableDecl EAM4CompanyDecl = companyFile(EAM4Decl);
inline constexpr rt::TableDecl EAM5CompanyDecl = companyFile(EAM5Decl);

inline thread_local rt::Table PBegl{PBeglCompanyDecl, EGL};
inline thread_local rt::Table PBatm{PBatmCompanyDecl, ATM};
inline thread_local rt::Table PBeam{PBeamCompanyDecl, EAM};

// An alias of the address table: its record buffer and the table reading into it.
struct AddressAlias {
  const rt::TableDecl& decl;
  PBeamRecord record{};
  rt::Table table{decl, record};
};
inline thread_local AddressAlias EAM1{EAM1CompanyDecl};
inline thread_local AddressAlias EAM2{EAM2CompanyDecl};
inline thread_local AddressAlias EAM3{EAM3CompanyDecl};
inline thread_local AddressAlias EAM4{EAM4CompanyDecl};
inline thread_local AddressAlias EAM5{EAM5CompanyDecl};

}  // namespace ledger
