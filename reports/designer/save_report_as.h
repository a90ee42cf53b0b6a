// `SaveReportAs`, the insert form "Save Report As": a new report format as a copy of the one in
// the thread's RDF buffer, under a name the user types, with the source type, page, font, type
// and orientation given. GlobalRequest must be 1. Nothing is stored while the form is open: OK
// runs `addReport`, which numbers and adds the format in the RDF buffer together with its
// controls in one commit (false, its error left, when nothing was added: the form then says so
// and stays open). Answers the new Sys ID, which names a stored format only when GlobalResponse
// is 1; a cancelled form leaves no record.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

std::int32_t SaveReportAs(std::int32_t rftSysId, std::int32_t pageHeight, std::int32_t pageWidth, std::int32_t fontSize,
                          std::int32_t fontStyle, std::int32_t fontColour, std::string_view reportType,
                          std::string_view orientation, std::string_view fileKeyStructure, std::string_view typeface,
                          const std::function<bool()>& addReport);
