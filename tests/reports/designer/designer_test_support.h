// Helpers for the report designer's window tests: a scratch installation holding the dictionary,
// format and control tables, control records made in one line, and what KErcf holds on disk.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reports/tables/kercf_table.h"
#include "tests/reports/dictionary/dictionary_test_support.h"

namespace designtest {

// A scratch installation, the current directory while it lives, with the five report tables.
class Reports {
 public:
  Reports(std::span<const KErftRecord> types, std::span<const KErfsRecord> sections,
          std::span<const KErflRecord> fields, std::span<const KErdfRecord> formats,
          std::span<const KErcfRecord> controls) {
    installation_.build()
        .table(KErftDecl, "KERFT.BTV", types)
        .table(KErfsDecl, "KERFS.BTV", sections)
        .table(KErflDecl, "KERFL.BTV", fields)
        .table(KErdfDecl, "KERDF.BTV", formats)
        .table(KErcfDecl, "KERCF.BTV", controls);
  }

 private:
  shelltest::Installation installation_;
};

// A control of format `report` at (x, y) thousandths of an inch from its parent.
inline KErcfRecord control(std::int32_t id, std::int32_t parent, std::int32_t report, std::string_view name,
                           std::int32_t x, std::int32_t y, std::string_view level = "F") {
  KErcfRecord r;
  r.SysID = id;
  r.ParentSysid = parent;
  r.RDF_SysID = report;
  r.FieldName = name;
  r.Level = level;
  r.FieldType = "Variable";
  r.XPOS = x;
  r.YPOS = y;
  r.WIDTH = 1500;
  r.HEIGHT = 300;
  r.FONTSIZE = 10;
  r.FIELDPICTURE = "@s20";
  return r;
}

inline KErdfRecord page(std::int32_t id, std::int32_t fileType, std::string_view name, std::int32_t width = 8500,
                        std::int32_t height = 11000, std::int32_t font = 10) {
  KErdfRecord r = fixture::format(id, fileType, name);
  r.PAGEWIDTH = width;
  r.PAGEHEIGHT = height;
  r.FONTSIZE = font;
  r.TYPEFACE = "Arial";
  return r;
}

inline std::vector<KErcfRecord> storedControls() { return fixture::stored<KErcfRecord>(KErcfDecl, RCF_K__); }

// The controls of one report, as "id parent x,y" texts in Sys ID order.
inline std::vector<std::string> controlsOf(std::int32_t report) {
  std::vector<std::string> shown;
  for (const KErcfRecord& r : storedControls()) {
    if (r.RDF_SysID != report) continue;
    shown.push_back(std::to_string(r.SysID) + " " + std::to_string(r.ParentSysid) + " " + std::to_string(r.XPOS) + "," +
                    std::to_string(r.YPOS));
  }
  return shown;
}

inline std::vector<KErdfRecord> storedFormats() { return fixture::stored<KErdfRecord>(KErdfDecl, RDF_K__); }

}  // namespace designtest
