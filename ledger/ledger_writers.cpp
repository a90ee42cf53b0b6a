/*
 * Binds the shared record writer to each of the four ledger tables, supplying the table, the key
 * that finds the record again and the name used in warnings. Each put or delete finishes the
 * shell's work first, then passes the result through `ending`, which runs the table's after-hook
 * and returns that result unchanged.
 */
#include "ledger/ledger_writers.h"

#include "ledger/tables/glacc_table.h"
#include "ledger/tables/glbal_table.h"
#include "ledger/tables/gltrn_table.h"
#include "ledger/tables/pblnk_table.h"
#include "shell/record_writer.h"

namespace ledger {
namespace {

// The after-hooks: extension points that do nothing and answer false.
bool afterPutRecordGLA() { return false; }
bool afterDeleteRecordGLA() { return false; }
bool afterPutRecordGLB() { return false; }
bool afterDeleteRecordGLB() { return false; }
bool afterPutRecordGLT() { return false; }
bool afterDeleteRecordGLT() { return false; }
bool afterPutRecordPBL() { return false; }
bool afterDeleteRecordPBL() { return false; }

// `result`, once `after` has run.
std::int32_t ending(std::int32_t result, bool (*after)()) {
  // The hook's answer is dropped, so a hook that returned true would still not alter what the
  // caller gets.
  after();
  return result;
}

}  // namespace

std::int32_t PutRecordGLA(std::uint8_t fromForm) {
  return ending(shell::PutRecord(GLacc, GLA_K__, "GLacc", fromForm), afterPutRecordGLA);
}
std::int32_t DeleteRecordGLA() { return ending(shell::DeleteRecord(GLacc, GLA_K__, "GLacc"), afterDeleteRecordGLA); }
// Empty, but it must exist: kGlaWriters in the header stores its address.
void SnapRecordGLA() {}

std::int32_t PutRecordGLB(std::uint8_t fromForm) {
  // The one put without a key argument; the delete below does pass GLB_K_GLA.
  return ending(shell::PutRecord(GLbal, "GLbal", fromForm), afterPutRecordGLB);
}
std::int32_t DeleteRecordGLB() { return ending(shell::DeleteRecord(GLbal, GLB_K_GLA, "GLbal"), afterDeleteRecordGLB); }
void SnapRecordGLB() {}

std::int32_t PutRecordGLT(std::uint8_t fromForm) {
  return ending(shell::PutRecord(GLtrn, GLT_K__, "GLtrn", fromForm), afterPutRecordGLT);
}
std::int32_t DeleteRecordGLT() { return ending(shell::DeleteRecord(GLtrn, GLT_K__, "GLtrn"), afterDeleteRecordGLT); }
void SnapRecordGLT() {}

std::int32_t PutRecordPBL(std::uint8_t fromForm) {
  return ending(shell::PutRecord(PBlnk, PBL_K__, "PBlnk", fromForm), afterPutRecordPBL);
}
std::int32_t DeleteRecordPBL() { return ending(shell::DeleteRecord(PBlnk, PBL_K__, "PBlnk"), afterDeleteRecordPBL); }
void SnapRecordPBL() {}

}  // namespace ledger
