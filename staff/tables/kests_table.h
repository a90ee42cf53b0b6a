// `KEsts` (prefix STS): the per-day staff schedule, records for a staff member (by code), a date
// and a half day ("A" or "P") with the units available, scheduled and completed; 1,026 bytes. Each
// thread has its own instance, record buffer and use counter. Keys compare texts without regard
// to case; none but STS:BySysID is unique, so one staff member, date and half day may have several
// records. The staff code is not checked against `KEstt`.
#pragma once

#include <cstddef>

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"
#include "suite/varnix32/company_files.h"

#define KESTS_1_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  F(STAFFCODE, rt::String<3>)   \
  F(INSTALLDATE, rt::Long)      \
  F(AMPM, rt::String<2>)        \
  F(AVAILABLEUNITS, rt::Long)   \
  F(SCHEDULEDUNITS, rt::Long)   \
  F(COMPLETEDUNITS, rt::Long)
// The schedule as it is now: the notes in the record (old set 1 kept them in a memo).
#define KESTS_FIELDS(F, G, X) \
  KESTS_1_FIELDS(F, G, X)     \
  F(NOTES, rt::CString<1001>)
RT_RECORD(KEstsRecord, KESTS_FIELDS)
static_assert(sizeof(KEstsRecord) == 1026);
static_assert(offsetof(KEstsRecord, AMPM) == 11 && offsetof(KEstsRecord, NOTES) == 25);

inline std::string kestsFileName() { return companyFileName("KESTS.BTV"); }

inline constexpr rt::KeyDecl STS_BySysID{"STS:BySysID", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl STS_ByStaffDate{"STS:ByStaffDate", "STAFFCODE INSTALLDATE AMPM", rt::keyDuplicates};
inline constexpr rt::KeyDecl STS_ByDate{"STS:ByDate", "INSTALLDATE AMPM STAFFCODE", rt::keyOptional};
inline constexpr rt::TableDecl KEstsDecl{.label = "KEsts",
                                         .prefix = "STS",
                                         .driver = rt::Driver::Btrieve,
                                         .nameVariable = kestsFileName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &KEstsRecordLayout,
                                         .keys = {&STS_BySysID, &STS_ByStaffDate, &STS_ByDate}};
static_assert(rt::valid(KEstsDecl));

RT_THREAD_TABLE(KEsts, STS, KEstsRecord, KEstsDecl)
