// The rules every writer and reader of the report format and control tables shares.
//
// - Numbering: a new KErdf or KErcf record takes the highest Sys ID of its table plus one
//   (shell/record_numbering.h); each writer decides for itself what it does when the add then
//   fails because another station took the number meanwhile.
// - A format's controls are read in the order of RCF:K_RDF_SysID: grouped by parent, by
//   RCF:Sequence within a parent, until a read fails or reaches another format.
#pragma once

#include <cstdint>
#include <functional>

namespace designer {

// Reads the controls of format `report` one by one into this thread's RCF buffer (KErcf open)
// and calls `each` for every one. Answers the error that ended the scan: 0 when it reached the
// end of the format or of the table, else the failed read's number.
int readFormatControls(std::int32_t report, const std::function<void()>& each);

}  // namespace designer
