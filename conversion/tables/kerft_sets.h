// The report file types `KErft` as the converter opens it, and its old set 1 (RFT_1): the same
// record and keys in the TopSpeed file "KERFT.TPS", which the converter moves into "KERFT.BTV".
#pragma once

#include "conversion/tables/conversion_names.h"
#include "reports/tables/kerft_table.h"

inline constexpr rt::TableDecl KErftTarget = conv::asTarget(KErftDecl, "KERFT.BTV");
inline constexpr rt::TableDecl KErft_1Decl =
    conv::inFile(conv::oldSet(KErftTarget, "KErft_1", "RFT_1", KErftRecordLayout, "", KErftDecl.keys), "KERFT.TPS",
                 rt::Driver::TopSpeed);
static_assert(rt::valid(KErftTarget) && rt::valid(KErft_1Decl));
