// `PBenm` (prefix ENM): the person names of a names-master record, each with its place in the
// list, position, name, salutation, address and links to its phone, e-mail and web records;
// 144 bytes. Old sets in "PBENM.BTV": set 4 (ENM_4) has a phone extension of 6, set 3 no ACTIVE and
// an extension of 4, set 2 a NAME of 20 and a FIRST of 15, set 1 also no SYSID or links and ends in
// a NULL byte. Keys compare texts without regard to case and leave out records whose components
// are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define ENM_PHONE_NUMBER(F, G, X) \
  F(PH_A, rt::String<3>)          \
  F(PH_N, rt::String<10>)
#define ENM_PHONE(F, G, X)  \
  ENM_PHONE_NUMBER(F, G, X) \
  F(PH_X, rt::String<7>)
#define ENM_PHONE_4(F, G, X) \
  ENM_PHONE_NUMBER(F, G, X)  \
  F(PH_X, rt::String<6>)
#define ENM_PHONE_3(F, G, X) \
  ENM_PHONE_NUMBER(F, G, X)  \
  F(PH_X, rt::String<4>)
#define ENM_LINKS(F, G, X) \
  F(EPM_SYSID, rt::Long)   \
  F(EMA_SYSID, rt::Long)   \
  F(EWA_SYSID, rt::Long)
#define ENM_GREETING(F, G, X) \
  F(DEAR, rt::String<20>)     \
  F(SALUT, rt::String<10>)
// A person from SEQ on, with the name lengths and the phone group of a set.
#define ENM_PERSON(F, G, X, NAME_TYPE, FIRST_TYPE, PHONE_LIST) \
  F(SEQ, rt::Short)                                            \
  F(POS, rt::String<3>)                                        \
  F(NAME, NAME_TYPE)                                           \
  F(FIRST, FIRST_TYPE)                                         \
  F(ADD_DATE, rt::Long)                                        \
  F(EAM_SYSID, rt::Long)                                       \
  ENM_LINKS(F, G, X)                                           \
  G(PHONE, PHONE_LIST)                                         \
  ENM_GREETING(F, G, X)
#define PBENM_FIELDS(F, G, X) \
  F(SYSID, rt::Long)          \
  F(ACTIVE, rt::Byte)         \
  F(ECM_SYSID, rt::Long)      \
  ENM_PERSON(F, G, X, rt::String<30>, rt::String<30>, ENM_PHONE)
#define PBENM_4_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(ACTIVE, rt::Byte)           \
  F(ECM_SYSID, rt::Long)        \
  ENM_PERSON(F, G, X, rt::String<30>, rt::String<30>, ENM_PHONE_4)
#define PBENM_3_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(ECM_SYSID, rt::Long)        \
  ENM_PERSON(F, G, X, rt::String<30>, rt::String<30>, ENM_PHONE_3)
#define PBENM_2_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(ECM_SYSID, rt::Long)        \
  ENM_PERSON(F, G, X, rt::String<20>, rt::String<15>, ENM_PHONE_3)
#define PBENM_1_FIELDS(F, G, X) \
  F(ECM_SYSID, rt::Long)        \
  F(SEQ, rt::Short)             \
  F(POS, rt::String<3>)         \
  F(NAME, rt::String<20>)       \
  F(FIRST, rt::String<15>)      \
  F(ADD_DATE, rt::Long)         \
  F(EAM_SYSID, rt::Long)        \
  G(PHONE, ENM_PHONE_3)         \
  ENM_GREETING(F, G, X)         \
  F(NULL_, rt::Byte)
RT_RECORD(PBenmRecord, PBENM_FIELDS)
RT_RECORD(PBenm_4Record, PBENM_4_FIELDS)
RT_RECORD(PBenm_3Record, PBENM_3_FIELDS)
RT_RECORD(PBenm_2Record, PBENM_2_FIELDS)
RT_RECORD(PBenm_1Record, PBENM_1_FIELDS)
static_assert(sizeof(PBenmRecord) == 144 && sizeof(PBenm_4Record) == 143 && sizeof(PBenm_3Record) == 140);
static_assert(sizeof(PBenm_2Record) == 115 && sizeof(PBenm_1Record) == 100);

inline constexpr rt::KeyDecl ENM_K__{"ENM:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl ENM_K_ECM{"ENM:K_ECM", "ECM_SYSID SEQ", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl ENM_K_NAME{"ENM:K_NAME", "NAME FIRST", rt::keyOptional};
inline constexpr rt::KeyDecl ENM_K__EAM{"ENM:K__EAM", "EAM_SYSID NAME", rt::keyOptional};

inline constexpr rt::TableDecl PBenmDecl{.label = "PBenm",
                                         .prefix = "ENM",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBENM.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBenmRecordLayout,
                                         .keys = {&ENM_K__, &ENM_K_ECM, &ENM_K_NAME, &ENM_K__EAM}};
inline constexpr rt::TableDecl PBenm_4Decl =
    conv::oldSet(PBenmDecl, "PBenm_4", "ENM_4", PBenm_4RecordLayout, "/PAGESIZE=4096", PBenmDecl.keys);
inline constexpr rt::TableDecl PBenm_3Decl =
    conv::oldSet(PBenmDecl, "PBenm_3", "ENM_3", PBenm_3RecordLayout, "/PAGESIZE=4096", PBenmDecl.keys);
inline constexpr rt::TableDecl PBenm_2Decl =
    conv::oldSet(PBenmDecl, "PBenm_2", "ENM_2", PBenm_2RecordLayout, "/PAGESIZE=1024", PBenmDecl.keys);
inline constexpr rt::TableDecl PBenm_1Decl = conv::oldSet(PBenmDecl, "PBenm_1", "ENM_1", PBenm_1RecordLayout,
                                                          "/PAGESIZE=1024", {&ENM_K_ECM, &ENM_K_NAME, &ENM_K__EAM});
static_assert(rt::valid(PBenmDecl) && rt::valid(PBenm_4Decl) && rt::valid(PBenm_3Decl));
static_assert(rt::valid(PBenm_2Decl) && rt::valid(PBenm_1Decl));

RT_THREAD_TABLE(PBenm, ENM, PBenmRecord, PBenmDecl)
