// `KErcf` (prefix RCF): the report controls, the tree of a report's body, loops, groups, fields,
// constants, lines, boxes and images with their places (thousandths of an inch, relative to the
// parent), sizes, fonts and pictures; 761 bytes. Each thread has its own instance, record buffer
// and use counter. Keys compare texts without regard to case; only RCF:K__ is unique.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"
#include "suite/varnix32/company_files.h"

#define KERCF_FIELDS(F, G, X)        \
  F(SysID, rt::Long)                 \
  F(ParentSysid, rt::Long)           \
  F(RDF_SysID, rt::Long)             \
  F(Sequence, rt::Long)              \
  F(Level, rt::String<5>)            \
  F(PAGETYPE, rt::String<10>)        \
  F(FieldName, rt::String<150>)      \
  F(FieldNumber, rt::Long)           \
  F(FIELDPICTURE, rt::String<259>)   \
  F(TYPEFACE, rt::String<255>)       \
  F(FONTSIZE, rt::Long)              \
  F(FONTCOLOR, rt::Long)             \
  F(FONTSTYLE, rt::Long)             \
  F(XPOS, rt::Long)                  \
  F(YPOS, rt::Long)                  \
  F(WIDTH, rt::Long)                 \
  F(HEIGHT, rt::Long)                \
  F(FieldType, rt::String<8>)        \
  F(REQUESTEDHEIGHT, rt::Long)       \
  F(REQUESTEDWIDTH, rt::Long)        \
  F(REPEATDIRECTION, rt::String<10>) \
  F(ALIGNMENT, rt::String<1>)        \
  F(OFFSET, rt::Long)                \
  F(TEXTBOXHEIGHTLOCKED, rt::Byte)   \
  F(MULTILINEFIELD, rt::Byte)        \
  F(VERTICALTEXTBOXSPACER, rt::Byte)
RT_RECORD(KErcfRecord, KERCF_FIELDS)
static_assert(sizeof(KErcfRecord) == 761);
static_assert(offsetof(KErcfRecord, XPOS) == 711 && offsetof(KErcfRecord, ALIGNMENT) == 753);

inline std::string kercfFileName() { return companyFileName("KERCF.BTV"); }

inline constexpr rt::KeyDecl RCF_K__{"RCF:K__", "SysID", rt::keyPrimary | rt::keyUnique};
inline constexpr rt::KeyDecl RCF_K_RDF_SysID{"RCF:K_RDF_SysID", "RDF_SysID ParentSysid Sequence"};
inline constexpr rt::KeyDecl RCF_KFieldName{"RCF:KFieldName", "FieldNumber"};
inline constexpr rt::KeyDecl RCF_KFieldType{"RCF:KFieldType", "FieldType FieldName"};
inline constexpr rt::KeyDecl RCF_K_Level{"RCF:K_Level", "RDF_SysID Level"};
inline constexpr rt::TableDecl KErcfDecl{
    .label = "KErcf",
    .prefix = "RCF",
    .driver = rt::Driver::Btrieve,
    .nameVariable = kercfFileName,
    .options = "/PAGESIZE=4096",
    .layout = &KErcfRecordLayout,
    .keys = {&RCF_K__, &RCF_K_RDF_SysID, &RCF_KFieldName, &RCF_KFieldType, &RCF_K_Level}};
static_assert(rt::valid(KErcfDecl));

RT_THREAD_TABLE(KErcf, RCF, KErcfRecord, KErcfDecl)

// The order of `key`, a key of KErcf led by RCF:RDF_SysID, kept to the controls of format
// `report`: reading on in it ends with 33 after the format's last control, instead of reading
// ahead into the controls of the formats after it.
inline rt::Table::Order formatControlsOrder(const rt::KeyDecl& key, std::int32_t report) {
  rt::Table::Order order = KErcf.keyOrder(KErcf.keyIndex(key));
  order.filter = {{order.columns.front(), rt::CompareOp::Equal, std::int64_t{report}}};
  return order;
}
