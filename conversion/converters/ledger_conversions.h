// The ledger tables from their old sets: `PBggl`, `PBgcl` and `GLper` field for field (the new
// file gets the current keys and page size), `GLtrn` from sets 5 to 1 (the comment from its memo,
// ORIGIN from the old FROM of sets 4 to 1, the narrower codes, references, descriptions and bank
// numbers widened by name), `GLacc` with every account active.
#pragma once

#include "conversion/converters/conversion.h"

namespace conv {

extern const Conversion ConvertPBgglSet1;
extern const Conversion ConvertPBgclSet1;
extern const Conversion ConvertGLperSet1;
extern const Conversion ConvertGLtrnSet5;
extern const Conversion ConvertGLtrnSet4;
extern const Conversion ConvertGLtrnSet3;
extern const Conversion ConvertGLtrnSet2;
extern const Conversion ConvertGLtrnSet1;
extern const Conversion ConvertGLaccSet1;

}  // namespace conv
