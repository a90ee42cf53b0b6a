// The scan by code of the ledger checker: for one ledger account, the transaction codes
// (GLT:CODE) whose posted debits and credits do not balance, optionally with each of their
// transactions, written to a scan log (scan_log.h) that then opens in the text viewer. It changes
// no ledger data.
#pragma once

#include <cstdint>
#include <string_view>

namespace ledger {

// The window "Scan GLT by GLT:code": the account, whether to log detail, and one code to scan
// for; "Scan" runs the scan on this thread and the window stays open for the next. Its position is
// kept in "TarvinUtil.INI", section "GLTfpScanByCode".
void GLTfpScanByCode();

// The scan itself in the "Progress..." window "Processing Records": the posted transactions of
// `account` (a GLacc code of up to 15 characters), then the unposted ones, then the report. With
// `oneCode` non-zero only the transactions of `code` are taken (the posted ones in any case, the
// unposted ones exactly). GlobalResponse is 1 when the posted transactions were all read, else 2.
void GLTprScanByCode(std::string_view account, std::string_view code, std::uint8_t showDetail, std::uint8_t oneCode);

}  // namespace ledger
