/*
 * Decides whether a conversion run may go on, by comparing three version numbers: the converter's
 * own constant, the program record MEM and record 30 of Central. The first two must be equal
 * before Central is opened at all; then the stored version may be equal or lower, but not higher.
 * What is found goes into the shared Run, and a refusal goes through one helper that shows the
 * message and stops the run. MEM must therefore be filled before the check is called.
 */
#include "conversion/data_version.h"

#include <array>
#include <string_view>

#include "conversion/central_table.h"
#include "conversion/conversion_log.h"
#include "conversion/conversion_run.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/ui/dialogs.h"
#include "suite/varnix32/memory_table.h"

namespace conv {
namespace {

// The old version texts of data versions 0 to 24; 12 has none of its own.
constexpr std::array<std::string_view, 25> kVersionNames{"8.0.3120 or earlier",
                                                         "8.0.3121",
                                                         "8.0.3123",
                                                         "8.0.3126",
                                                         "8.0.3201",
                                                         "8.0.3206",
                                                         "8.0.3407",
                                                         "8.0.3505",
                                                         "8.0.3805",
                                                         "9.0.CR-3",
                                                         "9.0.CR3.26",
                                                         "9.0.CR3.31",
                                                         "",
                                                         "9.0.CR4.11",
                                                         "9.0.CR5.01",
                                                         "9.0.CR7.01",
                                                         "9.0.1001",
                                                         "9.0.1101",
                                                         "9.0.1201",
                                                         "9.1.0101",
                                                         "9.1.0201",
                                                         "9.2.1501",
                                                         "9.2.1504",
                                                         "10.1.7901",
                                                         "10.1.8811"};

constexpr std::string_view kCancelled = "Conversion cancelled.";

// Used by every refusal below, so that message and stop flag go together; the caller writes its
// own log lines first, and its return value must be handed on for the run to stop.
std::uint8_t cancel(std::string_view text) {
  tell(std::string(text) + "||" + std::string(kCancelled), "Conversion Cancelled");
  return StopConversion();
}

// Pads with zeros on the left to four characters and never cuts: 25 gives "0025", 12345 stays as
// it is.
std::string number4(std::int32_t n) {
  std::string digits = std::to_string(n);
  return digits.size() < 4 ? std::string(4 - digits.size(), '0') + digits : digits;
}

}  // namespace

std::string DataVersionNames(std::int32_t version, std::string_view description) {
  // The range is tested before the cast to an index, since a negative version would turn into a
  // huge one. Version 3 gives "8.0.3126"; 12, whose entry is empty, and 25, which lies past the
  // table, both fall through to the description.
  if (version >= 0 && version < static_cast<std::int32_t>(kVersionNames.size()) &&
      !kVersionNames[static_cast<std::size_t>(version)].empty()) {
    return std::string(kVersionNames[static_cast<std::size_t>(version)]);
  }
  return std::string(description);
}

std::uint8_t CheckDataVersion() {
  // The program's version is stored before any test, so it is set after a refusal too; the old
  // version is stored only at the end, when the data has been accepted.
  Run.programDataVersion = ProgramDataVersion;
  Run.programVersionText = ProgramVersionText;
  std::string programText(Run.programVersionText.clipped());
  std::string memText(MEM.DATAVERDESC.clipped());
  std::string memVersion = std::to_string(MEM.DATAVERSION);
  // A program record behind the converter, say 24 against 25, is refused with the number it has to
  // be raised to, built as KLVERSIONNUM, a dot and "0025".
  if (MEM.DATAVERSION < ProgramDataVersion) {
    std::string text = "Please update KLVersionInfo.inc DataVersion to " + MEM.KLVERSIONNUM.str() + "." +
                       number4(ProgramDataVersion) + ".";
    logLine(text);
    return cancel(text);
  }
  // Past this test MEM.DATAVERSION equals ProgramDataVersion, so the comparisons with MEM further
  // down are comparisons with 25 as well.
  if (MEM.DATAVERSION > ProgramDataVersion) {
    std::string program = programText + " " + std::to_string(ProgramDataVersion) + ").";
    logLine("Tarvin DataVersion (v" + memText + " " + memVersion + ") is newer than conversion (v" + program);
    return cancel("KLVersionInfo.inc (v" + memText + " " + memVersion + ") doesn't match conversion (v" + program);
  }
  Central.open(rt::accessReadWriteDenyNone);
  if (rt::errorCode() != 0) {
    // The error is put into text first, because the calls that follow may work on files and change
    // what rt::errorCode() reports.
    std::string error = std::to_string(rt::errorCode()) + " " + rt::error();
    FormatFileError("Unable to open Central file.");
    logLine(kCancelled);
    return cancel("Unable to open Administration settings.||Central Error: " + error);
  }
  // The key field is filled before the get, which looks the record up by it. From here on Central
  // is open, and each way out has to close it.
  CEN.NUM = 30;
  Central.get(CEN_K__);
  if (rt::errorCode() != 0) {
    // A record that is not there is told apart from a failed read: the first gets the plain
    // message, the second also the error code and text.
    bool missing = rt::errorCode() == rt::errRecordNotFound;
    std::string error = "||Error: " + std::to_string(rt::errorCode()) + " " + rt::error();
    if (missing) {
      logLine("Unable to find Central 30.");
    } else {
      FormatFileError("Unable to find Central 30.");
    }
    logLine(kCancelled);
    Central.close();
    return cancel("Unable to find Central 30." + (missing ? std::string() : error));
  }
  centralToOverlay(CEN, C30);
  // Without the "DV" mark the record's version number is not used at all: the old version counts
  // as 0 and its text is fixed.
  bool numbered = C30.DATAVERSIONID.view() == "DV";
  std::string oldText = numbered ? DataVersionNames(C30.DATAVERSION, C30.DATAVERDESC.view()) : "8.0.2120 or earlier";
  std::string oldClipped(rt::clip(oldText));
  // Only a higher number is refused: data marked 26 stops a converter at 25, while 25 passes and
  // is logged as already converted, and the run still goes on with answer 0.
  if (numbered && C30.DATAVERSION > MEM.DATAVERSION) {
    std::string data = oldClipped + " (" + std::to_string(C30.DATAVERSION) + ")";
    std::string program = memText + " (" + memVersion + ")";
    logLine("Data is v" + data + ", but conversion is only v" + program + ".");
    logLine(kCancelled);
    Central.close();
    return cancel("Data is newer than coversion program.||Data: v" + data + " Program: v" + program);
  }
  if (!numbered) {
    logLine("Central will be converted from set 0.");
  } else if (C30.DATAVERSION == MEM.DATAVERSION) {
    logLine("Central was already converted.");
  } else {
    logLine("Central will be converted from data version " + oldClipped + " (" + std::to_string(C30.DATAVERSION) +
            ").");
  }
  Run.oldDataVersion = numbered ? static_cast<std::int32_t>(C30.DATAVERSION) : 0;
  Run.oldVersionText = oldText;
  Central.close();
  return 0;
}

}  // namespace conv
