// `Location` (prefix LOC): the suite's company list, one record per company with its data folder
// and SQL login fields; 345 bytes. Its file is named by KLGFN:LOC:FileName (the working directory
// and the company list file of the database kind), set before the table is opened; its driver
// follows the name, TopSpeed for "LOCATION.TPS" and "LocationSQL.TPS", Btrieve otherwise. Each thread
// has its own instance, record buffer and use counter.
#pragma once

#include <string>

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define LOCATION_FIELDS(F, G, X)    \
  X(CODE, "CodeOf", rt::String<5>)  \
  F(NAME, rt::String<40>)           \
  X(PATH, "PathOf", rt::String<50>) \
  F(SQLSERVER, rt::String<100>)     \
  F(DBNAME, rt::String<50>)         \
  F(USERNAME, rt::String<50>)       \
  F(PASSWORD, rt::String<50>)
RT_RECORD(LocationRecord, LOCATION_FIELDS)
static_assert(sizeof(LocationRecord) == 345);

// The value of KLGFN:LOC:FileName.
std::string locationFileName();

inline constexpr rt::KeyDecl LOC_K_CODE{"LOC:K_CODE", "CODE", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl LocationDecl{.label = "Location",
                                            .prefix = "LOC",
                                            .driver = rt::Driver::Btrieve,
                                            .driverByName = true,
                                            .nameVariable = locationFileName,
                                            .options = "/PAGESIZE=1536",
                                            .layout = &LocationRecordLayout,
                                            .keys = {&LOC_K_CODE}};
static_assert(rt::valid(LocationDecl));

RT_THREAD_TABLE(Location, LOC, LocationRecord, LocationDecl)
