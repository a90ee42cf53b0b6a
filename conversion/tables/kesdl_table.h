// `KEsdl` (prefix SDL): checked by the conversion and created empty when missing, never converted. No layout of it
// is given beyond its SYSID, its one key (primary, unique, leaving out a zero SYSID); 4 bytes.
// The check only tells whether the file opens in this layout, so nothing more is declared.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define KESDL_FIELDS(F, G, X) F(SYSID, rt::Long)
RT_RECORD(KEsdlRecord, KESDL_FIELDS)
static_assert(sizeof(KEsdlRecord) == 4);

inline constexpr rt::KeyDecl SDL_K__{"SDL:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl KEsdlDecl{.label = "KEsdl",
                                         .prefix = "SDL",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "KESDL.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &KEsdlRecordLayout,
                                         .keys = {&SDL_K__}};
static_assert(rt::valid(KEsdlDecl));

RT_THREAD_TABLE(KEsdl, SDL, KEsdlRecord, KEsdlDecl)
