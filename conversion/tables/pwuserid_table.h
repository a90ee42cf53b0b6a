// `PWUserID` (prefix PWU): the company's users of the suite's own sign-on, with their password,
// password history, challenge question and access levels; 430 bytes. Old set 1 (100 bytes) had
// no e-mail, history or challenge and a shorter password. The file is guarded by the
// owner password and encrypted with it. Each thread has its own instance, record buffer and use
// counter. Every key leaves out blank values, so any number of users may have a blank e-mail.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// The access levels, name, flags and cost code, which old set 1 has as well.
#define PWU_ACCESS(F, G, X)       \
  F(LVL, rt::Array<rt::Byte, 50>) \
  F(NAME, rt::String<20>)         \
  F(FLAG1, rt::String<1>)         \
  F(FLAG2, rt::String<1>)         \
  F(FLAG3, rt::String<1>)         \
  F(FLAG4, rt::String<1>)         \
  F(FLAG5, rt::String<1>)         \
  F(COST, rt::String<1>)
#define PWUSERID_FIELDS(F, G, X)     \
  F(SYSID, rt::Long)                 \
  F(ID, rt::String<10>)              \
  F(EMAIL, rt::String<70>)           \
  F(PW, rt::String<20>)              \
  F(PWDATE, rt::Long)                \
  F(PWPRIOR1, rt::String<20>)        \
  F(PWPRIOR1DATE, rt::Long)          \
  F(PWPRIOR2, rt::String<20>)        \
  F(PWPRIOR2DATE, rt::Long)          \
  F(PWPRIOR3, rt::String<20>)        \
  F(PWPRIOR3DATE, rt::Long)          \
  F(PWPRIOR4, rt::String<20>)        \
  F(PWPRIOR4DATE, rt::Long)          \
  F(CHALLENGEPHRASE, rt::String<70>) \
  F(CHALLENGEANSWER, rt::String<50>) \
  F(CHALLENGEHINT, rt::String<30>)   \
  PWU_ACCESS(F, G, X)
#define PWUSERID_1_FIELDS(F, G, X) \
  F(ID, rt::String<10>)            \
  F(SYSID, rt::Long)               \
  F(PW, rt::String<10>)            \
  PWU_ACCESS(F, G, X)
RT_RECORD(PWUserIDRecord, PWUSERID_FIELDS)
RT_RECORD(PWUserID_1Record, PWUSERID_1_FIELDS)
static_assert(sizeof(PWUserIDRecord) == 430 && sizeof(PWUserID_1Record) == 100);

inline constexpr rt::KeyDecl PWU_K__{"PWU:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl PWU_K_I{"PWU:K_I", "ID", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl PWU_K_EMAIL{"PWU:K_EMAIL", "EMAIL", rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl PWUserIDDecl{.label = "PWUserID",
                                            .prefix = "PWU",
                                            .driver = rt::Driver::Btrieve,
                                            .file = "PWUserID.BTV",
                                            .options = "/PAGESIZE=1024",
                                            .owner = "tolvernia",
                                            .encrypted = true,
                                            .layout = &PWUserIDRecordLayout,
                                            .keys = {&PWU_K__, &PWU_K_I, &PWU_K_EMAIL}};
static_assert(rt::valid(PWUserIDDecl));

// As the converter opens it, and old set 1 (PWU_1): the same file and password, not encrypted.
inline constexpr rt::KeyDecl PWU_1_K__{"PWU_1:K__", "SYSID", rt::keyUnique};
inline constexpr rt::TableDecl PWUserIDTarget = conv::asTarget(PWUserIDDecl, "PWUserID.BTV");
inline constexpr rt::TableDecl PWUserID_1Decl =
    conv::withOwner(conv::oldSet(PWUserIDTarget, "PWUserID_1", "PWU_1", PWUserID_1RecordLayout, "/PAGESIZE=512",
                                 {&PWU_K_I, &PWU_1_K__}),
                    "tolvernia", false);
static_assert(rt::valid(PWUserIDTarget) && rt::valid(PWUserID_1Decl));

RT_THREAD_TABLE(PWUserID, PWU, PWUserIDRecord, PWUserIDDecl)
