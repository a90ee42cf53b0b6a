// `PWModule` (prefix PWM): the modules of the suite's sign-on with their access settings; 34
// bytes. Old set 1 (PWM_1, 30 bytes) had no SYSID. Both are guarded by the owner password; the
// current file is also encrypted with it. Keys compare texts without regard to case and leave out
// records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define PWMODULE_1_FIELDS(F, G, X) \
  F(NUM, rt::Byte)                 \
  F(NAME, rt::String<25>)          \
  F(MIN, rt::Byte)                 \
  F(EDT, rt::Byte)                 \
  F(ADD, rt::Byte)                 \
  F(DEL, rt::Byte)
#define PWMODULE_FIELDS(F, G, X) \
  F(SYSID, rt::Long)             \
  PWMODULE_1_FIELDS(F, G, X)
RT_RECORD(PWModuleRecord, PWMODULE_FIELDS)
RT_RECORD(PWModule_1Record, PWMODULE_1_FIELDS)
static_assert(sizeof(PWModuleRecord) == 34 && sizeof(PWModule_1Record) == 30);

inline constexpr rt::KeyDecl PWM_K__{"PWM:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl PWM_K_N{"PWM:K_N", "NUM", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl PWModuleDecl{.label = "PWModule",
                                            .prefix = "PWM",
                                            .driver = rt::Driver::Btrieve,
                                            .file = "PWModule.BTV",
                                            .nameVariable = conv::targetName,
                                            .options = "/PAGESIZE=1536",
                                            .owner = "tolvernia",
                                            .encrypted = true,
                                            .layout = &PWModuleRecordLayout,
                                            .keys = {&PWM_K__, &PWM_K_N}};
inline constexpr rt::TableDecl PWModule_1Decl = conv::withOwner(
    conv::oldSet(PWModuleDecl, "PWModule_1", "PWM_1", PWModule_1RecordLayout, "/PAGESIZE=1536", {&PWM_K_N}),
    "tolvernia", false);
static_assert(rt::valid(PWModuleDecl) && rt::valid(PWModule_1Decl));

RT_THREAD_TABLE(PWModule, PWM, PWModuleRecord, PWModuleDecl)
