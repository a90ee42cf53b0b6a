// `PBeam` (prefix EAM): the addresses of a names-master record, each with its type and code, name,
// street, city, zone and three phone numbers; 215 bytes. Old sets in "PBEAM.BTV": set 2 (EAM_2) has
// extensions of 6 and a NULL byte at the end, set 1 (EAM_1) no ACTIVE, a CODE of 6, two numbers
// without extension. None of the keys is primary; they compare texts without regard to case and
// leave out records whose components are all zero or blank. The aliases `EAM1` .. `EAM5` read the
// same file with the same keys, each under its own label and prefix, so that a thread may hold up to
// six addresses at once, each table with its own record buffer and use counter.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define EAM_PHONE_NUMBER(F, G, X) \
  F(PH_A, rt::String<3>)          \
  F(PH_N, rt::String<10>)
#define EAM_FAX_NUMBER(F, G, X) \
  F(FX_A, rt::String<3>)        \
  F(FX_N, rt::String<10>)
#define EAM_PH3_NUMBER(F, G, X) \
  F(PH3_A, rt::String<3>)       \
  F(PH3_N, rt::String<10>)
#define EAM_PHONE(F, G, X) EAM_PHONE_NUMBER(F, G, X) F(PH_X, rt::String<7>)
#define EAM_FAX(F, G, X) EAM_FAX_NUMBER(F, G, X) F(FX_X, rt::String<7>)
#define EAM_PH3(F, G, X) EAM_PH3_NUMBER(F, G, X) F(PH3_X, rt::String<7>)
#define EAM_PHONE_2(F, G, X) EAM_PHONE_NUMBER(F, G, X) F(PH_X, rt::String<6>)
#define EAM_FAX_2(F, G, X) EAM_FAX_NUMBER(F, G, X) F(FX_X, rt::String<6>)
#define EAM_PH3_2(F, G, X) EAM_PH3_NUMBER(F, G, X) F(PH3_X, rt::String<6>)
// The address from NAME to ZONE, which every set has.
#define EAM_ADDRESS(F, G, X) \
  F(NAME, rt::String<30>)    \
  F(ADD1, rt::String<30>)    \
  F(ADD2, rt::String<30>)    \
  F(ZIP, rt::String<10>)     \
  F(ZIP_EXT, rt::String<4>)  \
  F(CITY, rt::String<20>)    \
  F(STATE, rt::String<5>)    \
  F(COUNTRY, rt::String<3>)  \
  F(ZONE, rt::String<3>)
#define EAM_OWNER(F, G, X) \
  F(SYSID, rt::Long)       \
  F(ACTIVE, rt::Byte)      \
  F(ECM_SYSID, rt::Long)   \
  F(TYPE, rt::String<1>)   \
  F(CODE, rt::String<10>)
#define PBEAM_FIELDS(F, G, X) \
  EAM_OWNER(F, G, X)          \
  EAM_ADDRESS(F, G, X)        \
  G(PHONE, EAM_PHONE)         \
  G(FAX, EAM_FAX)             \
  G(PH3, EAM_PH3)
#define PBEAM_2_FIELDS(F, G, X) \
  EAM_OWNER(F, G, X)            \
  EAM_ADDRESS(F, G, X)          \
  G(PHONE, EAM_PHONE_2)         \
  G(FAX, EAM_FAX_2)             \
  G(PH3, EAM_PH3_2)             \
  F(NULL_, rt::Byte)
#define PBEAM_1_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(ECM_SYSID, rt::Long)        \
  F(TYPE, rt::String<1>)        \
  F(CODE, rt::String<6>)        \
  EAM_ADDRESS(F, G, X)          \
  G(PHONE, EAM_PHONE_NUMBER)    \
  G(FAX, EAM_FAX_NUMBER)        \
  F(NULL_, rt::Byte)
RT_RECORD(PBeamRecord, PBEAM_FIELDS)
RT_RECORD(PBeam_2Record, PBEAM_2_FIELDS)
RT_RECORD(PBeam_1Record, PBEAM_1_FIELDS)
static_assert(sizeof(PBeamRecord) == 215 && sizeof(PBeam_2Record) == 213 && sizeof(PBeam_1Record) == 177);

inline constexpr rt::KeyDecl EAM_K__{"EAM:K__", "SYSID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl EAM_K_CODE{"EAM:K_CODE", "ECM_SYSID TYPE CODE", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl EAM_K_ZIP{"EAM:K_ZIP", "ZIP", rt::keyOptional};
inline constexpr rt::KeyDecl EAM_K_ZONE{"EAM:K_ZONE", "ZONE ZIP", rt::keyOptional};

inline constexpr rt::TableDecl PBeamDecl{.label = "PBeam",
                                         .prefix = "EAM",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBEAM.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=2048",
                                         .layout = &PBeamRecordLayout,
                                         .keys = {&EAM_K__, &EAM_K_CODE, &EAM_K_ZIP, &EAM_K_ZONE}};
inline constexpr rt::TableDecl PBeam_2Decl =
    conv::oldSet(PBeamDecl, "PBeam_2", "EAM_2", PBeam_2RecordLayout, "/PAGESIZE=2048", PBeamDecl.keys);
inline constexpr rt::TableDecl PBeam_1Decl =
    conv::oldSet(PBeamDecl, "PBeam_1", "EAM_1", PBeam_1RecordLayout, "/PAGESIZE=2048", PBeamDecl.keys);
static_assert(rt::valid(PBeamDecl) && rt::valid(PBeam_2Decl) && rt::valid(PBeam_1Decl));

RT_THREAD_TABLE(PBeam, EAM, PBeamRecord, PBeamDecl)

namespace conv {

// An alias of `PBeam`: its file, layout and keys under another label and prefix.
constexpr rt::TableDecl pbeamAlias(std::string_view label) {
  rt::TableDecl decl = PBeamDecl;
  decl.label = label;
  decl.prefix = label;
  return decl;
}

}  // namespace conv

inline constexpr rt::TableDecl EAM1Decl = conv::pbeamAlias("EAM1");
inline constexpr rt::TableDecl EAM2Decl = conv::pbeamAlias("EAM2");
inline constexpr rt::TableDecl EAM3Decl = conv::pbeamAlias("EAM3");
inline constexpr rt::TableDecl EAM4Decl = conv::pbeamAlias("EAM4");
inline constexpr rt::TableDecl EAM5Decl = conv::pbeamAlias("EAM5");
static_assert(rt::valid(EAM1Decl) && rt::valid(EAM2Decl) && rt::valid(EAM3Decl));
static_assert(rt::valid(EAM4Decl) && rt::valid(EAM5Decl));
