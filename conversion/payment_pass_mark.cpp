#include "conversion/payment_pass_mark.h"

#include <string>

#include "runtime/base/text.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/ini_file.h"

namespace conv {
namespace {

// In the current directory, the company folder during a run (a bare name would name the
// installation folder's file).
constexpr std::string_view kMark = ".\\KEOOP.MRK";
constexpr std::string_view kSection = "Payments";
constexpr std::string_view kKey = "FirstLink";

}  // namespace

bool markPaymentPass(std::int32_t firstLink) { return rt::putIni(kSection, kKey, std::to_string(firstLink), kMark); }

std::optional<std::int32_t> paymentPassMark() {
  if (!rt::fileExists(kMark)) return std::nullopt;
  return rt::textToLong(rt::getIni(kSection, kKey, "0", kMark));
}

void removePaymentPassMark() { rt::removeFile(kMark); }

}  // namespace conv
