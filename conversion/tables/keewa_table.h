// `KEewa` (prefix EWA): the web addresses of a names-master record, each with its place in the
// list, description, sort text and the address itself of up to 1,000 characters; 1,135 bytes. Old
// sets 2 (EWA_2) and 1 (EWA_1, no ACTIVE) in "KEEWA.BTV" kept the address in a memo beside the
// record. Keys compare texts without regard to case and leave out records whose components are all
// zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define EWA_ADDRESS(F, G, X)        \
  F(SEQ, rt::Long)                  \
  F(ECM_SYSID, rt::Long)            \
  X(DESC, "DescOf", rt::String<50>) \
  F(WEBSORT, rt::String<70>)        \
  F(FLAG_MAIN, rt::Byte)
#define KEEWA_2_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(ACTIVE, rt::Byte)           \
  EWA_ADDRESS(F, G, X)
#define KEEWA_FIELDS(F, G, X) \
  KEEWA_2_FIELDS(F, G, X)     \
  F(WEBSITE, rt::CString<1001>)
#define KEEWA_1_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  EWA_ADDRESS(F, G, X)
RT_RECORD(KEewaRecord, KEEWA_FIELDS)
RT_RECORD(KEewa_2Record, KEEWA_2_FIELDS)
RT_RECORD(KEewa_1Record, KEEWA_1_FIELDS)
static_assert(sizeof(KEewaRecord) == 1135 && sizeof(KEewa_2Record) == 134 && sizeof(KEewa_1Record) == 133);

inline constexpr rt::KeyDecl EWA_K__{"EWA:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl EWA_K_ECM_SEQ{"EWA:K_ECM_SEQ", "ECM_SYSID SEQ", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl EWA_K_ECM_DESC{"EWA:K_ECM_DESC", "ECM_SYSID DESC", rt::keyOptional};
inline constexpr rt::KeyDecl EWA_K_ECM_WEB{"EWA:K_ECM_WEB", "ECM_SYSID WEBSORT", rt::keyOptional};

inline constexpr rt::TableDecl KEewaDecl{.label = "KEewa",
                                         .prefix = "EWA",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "KEEWA.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &KEewaRecordLayout,
                                         .keys = {&EWA_K__, &EWA_K_ECM_SEQ, &EWA_K_ECM_DESC, &EWA_K_ECM_WEB}};
inline constexpr rt::TableDecl KEewa_2Decl = conv::withMemo(
    conv::oldSet(KEewaDecl, "KEewa_2", "EWA_2", KEewa_2RecordLayout, "/PAGESIZE=4096 /MEMO=SINGLE", KEewaDecl.keys),
    "WEBSITE", 1000);
inline constexpr rt::TableDecl KEewa_1Decl = conv::withMemo(
    conv::oldSet(KEewaDecl, "KEewa_1", "EWA_1", KEewa_1RecordLayout, "/PAGESIZE=4096 /MEMO=SINGLE", KEewaDecl.keys),
    "WEBSITE", 1000);
static_assert(rt::valid(KEewaDecl) && rt::valid(KEewa_2Decl) && rt::valid(KEewa_1Decl));

RT_THREAD_TABLE(KEewa, EWA, KEewaRecord, KEewaDecl)
