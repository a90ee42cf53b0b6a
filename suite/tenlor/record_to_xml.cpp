#include "suite/tenlor/record_to_xml.h"

#include "runtime/base/text.h"
#include "runtime/base/value.h"
#include "runtime/data/field_ref.h"

void RecordToXMLClass::addRecordDataNoCloseSection(XMLDocumentClass& document, const rt::Table& table,
                                                   std::string_view element) {
  document.openSection(element);
  for (const rt::FieldInfo& field : table.decl().layout->fields) {
    if (field.isGroup()) continue;
    std::string value = rt::FieldRef(field, table.record()).get().asText();
    document.addData(rt::clip(value), field.name);
  }
}

void RecordToXMLClass::addRecordData(XMLDocumentClass& document, const rt::Table& table, std::string_view element) {
  addRecordDataNoCloseSection(document, table, element);
  document.closeSection();
}

void RecordToXMLClass::fromXml(pugi::xml_node element, rt::Table& table) {
  table.decl().layout->clear(table.record());
  for (pugi::xml_node child : element.children()) {
    const rt::FieldInfo* field = table.decl().layout->find(child.name());
    if (field == nullptr || field->isGroup()) continue;
    rt::FieldRef(*field, table.record()).set(rt::Value::text(child.text().get()));
  }
}
