// `KEstt` (prefix STT): the staff master, one record per installer of the company with contact
// data, office address, working hours, units available per half day of the week and long notes;
// 10,419 bytes. Each thread has its own instance, record buffer and use counter. Keys compare texts
// without regard to case; every key but STT:ByDistance leaves out records whose key fields are all
// zero or blank, so any number of staff may have a blank code while STT:ByStaffCode stays unique.
#pragma once

#include <cstddef>

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"
#include "suite/varnix32/company_files.h"

#define KESTT_PHONE(F, G, X) \
  F(PH_A, rt::String<3>)     \
  F(PH_N, rt::String<10>)
#define KESTT_FAX(F, G, X) \
  F(FX_A, rt::String<3>)   \
  F(FX_N, rt::String<10>)
#define KESTT_PAGER(F, G, X) \
  F(PG_A, rt::String<3>)     \
  F(PG_N, rt::String<10>)
#define KESTT_CELLPHONE(F, G, X) \
  F(CELL_A, rt::String<3>)       \
  F(CELL_N, rt::String<10>)
#define KESTT_1_FIELDS(F, G, X)        \
  F(SYSID, rt::Long)                   \
  F(STAFFCODE, rt::String<3>)          \
  F(REGION, rt::String<10>)            \
  F(NAME, rt::String<40>)              \
  F(COMPANY, rt::String<40>)           \
  G(PHONE, KESTT_PHONE)                \
  G(FAX, KESTT_FAX)                    \
  G(PAGER, KESTT_PAGER)                \
  G(CELLPHONE, KESTT_CELLPHONE)        \
  F(ADDRESS1, rt::String<30>)          \
  F(ADDRESS2, rt::String<30>)          \
  F(CITY, rt::String<20>)              \
  X(STATE, "StateCode", rt::String<5>) \
  F(ZIP, rt::String<10>)               \
  F(OFFICEADDRESS1, rt::String<30>)    \
  F(OFFICEADDRESS2, rt::String<30>)    \
  F(OFFICECITY, rt::String<20>)        \
  F(OFFICESTATE, rt::String<5>)        \
  F(OFFICEZIP, rt::String<10>)         \
  F(STARTTIME, rt::Long)               \
  F(ENDTIME, rt::Long)                 \
  F(MON, rt::Byte)                     \
  F(MONAMUNITS, rt::Long)              \
  F(MONPMUNITS, rt::Long)              \
  F(TUE, rt::Byte)                     \
  F(TUEAMUNITS, rt::Long)              \
  F(TUEPMUNITS, rt::Long)              \
  F(WED, rt::Byte)                     \
  F(WEDAMUNITS, rt::Long)              \
  F(WEDPMUNITS, rt::Long)              \
  F(THU, rt::Byte)                     \
  F(THUAMUNITS, rt::Long)              \
  F(THUPMUNITS, rt::Long)              \
  F(FRI, rt::Byte)                     \
  F(FRIAMUNITS, rt::Long)              \
  F(FRIPMUNITS, rt::Long)              \
  F(SAT, rt::Byte)                     \
  F(SATAMUNITS, rt::Long)              \
  F(SATPMUNITS, rt::Long)              \
  F(SUN, rt::Byte)                     \
  F(SUNAMUNITS, rt::Long)              \
  F(SUNPMUNITS, rt::Long)              \
  F(DAILYRESOURCECAPABILITY, rt::Long) \
  F(DISTANCE, rt::Long)
// The staff master as it is now: the notes in the record (old set 1 kept them in a memo).
#define KESTT_FIELDS(F, G, X) \
  KESTT_1_FIELDS(F, G, X)     \
  F(NOTES, rt::CString<10001>)
RT_RECORD(KEsttRecord, KESTT_FIELDS)
static_assert(sizeof(KEsttRecord) == 10419);
static_assert(offsetof(KEsttRecord, PH_A) == 97 && offsetof(KEsttRecord, ADDRESS1) == 149);
static_assert(offsetof(KEsttRecord, STARTTIME) == 339 && offsetof(KEsttRecord, MON) == 347);
static_assert(offsetof(KEsttRecord, SUNPMUNITS) == 406 && offsetof(KEsttRecord, DAILYRESOURCECAPABILITY) == 410);
static_assert(offsetof(KEsttRecord, DISTANCE) == 414 && offsetof(KEsttRecord, NOTES) == 418);

inline std::string kesttFileName() { return companyFileName("KESTT.BTV"); }

inline constexpr rt::KeyDecl STT_BySysID{"STT:BySysID", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl STT_ByStaffCode{"STT:ByStaffCode", "STAFFCODE", rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl STT_ByName{"STT:ByName", "NAME", rt::keyOptional};
inline constexpr rt::KeyDecl STT_ByZipCode{"STT:ByZipCode", "ZIP", rt::keyOptional};
inline constexpr rt::KeyDecl STT_ByRegion{"STT:ByRegion", "REGION", rt::keyOptional};
inline constexpr rt::KeyDecl STT_ByDistance{"STT:ByDistance", "DISTANCE", rt::keyDuplicates};
inline constexpr rt::TableDecl KEsttDecl{
    .label = "KEstt",
    .prefix = "STT",
    .driver = rt::Driver::Btrieve,
    .nameVariable = kesttFileName,
    .options = "/PAGESIZE=4096",
    .layout = &KEsttRecordLayout,
    .keys = {&STT_BySysID, &STT_ByStaffCode, &STT_ByName, &STT_ByZipCode, &STT_ByRegion, &STT_ByDistance}};
static_assert(rt::valid(KEsttDecl));

RT_THREAD_TABLE(KEstt, STT, KEsttRecord, KEsttDecl)
