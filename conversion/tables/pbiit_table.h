// `PBiit` (prefix IIT): the items of the account transactions, one record per line with its item,
// quantity, prices, tax and ledger codes; 128 bytes. Old sets in "PBIIT.BTV": set 2 (IIT_2) is the
// current record, set 1 (IIT_1) has a DESC of 30; in both IIT:K__ATM lacks its SYSID component.
// Keys compare texts without regard to case and leave out records whose components are all zero
// or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// Declares the item line table in its current form and two old forms, all built from the same two
// field lists with DESC between them. The field lists become packed records, the keys name fields
// of those records, and the table declarations tie layout, keys and page size together. The old
// declarations start from the current one and replace the label, prefix, layout, options and keys.
// Only the current form gets a table instance at the end.
#define IIT_LINE(F, G, X)          \
  F(SYSID, rt::Long)               \
  F(ATM_SYSID, rt::Long)           \
  F(PBS_C1, rt::String<3>)         \
  F(ECM_SYSID, rt::Long)           \
  F(DATE, rt::Long)                \
  F(TYPE, rt::String<1>)           \
  F(TRAIL, rt::Long)               \
  F(IIM_SYSID, rt::Long)           \
  F(QTY, rt::DecimalField<9, 2>)   \
  F(LOC, rt::String<3>)            \
  F(PRICE, rt::DecimalField<9, 2>) \
  F(EXT, rt::DecimalField<9, 2>)   \
  F(COST, rt::DecimalField<9, 2>)  \
  F(TAX_CODE, rt::String<1>)       \
  F(TAX, rt::DecimalField<9, 2>)   \
  F(TAX_T, rt::DecimalField<9, 2>) \
  F(TAX_INC, rt::String<1>)        \
  F(GID_CODE, rt::String<3>)       \
  F(ACC, rt::Long)
#define IIT_LEDGER(F, G, X)           \
  F(GL, rt::String<1>)                \
  F(HIS, rt::String<1>)               \
  F(SDIS, rt::String<1>)              \
  F(USER_REF, rt::String<10>)         \
  F(TAX_RATE, rt::DecimalField<5, 3>) \
  F(AREA_TAX, rt::String<1>)          \
  F(NULL_, rt::Byte)
// DESC sits between the two lists because its length is what varies: 70 bytes before it, 40 for it
// and 18 after it make 128. With 30 it is 118, and each field from GL on lies 10 bytes earlier.
#define PBIIT_FIELDS(F, G, X) \
  IIT_LINE(F, G, X)           \
  F(DESC, rt::String<40>)     \
  IIT_LEDGER(F, G, X)
// Same fields as the current record, so record length cannot tell set 2 from it; the first key and
// the page size differ.
#define PBIIT_2_FIELDS(F, G, X) PBIIT_FIELDS(F, G, X)
#define PBIIT_1_FIELDS(F, G, X) \
  IIT_LINE(F, G, X)             \
  F(DESC, rt::String<30>)       \
  IIT_LEDGER(F, G, X)
RT_RECORD(PBiitRecord, PBIIT_FIELDS)
RT_RECORD(PBiit_2Record, PBIIT_2_FIELDS)
RT_RECORD(PBiit_1Record, PBIIT_1_FIELDS)
static_assert(sizeof(PBiitRecord) == 128 && sizeof(PBiit_2Record) == 128 && sizeof(PBiit_1Record) == 118);

inline constexpr rt::KeyDecl IIT_K__ATM{"IIT:K__ATM", "ATM_SYSID TRAIL SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl IIT_K__{"IIT:K__", "SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl IIT_K_TRAIL{"IIT:K_TRAIL", "PBS_C1 ECM_SYSID TRAIL ATM_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl IIT_K_IIM{"IIT:K_IIM", "IIM_SYSID DATE", rt::keyOptional};
inline constexpr rt::KeyDecl IIT_K_ECM{"IIT:K_ECM", "PBS_C1 ECM_SYSID DATE", rt::keyOptional};
inline constexpr rt::KeyDecl IIT_K_ECM_IIM{"IIT:K_ECM_IIM", "PBS_C1 ECM_SYSID IIM_SYSID DATE", rt::keyOptional};
inline constexpr rt::KeyDecl IIT_K_USER{"IIT:K_USER", "USER_REF DATE", rt::keyOptional};
// Without SYSID, a record with ATM_SYSID 0, TRAIL 0 and SYSID 5 has only zero components and is
// left out here, while IIT:K__ATM keeps it.
inline constexpr rt::KeyDecl IIT_2_K__ATM{"IIT_2:K__ATM", "ATM_SYSID TRAIL", rt::keyOptional};

inline constexpr rt::TableDecl PBiitDecl{
    .label = "PBiit",
    .prefix = "IIT",
    .driver = rt::Driver::Btrieve,
    .file = "PBIIT.BTV",
    .nameVariable = conv::targetName,
    .options = "/PAGESIZE=4096",
    .layout = &PBiitRecordLayout,
    .keys = {&IIT_K__ATM, &IIT_K__, &IIT_K_TRAIL, &IIT_K_IIM, &IIT_K_ECM, &IIT_K_ECM_IIM, &IIT_K_USER}};
// Both old sets share this list, which differs from the current keys only in its first entry.
// Slots beyond these seven are null.
inline constexpr std::array<const rt::KeyDecl*, rt::maxKeys> PBiitOldKeys{
    &IIT_2_K__ATM, &IIT_K__, &IIT_K_TRAIL, &IIT_K_IIM, &IIT_K_ECM, &IIT_K_ECM_IIM, &IIT_K_USER};
inline constexpr rt::TableDecl PBiit_2Decl =
    conv::oldSet(PBiitDecl, "PBiit_2", "IIT_2", PBiit_2RecordLayout, "/PAGESIZE=2048", PBiitOldKeys);
inline constexpr rt::TableDecl PBiit_1Decl =
    conv::oldSet(PBiitDecl, "PBiit_1", "IIT_1", PBiit_1RecordLayout, "/PAGESIZE=2048", PBiitOldKeys);
static_assert(rt::valid(PBiitDecl) && rt::valid(PBiit_2Decl) && rt::valid(PBiit_1Decl));

RT_THREAD_TABLE(PBiit, IIT, PBiitRecord, PBiitDecl)
