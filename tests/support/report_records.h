// Records of the report dictionary and format tables, each made in one line.
#pragma once

#include <cstdint>
#include <string_view>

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

}  // namespace fixture
