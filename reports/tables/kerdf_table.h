// `KErdf` (prefix RDF): the report formats, one record per report: source type, code, name, page
// size and orientation, margins and default font; 408 bytes. Positions and sizes are thousandths
// of an inch. Each thread has its own instance, record buffer and use counter. Keys compare texts
// without regard to case; only RDF:K__ is unique.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"
#include "suite/varnix32/company_files.h"

#define KERDF_FIELDS(F, G, X)         \
  F(SysID, rt::Long)                  \
  F(RFT_SysID, rt::Long)              \
  F(RDFCode, rt::String<5>)           \
  F(Reserved, rt::Byte)               \
  F(REPORTDATE, rt::Long)             \
  F(REPORTTIME, rt::Long)             \
  F(ReportName, rt::String<60>)       \
  F(REPORTTYPE, rt::String<6>)        \
  F(PAGEHEIGHT, rt::Long)             \
  F(PAGEWIDTH, rt::Long)              \
  F(PAGEORIENTATION, rt::String<9>)   \
  F(FILEKEYSTRUCTURE, rt::String<20>) \
  F(TYPEFACE, rt::String<255>)        \
  F(FONTSIZE, rt::Long)               \
  F(FONTCOLOR, rt::Long)              \
  F(FONTSTYLE, rt::Long)              \
  F(TOPMARGIN, rt::Long)              \
  F(BOTTOMMARGIN, rt::Long)           \
  F(LEFTMARGIN, rt::Long)             \
  F(RIGHTMARGIN, rt::Long)
RT_RECORD(KErdfRecord, KERDF_FIELDS)
static_assert(sizeof(KErdfRecord) == 408);
static_assert(offsetof(KErdfRecord, ReportName) == 22 && offsetof(KErdfRecord, TYPEFACE) == 125);

inline std::string kerdfFileName() { return companyFileName("KERDF.BTV"); }

inline constexpr rt::KeyDecl RDF_K__{"RDF:K__", "SysID", rt::keyPrimary | rt::keyUnique};
inline constexpr rt::KeyDecl RDF_K_RFT{"RDF:K_RFT", "RFT_SysID"};
inline constexpr rt::KeyDecl RDF_K_RFT_Code{"RDF:K_RFT_Code", "RFT_SysID RDFCode"};
inline constexpr rt::KeyDecl RDF_K_RFT_REPORTNAME{"RDF:K_RFT_REPORTNAME", "RFT_SysID ReportName"};
inline constexpr rt::TableDecl KErdfDecl{.label = "KErdf",
                                         .prefix = "RDF",
                                         .driver = rt::Driver::Btrieve,
                                         .nameVariable = kerdfFileName,
                                         .options = "/PAGESIZE=4096",
                                         .layout = &KErdfRecordLayout,
                                         .keys = {&RDF_K__, &RDF_K_RFT, &RDF_K_RFT_Code, &RDF_K_RFT_REPORTNAME}};
static_assert(rt::valid(KErdfDecl));

RT_THREAD_TABLE(KErdf, RDF, KErdfRecord, KErdfDecl)
