/*
 * Turns raw record bytes into JSON text by walking the layout's fields in order. The names and
 * formats set beforehand are looked up for each field, and group fields are skipped so that only
 * single values become members. The array form joins the objects of the one-record form, and no
 * records give `[]`.
 */
#include "suite/tenlor/json_data.h"

#include <cmath>
#include <cstdio>

#include "runtime/base/text.h"
#include "runtime/base/value.h"
#include "runtime/data/field_ref.h"

namespace {

std::string jsonString(std::string_view text) {
  std::string result = "\"";
  for (char c : text) {
    // Plain `char` may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative,
    // pass the test below 0x20 and be escaped wrongly.
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      result += '\\';
      result += c;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      result += escape;
    } else {
      result += c;
    }
  }
  return result + "\"";
}

}  // namespace

void JSONDataClass::SetExternalName(std::string_view field, std::string_view name) {
  names_[std::string(field)] = std::string(name);
}

void JSONDataClass::SetFormat(std::string_view field, std::string_view format) {
  if (format == "@STRING") texts_.insert(std::string(field));
}

std::string JSONDataClass::ToJson(const std::byte* record) const {
  std::string json = "{";
  for (const rt::FieldInfo& field : layout_.fields) {
    if (field.isGroup()) continue;
    auto named = names_.find(field.name);
    std::string name = named == names_.end() ? std::string(field.name) : named->second;
    rt::Value value = rt::FieldRef(field, const_cast<std::byte*>(record)).get();
    std::string member;
    if (value.isText() || texts_.count(field.name) != 0) {
      member = jsonString(rt::clip(value.asText()));
    } else {
      double number = value.asNumber().toReal();
      char text[40];
      // JSON has no notation for NaN or infinity, so these become 0. Fifteen digits hide binary
      // rounding: 0.1 + 0.2 is written as 0.3.
      std::snprintf(text, sizeof text, "%.15g", std::isfinite(number) ? number : 0.0);
      member = text;
    }
    if (json.size() > 1) json += ",";
    json += jsonString(name) + ":" + member;
  }
  return json + "}";
}

std::string JSONDataClass::ToJson(const std::vector<std::vector<std::byte>>& records) const {
  std::string json = "[";
  for (const std::vector<std::byte>& record : records) {
    if (json.size() > 1) json += ",";
    json += ToJson(record.data());
  }
  return json + "]";
}
