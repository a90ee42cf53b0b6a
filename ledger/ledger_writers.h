// The update and delete functions of the ledger tables (shell/record_writer.h), the only way the
// ledger editor changes or deletes a ledger record; inserts are made by the forms themselves.
//
// Each runs one transaction over its own table alone with a 2-second wait and names the table
// ("GLacc", "GLbal", "GLtrn", "PBlnk") in its warnings. Delete finds the record again by GLA:K__,
// GLB:K_GLA, GLT:K__ or PBL:K__ and answers 0 deleted, 1 failed (warning 34 or 17). Put finds it
// again by the same primary keys, `GLbal` (which has none) by its record position, and answers 0
// written, 1 failed (warning 34, or 15 naming the table), 2 changed by another station: warning 38
// when `fromForm` is 1, else warning 15 "Record Changed by Another Station"; the buffer then holds
// that station's record, watched again. Each path ends in the function's after-hook, which answers
// false and changes nothing. The snapshot functions, which a form calls before it keeps its copy
// of the record, do nothing.
#pragma once

#include <cstdint>

#include "shell/record_writer.h"

namespace ledger {

std::int32_t PutRecordGLA(std::uint8_t fromForm);
std::int32_t DeleteRecordGLA();
void SnapRecordGLA();

std::int32_t PutRecordGLB(std::uint8_t fromForm);
std::int32_t DeleteRecordGLB();
void SnapRecordGLB();

std::int32_t PutRecordGLT(std::uint8_t fromForm);
std::int32_t DeleteRecordGLT();
void SnapRecordGLT();

std::int32_t PutRecordPBL(std::uint8_t fromForm);
std::int32_t DeleteRecordPBL();
void SnapRecordPBL();

inline constexpr shell::RecordWriters kGlaWriters{PutRecordGLA, DeleteRecordGLA, SnapRecordGLA, 1};
inline constexpr shell::RecordWriters kGlbWriters{PutRecordGLB, DeleteRecordGLB, SnapRecordGLB, 1};
inline constexpr shell::RecordWriters kGltWriters{PutRecordGLT, DeleteRecordGLT, SnapRecordGLT, 1};
inline constexpr shell::RecordWriters kPblWriters{PutRecordPBL, DeleteRecordPBL, SnapRecordPBL, 1};

}  // namespace ledger
