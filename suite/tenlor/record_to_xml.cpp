#include "suite/tenlor/record_to_xml.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "runtime/base/decimal.h"
#include "runtime/base/text.h"
#include "runtime/base/value.h"
#include "runtime/data/field_ref.h"

void RecordToXMLClass::addRecordDataNoCloseSection(XMLDocumentClass& document, const rt::Table& table,
                                                   std::string_view element) {
  document.openSection(element);
  for (const rt::FieldInfo& field : table.decl().layout->fields) {
    if (field.isGroup()) continue;
    rt::FieldRef value(field, table.record());
    if (rt::isText(field.kind)) {
      document.addData(rt::clip(value.text()), field.name);
    } else {
      document.addData(rt::clip(value.get().asText()), field.name);
    }
  }
}

void RecordToXMLClass::addRecordData(XMLDocumentClass& document, const rt::Table& table, std::string_view element) {
  addRecordDataNoCloseSection(document, table, element);
  document.closeSection();
}

namespace {

// Whether each field of the table is one text, read from one column of a row in the fields' order.
bool plainTexts(const rt::Table& table) {
  return std::ranges::all_of(table.decl().layout->fields,
                             [](const rt::FieldInfo& field) { return rt::isText(field.kind) && field.count == 1; });
}

}  // namespace

void RecordToXMLClass::addRowData(XMLDocumentClass& document, const rt::SqlQuery& query, rt::Table& table,
                                  std::string_view element) {
  if (!plainTexts(table)) {
    query.store(table);
    addRecordData(document, table, element);
    return;
  }
  document.openSection(element);
  int column = 0;
  for (const rt::FieldInfo& field : table.decl().layout->fields) {
    document.addData(rt::clip(rt::heldText(field, query.text(column++))), field.name);
  }
  document.closeSection();
}

namespace {

// The range of a whole-number kind; none for the other kinds.
std::optional<std::pair<double, double>> wholeRange(rt::FieldKind kind) {
  switch (kind) {
    case rt::FieldKind::Byte: return std::pair{0.0, 255.0};
    case rt::FieldKind::Short: return std::pair{-32768.0, 32767.0};
    case rt::FieldKind::UShort: return std::pair{0.0, 65535.0};
    case rt::FieldKind::Long:
    case rt::FieldKind::Date:
    case rt::FieldKind::Time: return std::pair{-2147483648.0, 2147483647.0};
    case rt::FieldKind::ULong: return std::pair{0.0, 4294967295.0};
    default: return std::nullopt;
  }
}

// Whether a request text is a number the numeric field holds as it is: a plain number
// (rt::readReal), an amount (rt::readAmount) for the REAL kinds, whole and within range for the
// whole-number kinds.
bool holdsNumber(const rt::FieldInfo& field, std::string_view text) {
  bool real = field.kind == rt::FieldKind::Real || field.kind == rt::FieldKind::SReal;
  std::optional<double> number = real ? rt::readAmount(text) : rt::readReal(text);
  if (!number) return false;
  std::optional<std::pair<double, double>> range = wholeRange(field.kind);
  return !range || (*number == std::trunc(*number) && *number >= range->first && *number <= range->second);
}

}  // namespace

std::string RecordToXMLClass::fromXml(pugi::xml_node element, rt::Table& table) {
  table.decl().layout->clear(table.record());
  for (pugi::xml_node child : element.children()) {
    const rt::FieldInfo* field = table.decl().layout->find(child.name());
    if (field == nullptr || field->isGroup()) continue;
    std::string_view text = child.text().get();
    if (!rt::isText(field->kind)) {
      text = rt::numberText(text);
      // An empty number element leaves its field at 0, as the cleared record holds it.
      if (text.empty()) continue;
      if (!holdsNumber(*field, text)) return std::string(field->name);
    }
    try {
      rt::FieldRef(*field, table.record()).set(rt::Value::text(text));
    } catch (const rt::DecimalError&) {
      return std::string(field->name);  // more digits than the DECIMAL holds
    }
  }
  return {};
}
