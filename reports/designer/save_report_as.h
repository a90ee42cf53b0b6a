// `SaveReportAs`, the insert form "Save Report As": a new report format as a copy of the one in
// the thread's RDF buffer, under the next Sys ID and a name the user types, with the source type,
// page, font, type and orientation given. GlobalRequest must be 1. Answers the new Sys ID, which
// names a stored format only when GlobalResponse is 1; a cancelled form leaves no record.
#pragma once

#include <cstdint>
#include <string_view>

std::int32_t SaveReportAs(std::int32_t rftSysId, std::int32_t pageHeight, std::int32_t pageWidth, std::int32_t fontSize,
                          std::int32_t fontStyle, std::int32_t fontColour, std::string_view reportType,
                          std::string_view orientation, std::string_view fileKeyStructure, std::string_view typeface);
