// The record writers of the staff tables (shell/record_writer.h): the put and delete of `KEstt`
// and `KEsts`, each inside its own transaction of 2 seconds, naming the table "KEstt" or "KEsts"
// in their messages, and the snapshot step a form runs before it writes, which has nothing to do.
// Put answers 0 written, 1 failed, 2 changed by another station (warning 38, whoever calls: only
// the forms write these tables; the buffer then holds that station's record); delete answers 0
// deleted, 1 failed.
#pragma once

#include <cstdint>

#include "shell/record_writer.h"

std::int32_t PutRecordSTT(std::uint8_t fromForm);
std::int32_t DeleteRecordSTT();
void SnapRecordSTT();

std::int32_t PutRecordSTS(std::uint8_t fromForm);
std::int32_t DeleteRecordSTS();
void SnapRecordSTS();

inline constexpr shell::RecordWriters kSttWriters{PutRecordSTT, DeleteRecordSTT, SnapRecordSTT};
inline constexpr shell::RecordWriters kStsWriters{PutRecordSTS, DeleteRecordSTS, SnapRecordSTS};
