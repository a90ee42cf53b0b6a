/*
 * Fills the program record's version fields and derives the release text from the build number.
 */
#include "shell/version_texts.h"

#include <algorithm>

#include "runtime/base/text.h"
#include "suite/varnix32/memory_table.h"

namespace shell {

std::string ReleaseText(std::string_view build) {
  std::string b(build);
  // Padding makes the character positions used below exist for a build shorter than four.
  b.resize(std::max<std::size_t>(b.size(), 4), ' ');
  if (b[0] != '0') return std::string(rt::clip(build));
  std::string b34 = b.substr(2, 2);
  if (b[1] == '0') return "a" + b34;
  if (b[1] == '1' || b[1] == '2') return "b" + b.substr(1, 3);
  if (b[1] < '3' || b[1] > '9') return std::string(rt::clip(build));
  std::string text = "CR" + std::to_string(b[1] - '0' - 2);
  if (b34 != "00") text += "." + b34;
  return text;
}

void SetVersionTexts() {
  MEM.DATAVERSION = 25;
  MEM.DATAVERDESC = "10.2.8915";
  MEM.KLPRODUCTNAME = "Tarvin v10.2";
  MEM.KLVERSION = "Professional";
  MEM.KLVERSIONNUM = "10.2";
  MEM.KLVERSIONSUB = "0";
  MEM.KLVERSIONEXT = "8964";
  // Reads the build stored just above; "8964" does not start with "0", so the text is the build
  // itself.
  MEM.KLVERSIONEXTTEXT = ReleaseText(MEM.KLVERSIONEXT.view());
}

}  // namespace shell
