// The data set's SQL parameter stores: `PosConfig` (prefix POS) and `RSysConfig` (prefix RSC),
// one row per numbered or named key of their section, and `ConfigInfo` (prefix CFI), the numbered
// configuration values. Each key is unique and compares without regard to case. Tables of the SQL
// database kind, one instance per thread, opened in the database of the thread's owner.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define KEY_VALUE_FIELDS(F, G, X) \
  F(ConfigKey, rt::CString<41>)   \
  F(ConfigValue, rt::CString<256>)
RT_RECORD(KeyValueRecord, KEY_VALUE_FIELDS)
static_assert(sizeof(KeyValueRecord) == 297);

inline constexpr rt::KeyDecl POS_KKey{"POS:KKey", "ConfigKey", rt::keyUnique | rt::keyPrimary};
inline constexpr rt::TableDecl PosConfigDecl{.label = "POSCONFIG",
                                             .prefix = "POS",
                                             .driver = rt::Driver::MsSql,
                                             .file = "dbo.PosConfig",
                                             .layout = &KeyValueRecordLayout,
                                             .keys = {&POS_KKey}};
static_assert(rt::valid(PosConfigDecl));
RT_THREAD_TABLE(POSCONFIG, POS, KeyValueRecord, PosConfigDecl)

inline constexpr rt::KeyDecl RSC_KKey{"RSC:KKey", "ConfigKey", rt::keyUnique | rt::keyPrimary};
inline constexpr rt::TableDecl RSysConfigDecl{.label = "RSysConfig",
                                              .prefix = "RSC",
                                              .driver = rt::Driver::MsSql,
                                              .file = "dbo.RSysConfig",
                                              .layout = &KeyValueRecordLayout,
                                              .keys = {&RSC_KKey}};
static_assert(rt::valid(RSysConfigDecl));
RT_THREAD_TABLE(RSysConfig, RSC, KeyValueRecord, RSysConfigDecl)

#define CONFIG_INFO_FIELDS(F, G, X) \
  F(InfoNumber, rt::Long)           \
  F(InfoValue, rt::CString<256>)
RT_RECORD(ConfigInfoRecord, CONFIG_INFO_FIELDS)
static_assert(sizeof(ConfigInfoRecord) == 260);

inline constexpr rt::KeyDecl CFI_KNumber{"CFI:KNumber", "InfoNumber", rt::keyUnique | rt::keyPrimary};
inline constexpr rt::TableDecl ConfigInfoDecl{.label = "ConfigInfo",
                                              .prefix = "CFI",
                                              .driver = rt::Driver::MsSql,
                                              .file = "dbo.ConfigInfo",
                                              .layout = &ConfigInfoRecordLayout,
                                              .keys = {&CFI_KNumber}};
static_assert(rt::valid(ConfigInfoDecl));
RT_THREAD_TABLE(ConfigInfo, CFI, ConfigInfoRecord, ConfigInfoDecl)
