// `Central` (prefix CEN): the company's administration settings, records numbered 1 to 30 by
// CEN:NUM, each a 251-byte body (the number and 250 bytes) that the layout of its number covers.
// Its declared driver is the suite's database kind. Each thread has its own instance, record
// buffer and use counter.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define CENTRAL_FIELDS(F, G, X) \
  F(NUM, rt::Byte)              \
  F(BODY, rt::String<250>)
RT_RECORD(CentralRecord, CENTRAL_FIELDS)
static_assert(sizeof(CentralRecord) == 251);

inline constexpr rt::KeyDecl CEN_K__{"CEN:K__", "NUM", rt::keyPrimary | rt::keyUnique};
inline constexpr rt::TableDecl CentralDecl{.label = "Central",
                                           .prefix = "CEN",
                                           .driver = rt::Driver::Btrieve,
                                           .file = "Central.BTV",
                                           .options = "/PAGESIZE=512",
                                           .layout = &CentralRecordLayout,
                                           .keys = {&CEN_K__}};
static_assert(rt::valid(CentralDecl));

RT_THREAD_TABLE(Central, CEN, CentralRecord, CentralDecl)
