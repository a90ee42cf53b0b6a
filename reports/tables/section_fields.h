// The fields of a source type as the report programs list them: its sections in key order, each
// followed by its fields in their order, a section without fields left out.
#pragma once

#include <cstdint>
#include <vector>

#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "runtime/data/errors.h"

namespace reports {

// Walks the sections of source type `fileType` that have fields: `section(record)` for each before
// its first field, then `field()` for each of its fields, with the field read into RFL and KErfl
// positioned on it.
template <class Section, class Field>
void walkSectionFields(std::int32_t fileType, Section section, Field field) {
  std::vector<KErfsRecord> sections;
  RFS = KErfsRecord();
  RFS.RFT_SysID = fileType;
  KErfs.setAt(RFS_K_RFT);
  for (KErfs.next(); rt::errorCode() == 0 && RFS.RFT_SysID == fileType; KErfs.next()) sections.push_back(RFS);
  for (const KErfsRecord& listed : sections) {
    bool started = false;
    RFL = KErflRecord();
    RFL.RFT_SysID = fileType;
    RFL.RFS_SysID = listed.SysID;
    KErfl.setAt(RFL_K_Sequence);
    for (KErfl.next(); rt::errorCode() == 0 && RFL.RFT_SysID == fileType && RFL.RFS_SysID == listed.SysID;
         KErfl.next()) {
      if (!started) section(listed);
      started = true;
      field();
    }
  }
}

}  // namespace reports
