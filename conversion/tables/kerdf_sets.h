// The report formats `KErdf` as the converter opens it, and its old set 1 (RDF_1): the same
// record and keys in the TopSpeed file "KERDF.TPS", which the converter moves into "KERDF.BTV".
#pragma once

#include "conversion/tables/conversion_names.h"
#include "reports/tables/kerdf_table.h"

inline constexpr rt::TableDecl KErdfTarget = conv::asTarget(KErdfDecl, "KERDF.BTV");
inline constexpr rt::TableDecl KErdf_1Decl =
    conv::inFile(conv::oldSet(KErdfTarget, "KErdf_1", "RDF_1", KErdfRecordLayout, "", KErdfDecl.keys), "KERDF.TPS",
                 rt::Driver::TopSpeed);
static_assert(rt::valid(KErdfTarget) && rt::valid(KErdf_1Decl));
