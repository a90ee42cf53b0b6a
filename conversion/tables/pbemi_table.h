// `PBemi` (prefix EMI): the contact log of a names-master record: each call or visit with who,
// when and how long, the follow-up action with its date, priority, categories and recurrence, and
// a memo of up to 600 characters; 790 bytes. Six old sets in "PBEMI.BTV" kept the memo beside the
// record; each is the next newer set with fewer fields. Keys compare texts without regard to case
// and leave out records whose components are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

// Builds the contact log's current record and its six older shapes from shared field fragments.
// RT_RECORD turns each list into a record type with a layout, the size asserts pin the byte
// counts, and each declaration joins a layout with the keys its fields can serve. Field order
// decides where the bytes lie, so a change to a fragment also moves fields in the old sets that
// expand it; a field meant for the current set alone belongs in PBEMI_FIELDS. Only the current set
// gets a thread table here.
#define EMI_CONTACT(F, G, X)  \
  F(ECM_SYSID, rt::Long)      \
  X(DATE, "DateOf", rt::Long) \
  X(TIME, "TimeOf", rt::Long) \
  F(DUR, rt::Real)            \
  F(WHO, rt::String<3>)       \
  F(CONTACT, rt::String<20>)
// PH_X stays out of this fragment because sets 3 and 4 have the number without an extension; set 5
// adds it right behind.
#define EMI_NUMBER(F, G, X) \
  F(PH_A, rt::String<3>)    \
  F(PH_N, rt::String<10>)
#define EMI_NOTE(F, G, X) \
  F(NOTE, rt::String<30>) \
  F(STATUS, rt::String<3>)
// Kept apart from EMI_ACTION because sets 1 to 3 have the action without type and priority.
// EMI_K_PRIORITY_A begins with these two fields, so those sets cannot carry it.
#define EMI_PRIORITY(F, G, X) \
  F(ACT_TYPE, rt::String<1>)  \
  F(ACT_PRIORITY, rt::String<1>)
#define EMI_ACTION(F, G, X)   \
  F(ACT_DATE, rt::Long)       \
  F(ACT_TIME, rt::Long)       \
  F(ACT_DESC, rt::String<30>) \
  F(ACT_WHO, rt::String<3>)   \
  F(ACT_DUR, rt::Long)
#define EMI_FOLLOW_UP(F, G, X)   \
  F(ACT_DURDAYS, rt::Long)       \
  F(ACT_DONEDATE, rt::Long)      \
  F(ACT_DONETIME, rt::Long)      \
  F(ACT_RECURPER, rt::String<1>) \
  F(ACT_RECURDAY, rt::Byte)
#define EMI_CATEGORIES(F, G, X) \
  F(CAT1, rt::String<5>)        \
  F(CAT2, rt::String<5>)        \
  F(CAT3, rt::String<5>)
#define EMI_ACTION_CATEGORIES(F, G, X) \
  F(ACT_CAT1, rt::String<5>)           \
  F(ACT_CAT2, rt::String<5>)
// Adds 10 bytes to set 4: 6 for PH_X and 4 for ACT_PRIORITY_CAT1, so 175 becomes 185. Both lie
// inside the record and shift what follows, so a set 4 record cannot be read through this layout.
#define PBEMI_5_FIELDS(F, G, X)  \
  EMI_CONTACT(F, G, X)           \
  EMI_NUMBER(F, G, X)            \
  F(PH_X, rt::String<6>)         \
  EMI_NOTE(F, G, X)              \
  EMI_PRIORITY(F, G, X)          \
  F(ACT_PRIORITY_CAT1, rt::Long) \
  EMI_ACTION(F, G, X)            \
  EMI_FOLLOW_UP(F, G, X)         \
  EMI_CATEGORIES(F, G, X)        \
  EMI_ACTION_CATEGORIES(F, G, X)
#define PBEMI_6_FIELDS(F, G, X) \
  F(SYSID, rt::Long)            \
  PBEMI_5_FIELDS(F, G, X)
