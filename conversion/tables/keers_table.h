// `KEers` (prefix ERS): the e-mail settings of each report format: the report source type and
// format, whether the default style and recipient apply, and the subject rules; 273 bytes. It has
// no old set. Keys compare texts without regard to case and leave out records whose components
// are all zero or blank.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define KEERS_FIELDS(F, G, X)        \
  F(SYSID, rt::Long)                 \
  F(EMR_SYSID, rt::Long)             \
  F(RFT_SYSID, rt::Long)             \
  F(RDF_SYSID, rt::Long)             \
  F(FLAG_DEFAULTSTYLE, rt::Byte)     \
  F(FLAG_DEFAULTRECIPIENT, rt::Byte) \
  F(EMAILSUBJECTRULES, rt::String<255>)
RT_RECORD(KEersRecord, KEERS_FIELDS)
static_assert(sizeof(KEersRecord) == 273);

inline constexpr rt::KeyDecl ERS_K__{"ERS:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::KeyDecl ERS_K_RFT_RFD{"ERS:K_RFT_RFD", "RFT_SYSID RDF_SYSID", rt::keyOptional};
inline constexpr rt::KeyDecl ERS_K_EMR{"ERS:K_EMR", "EMR_SYSID RFT_SYSID", rt::keyUnique | rt::keyOptional};

inline constexpr rt::TableDecl KEersDecl{.label = "KEers",
                                         .prefix = "ERS",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "KEERS.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &KEersRecordLayout,
                                         .keys = {&ERS_K__, &ERS_K_RFT_RFD, &ERS_K_EMR}};
static_assert(rt::valid(KEersDecl));

RT_THREAD_TABLE(KEers, ERS, KEersRecord, KEersDecl)
