// `RecordToXMLClass`: a table's current record as one element of a document, one child per field
// named by the field's label without prefix (`Job_City`), texts without trailing blanks, numbers
// in plain decimal. The reverse, a request element back into a record, is fromXml: children
// named like fields fill them, others are ignored.
#pragma once

#include <pugixml.hpp>
#include <string_view>

#include "runtime/data/sql_server.h"
#include "runtime/data/table.h"
#include "suite/tenlor/xml_document.h"

class RecordToXMLClass {
 public:
  void addRecordData(XMLDocumentClass& document, const rt::Table& table, std::string_view element);
  // The same, the element left open for more children.
  void addRecordDataNoCloseSection(XMLDocumentClass& document, const rt::Table& table, std::string_view element);
  // addRecordData of the record that query.read(table) makes of the query's current row (moved to
  // by next()). A table of plain text fields (no array, group or number) is written straight from
  // the row's texts, read in place as the fields would hold them; any other passes through the
  // table's record buffer.
  void addRowData(XMLDocumentClass& document, const rt::SqlQuery& query, rt::Table& table, std::string_view element);

  // Fills the record from the element. A numeric field takes only a plain number it can hold
  // (sign, digits, one point, blanks, tabs and line breaks around; whole and within range for
  // whole-number fields; an amount of rt::readAmount for REAL fields); an empty element leaves it
  // 0. The name of the
  // first field whose text is not one is answered, the record then half filled. Empty when every
  // field was filled.
  static std::string fromXml(pugi::xml_node element, rt::Table& table);
};