// The memo is a field of the record here: 601 bytes for 600 characters and the closing zero, the
// same 600 the old sets pass to withMemo. 189 + 601 = 790.
#define PBEMI_FIELDS(F, G, X) \
  PBEMI_6_FIELDS(F, G, X)     \
  F(MEMO, rt::CString<601>)
#define PBEMI_4_FIELDS(F, G, X) \
  EMI_CONTACT(F, G, X)          \
  EMI_NUMBER(F, G, X)           \
  EMI_NOTE(F, G, X)             \
  EMI_PRIORITY(F, G, X)         \
  EMI_ACTION(F, G, X)           \
  EMI_FOLLOW_UP(F, G, X)        \
  EMI_CATEGORIES(F, G, X)       \
  EMI_ACTION_CATEGORIES(F, G, X)
#define PBEMI_3_FIELDS(F, G, X) \
  EMI_CONTACT(F, G, X)          \
  EMI_NUMBER(F, G, X)           \
  EMI_NOTE(F, G, X)             \
  EMI_ACTION(F, G, X)           \
  EMI_FOLLOW_UP(F, G, X)        \
  EMI_CATEGORIES(F, G, X)
#define PBEMI_2_FIELDS(F, G, X) \
  EMI_CONTACT(F, G, X)          \
  EMI_NOTE(F, G, X)             \
  EMI_ACTION(F, G, X)           \
  EMI_CATEGORIES(F, G, X)
// Same fields as set 2, but RT_RECORD still gives set 1 its own type and layout; the two sets
// differ in keys and page size.
#define PBEMI_1_FIELDS(F, G, X) PBEMI_2_FIELDS(F, G, X)
RT_RECORD(PBemiRecord, PBEMI_FIELDS)
RT_RECORD(PBemi_6Record, PBEMI_6_FIELDS)
RT_RECORD(PBemi_5Record, PBEMI_5_FIELDS)
RT_RECORD(PBemi_4Record, PBEMI_4_FIELDS)
RT_RECORD(PBemi_3Record, PBEMI_3_FIELDS)
RT_RECORD(PBemi_2Record, PBEMI_2_FIELDS)
RT_RECORD(PBemi_1Record, PBEMI_1_FIELDS)
static_assert(sizeof(PBemiRecord) == 790 && sizeof(PBemi_6Record) == 189 && sizeof(PBemi_5Record) == 185);
// From set 2 upwards: contact 43, note 33, action 45 and categories 15 make 136; number 13 and
// follow-up 14 make 163 for set 3; priority 2 and action categories 10 make 175 for set 4. The
// sums leave no padding between fields.
static_assert(sizeof(PBemi_4Record) == 175 && sizeof(PBemi_3Record) == 163 && sizeof(PBemi_2Record) == 136);
static_assert(sizeof(PBemi_1Record) == 136);

