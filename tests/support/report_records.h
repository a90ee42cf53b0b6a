// Records of the report dictionary and format tables, each made in one line.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"

namespace fixture {

inline KErftRecord fileType(std::int32_t id, std::string_view type, std::string_view name) {
  KErftRecord r;
  r.SysID = id;
  r.Type = type;
  r.FileType = name;
  return r;
}

inline KErfsRecord section(std::int32_t id, std::int32_t fileType, std::string_view name) {
  KErfsRecord r;
  r.SysID = id;
  r.RFT_SysID = fileType;
  r.SectionName = name;
  return r;
}

inline KErflRecord fieldRecord(std::int32_t id, std::int32_t fileType, std::int32_t sectionId, std::int32_t sequence,
                               std::string_view name, std::int32_t number = 0) {
  KErflRecord r;
  r.SysID = id;
  r.RFT_SysID = fileType;
  r.RFS_SysID = sectionId;
  r.Sequence = sequence;
  r.FieldName = name;
  r.FieldNumber = number;
  return r;
}

inline KErdfRecord format(std::int32_t id, std::int32_t fileType, std::string_view name) {
  KErdfRecord r;
  r.SysID = id;
  r.RFT_SysID = fileType;
  r.ReportName = name;
  return r;
}

// A control of format `report` whose every field holds a value of its own, drawn from `seed`, so
// that a write which drops or mixes up any field shows when whole records are compared.
inline KErcfRecord everyFieldSet(std::int32_t id, std::int32_t parent, std::int32_t report, std::string_view level,
                                 std::int32_t seed) {
  std::string tag = std::to_string(seed);
  KErcfRecord r;
  r.SysID = id;
  r.ParentSysid = parent;
  r.RDF_SysID = report;
  r.Sequence = seed;
  r.Level = level;
  r.PAGETYPE = "P" + tag;
  r.FieldName = "Field " + tag;
  r.FieldNumber = 100 + seed;
  r.FIELDPICTURE = "@n" + tag;
  r.TYPEFACE = "Face " + tag;
  r.FONTSIZE = 8 + seed;
  r.FONTCOLOR = 0x10000 * seed;
  r.FONTSTYLE = 400 + seed;
  r.XPOS = 10 * seed;
  r.YPOS = 20 * seed;
  r.WIDTH = 1000 + seed;
  r.HEIGHT = 200 + seed;
  r.FieldType = "Type" + tag;
  r.REQUESTEDHEIGHT = 300 + seed;
  r.REQUESTEDWIDTH = 1100 + seed;
  r.REPEATDIRECTION = "Down" + tag;
  r.ALIGNMENT = seed % 2 == 0 ? "L" : "R";
  r.OFFSET = 5 * seed;
  r.TEXTBOXHEIGHTLOCKED = static_cast<std::uint8_t>(seed % 2);
  r.MULTILINEFIELD = static_cast<std::uint8_t>(1 - seed % 2);
  r.VERTICALTEXTBOXSPACER = static_cast<std::uint8_t>(seed);
  return r;
}

// Whether two records are the same byte for byte.
template <class Record>
bool sameRecord(const Record& a, const Record& b) {
  return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

}  // namespace fixture
