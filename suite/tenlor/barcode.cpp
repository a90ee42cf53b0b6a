/*
 * Recognises a scanned text by its prefix or digits and splits it into parts. IsBarcode must run
 * first: it stores the clipped text and its kind, from which ProcessBarcode works.
 */
#include "suite/tenlor/barcode.h"

#include <algorithm>
#include <cctype>

#include "runtime/base/text.h"

namespace {

bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && rt::equalText(text.substr(0, prefix.size()), prefix);
}

}  // namespace

bool BarcodeClass::IsBarcode(std::string_view text) {
  scanned_ = std::string(rt::clip(text));
  kind_.clear();
  std::string_view code = scanned_;
  if (allDigits(code) && (code.size() == 12 || code.size() == 13)) {
    kind_ = "RBCUPC";
  } else if (startsWith(code, "PC:")) {
    kind_ = "PC";
  } else if (startsWith(code, "BF:")) {
    kind_ = "BarcodeFile";
  } else if (startsWith(code, "R") && allDigits(code.substr(1))) {
    // A lone "R" is refused, since allDigits is false for an empty text.
    kind_ = "R";
  } else if (startsWith(code, "I") && code.size() > 1) {
    kind_ = "I";
  }
  return !kind_.empty();
}

bool BarcodeClass::ProcessBarcode() {
  // Clears the parts of an earlier scan, so none of them survives into this one.
  number_.clear();
  text_.clear();
  productCode_.clear();
  rollNumber_.clear();
  std::string_view code = scanned_;
  if (kind_ == "RBCUPC") {
    number_ = code;
  } else if (kind_ == "R") {
    number_ = code.substr(1);
  } else if (kind_ == "I") {
    text_ = code.substr(1);
  } else if (kind_ == "PC" || kind_ == "BarcodeFile") {
    // Skips the three-character prefix and splits at the next colon: "PC:1001:55" gives product
    // code 1001 and roll number 55. Any further colon stays in the roll number.
    std::string_view parts = code.substr(3);
    std::size_t colon = parts.find(':');
    if (colon == std::string_view::npos) return false;
    productCode_ = parts.substr(0, colon);
    rollNumber_ = parts.substr(colon + 1);
    return !productCode_.empty() && !rollNumber_.empty();
  } else {
    return false;
  }
  return true;
}
