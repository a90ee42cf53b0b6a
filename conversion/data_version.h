// The data version check of a conversion run: which program version last wrote the company's data,
// from Central record 30 (`C30`), refusing data newer than this program.
//
// CheckDataVersion sets the run's program data version (25) and text ("10.2.8915"), its old data
// version (C30:DATAVERSION when the record is marked "DV", else 0) and old version text
// (DataVersionNames) and answers 0; or, on a refusal (a program record out of step with the
// converter, Central that cannot be opened, no record 30, newer data), writes the log, shows the
// message "... Conversion cancelled." (title "Conversion Cancelled") and answers StopConversion's
// flag.
#pragma once

#include <cstdint>
#include <string>

namespace conv {

inline constexpr std::int32_t ProgramDataVersion = 25;
inline constexpr std::string_view ProgramVersionText = "10.2.8915";

std::uint8_t CheckDataVersion();

// The old version text of data version `version` marked "DV": the table of known versions, else
// `description` (C30:DATAVERDESC).
std::string DataVersionNames(std::int32_t version, std::string_view description);

}  // namespace conv