inline constexpr rt::KeyDecl EMI_K__{"EMI:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl EMI_K__ECM{"EMI:K__ECM", "ECM_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl EMI_K_ECM_M{"EMI:K_ECM_M", "ECM_SYSID DATE TIME", rt::keyOptional};
// A record without a follow-up date stays in this key as long as ECM_SYSID is set, since one
// filled component is enough.
inline constexpr rt::KeyDecl EMI_K_ECM_A{"EMI:K_ECM_A", "ECM_SYSID ACT_DATE ACT_TIME", rt::keyOptional};
inline constexpr rt::KeyDecl EMI_K_WHO_A{"EMI:K_WHO_A", "ACT_WHO ACT_DATE ACT_TIME", rt::keyOptional};
// Runs over CONTACT, not over the field WHO.
inline constexpr rt::KeyDecl EMI_K_WHO{"EMI:K_WHO", "CONTACT DATE TIME", rt::keyOptional};
inline constexpr rt::KeyDecl EMI_K_DATE_A{"EMI:K_DATE_A", "ACT_DATE ACT_TIME STATUS", rt::keyOptional};
inline constexpr rt::KeyDecl EMI_K_PRIORITY_A{"EMI:K_PRIORITY_A", "ACT_TYPE ACT_PRIORITY ACT_CAT1 ACT_CAT2 ACT_DESC",
                                              rt::keyOptional};
// Set 3 has STATUS in its record, but its key ends at ACT_TIME. A record with STATUS filled and no
// action date or time is therefore left out here, while EMI_K_DATE_A keeps it.
inline constexpr rt::KeyDecl EMI_3_K_DATE_A{"EMI_3:K_DATE_A", "ACT_DATE ACT_TIME", rt::keyOptional};

inline constexpr rt::TableDecl PBemiDecl{.label = "PBemi",
                                         .prefix = "EMI",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "PBEMI.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &PBemiRecordLayout,
                                         .keys = {&EMI_K__, &EMI_K__ECM, &EMI_K_ECM_M, &EMI_K_ECM_A, &EMI_K_WHO_A,
                                                  &EMI_K_WHO, &EMI_K_DATE_A, &EMI_K_PRIORITY_A}};
// The current keys without EMI_K__, because sets 5 and 4 have no SYSID. Array entries beyond those
// named are null.
inline constexpr std::array<const rt::KeyDecl*, rt::maxKeys> PBemiSet5Keys{
    &EMI_K__ECM, &EMI_K_ECM_M, &EMI_K_ECM_A, &EMI_K_WHO_A, &EMI_K_WHO, &EMI_K_DATE_A, &EMI_K_PRIORITY_A};
// None of the current keys uses MEMO, so set 6 can take them unchanged.
inline constexpr rt::TableDecl PBemi_6Decl = conv::withMemo(
    conv::oldSet(PBemiDecl, "PBemi_6", "EMI_6", PBemi_6RecordLayout, "/MEMO=SINGLE /PAGESIZE=4096", PBemiDecl.keys),
    "MEMO", 600);
inline constexpr rt::TableDecl PBemi_5Decl = conv::withMemo(
    conv::oldSet(PBemiDecl, "PBemi_5", "EMI_5", PBemi_5RecordLayout, "/MEMO=SINGLE /PAGESIZE=4096", PBemiSet5Keys),
    "MEMO", 600);
inline constexpr rt::TableDecl PBemi_4Decl = conv::withMemo(
    conv::oldSet(PBemiDecl, "PBemi_4", "EMI_4", PBemi_4RecordLayout, "/MEMO=SINGLE /PAGESIZE=4096", PBemiSet5Keys),
    "MEMO", 600);
inline constexpr rt::TableDecl PBemi_3Decl =
    conv::withMemo(conv::oldSet(PBemiDecl, "PBemi_3", "EMI_3", PBemi_3RecordLayout, "/MEMO=SINGLE /PAGESIZE=4096",
                                {&EMI_K__ECM, &EMI_K_ECM_M, &EMI_K_ECM_A, &EMI_K_WHO_A, &EMI_K_WHO, &EMI_3_K_DATE_A}),
                   "MEMO", 600);
inline constexpr rt::TableDecl PBemi_2Decl =
    conv::withMemo(conv::oldSet(PBemiDecl, "PBemi_2", "EMI_2", PBemi_2RecordLayout, "/MEMO=SINGLE /PAGESIZE=4096",
                                {&EMI_K__ECM, &EMI_K_ECM_M, &EMI_K_ECM_A, &EMI_K_WHO_A, &EMI_K_WHO}),
                   "MEMO", 600);
inline constexpr rt::TableDecl PBemi_1Decl =
    conv::withMemo(conv::oldSet(PBemiDecl, "PBemi_1", "EMI_1", PBemi_1RecordLayout, "/MEMO=SINGLE /PAGESIZE=2048",
                                {&EMI_K__ECM, &EMI_K_ECM_M, &EMI_K_ECM_A, &EMI_K_WHO_A}),
                   "MEMO", 600);
static_assert(rt::valid(PBemiDecl) && rt::valid(PBemi_6Decl) && rt::valid(PBemi_5Decl) && rt::valid(PBemi_4Decl));
static_assert(rt::valid(PBemi_3Decl) && rt::valid(PBemi_2Decl) && rt::valid(PBemi_1Decl));

RT_THREAD_TABLE(PBemi, EMI, PBemiRecord, PBemiDecl)
