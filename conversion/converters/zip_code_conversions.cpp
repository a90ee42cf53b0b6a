#include "conversion/converters/zip_code_conversions.h"

#include <string>

#include "conversion/conversion_log.h"
#include "conversion/conversion_run.h"
#include "conversion/tables/pbzip_table.h"
#include "conversion/zip_codes_folder.h"
#include "runtime/data/errors.h"

namespace conv {
namespace {

std::string failureText(const ZipFolderRecord& central) {
  return std::to_string(central.failure.code) + " " + central.failure.driverCode + " " + central.failure.text + ".";
}

// Names the old file and the work file in the Zip Codes folder; skips the table when Central
// cannot be opened to find that folder. Central's record 2 missing means the folder of the data;
// a read that fails otherwise stops the run, as the folder it names is not known.
std::uint8_t inZipCodesFolder(ConversionContext& context) {
  ZipFolderRecord central = readZipFolderRecord();
  if (!central.opened) {
    logLine("Unable to open Central for PBzip file.  Error: " + failureText(central));
    ConversionStatus(PBzipDecl.label) = "";
    Run.missingFiles = 1;
    context.skip = true;
    return 0;
  }
  if (central.failure.code != 0 && central.failure.code != rt::errRecordNotFound) {
    logLine("Unable to read Central for PBzip file.  Error: " + failureText(central));
    return StopConversion();
  }
  context.oldFile = zipCodesFile(PBzipDecl.file);
  context.workFile = zipCodesFile(context.workFile);
  context.replacedFile = context.oldFile;
  return 0;
}

Conversion zipCodes(const rt::TableDecl& from, int set, std::vector<Rule> rules) {
  return {.from = &from,
          .to = &PBzipDecl,
          .set = set,
          .result = Result::AlwaysCount,
          .rules = std::move(rules),
          .before = inZipCodesFolder};
}

}  // namespace

const Conversion ConvertPBzipSet3 = zipCodes(PBzip_3Decl, 3, {number(&PBzipRecord::SYSID)});
const Conversion ConvertPBzipSet2 =
    zipCodes(PBzip_2Decl, 2, {number(&PBzipRecord::SYSID), set(&PBzipRecord::ACTIVE, 1)});
// The old area code is not carried over; the records stay inactive.
const Conversion ConvertPBzipSet1 = zipCodes(PBzip_1Decl, 1, {number(&PBzipRecord::SYSID), blank(&PBzipRecord::PH_A)});

}  // namespace conv
