// `GLTScanByEGL`, the window "GLT Scan by EGL": the ledger transactions (GLtrn, by GLT:K_CODE) of
// the ledger code of one supplier or customer (`PBegl`), or of every name of that type, each row's
// batch, reference, record, sign, amount and running total (credits positive, debits negative) with
// "Log detail", and each code's total, into a scan log (scan_log.h) that then opens in the text
// viewer. It runs on its caller's thread and cannot be cancelled; its position is kept in
// "TarvinUtil.INI", section "GLTScanByEGL".
#pragma once

namespace ledger {

void GLTScanByEGL();

}  // namespace ledger
