// `BarcodeClass`: what a scanned text stands for. The kinds and their parts:
//   "RBCUPC"       twelve or thirteen digits (a maker's product code): number = the digits
//   "R"            "R" and digits (a roll tag): number = the digits
//   "I"            "I" and a text (an item's system reference): text = the text after "I"
//   "PC"           "PC:" product code ":" roll number
//   "BarcodeFile"  "BF:" product code ":" roll number
// Anything else is no barcode.
#pragma once

#include <string>
#include <string_view>

class BarcodeClass {
 public:
  bool IsBarcode(std::string_view text);
  // Splits the text of the last IsBarcode into its parts; false when a part is missing.
  bool ProcessBarcode();

  const std::string& kind() const { return kind_; }
  const std::string& number() const { return number_; }
  const std::string& text() const { return text_; }
  const std::string& productCode() const { return productCode_; }
  const std::string& rollNumber() const { return rollNumber_; }

 private:
  std::string scanned_;
  std::string kind_;
  std::string number_;
  std::string text_;
  std::string productCode_;
  std::string rollNumber_;
};
