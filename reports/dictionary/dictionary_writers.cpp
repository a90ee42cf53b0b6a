/*
 * Ties the general put and delete of shell/record_writer.h to the three dictionary tables. In each
 * call the table, its key and the name for messages must belong together, since nothing checks
 * that they match.
 */
#include "reports/dictionary/dictionary_writers.h"

#include "reports/tables/kerfl_table.h"
#include "reports/tables/kerfs_table.h"
#include "reports/tables/kerft_table.h"
#include "shell/record_writer.h"

std::int32_t PutRecordRFT(std::uint8_t fromForm) { return shell::PutRecord(KErft, RFT_K__, "KErft", fromForm); }
std::int32_t DeleteRecordRFT() { return shell::DeleteRecord(KErft, RFT_K__, "KErft"); }
// Empty but needed, because kRftWriters takes its address.
void SnapRecordRFT() {}

std::int32_t PutRecordRFS(std::uint8_t fromForm) { return shell::PutRecord(KErfs, RFS_K__, "KErfs", fromForm); }
std::int32_t DeleteRecordRFS() { return shell::DeleteRecord(KErfs, RFS_K__, "KErfs"); }
void SnapRecordRFS() {}

std::int32_t PutRecordRFL(std::uint8_t fromForm) { return shell::PutRecord(KErfl, RFL_K__, "KErfl", fromForm); }
std::int32_t DeleteRecordRFL() { return shell::DeleteRecord(KErfl, RFL_K__, "KErfl"); }
void SnapRecordRFL() {}
