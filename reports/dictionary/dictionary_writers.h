// The record writers of the dictionary tables (shell/record_writer.h): the put and delete of each
// inside its own transaction, naming the table "KErft", "KErfs" or "KErfl" in their messages, and
// the snapshot step a form runs before a change, which has nothing to do.
#pragma once

#include <cstdint>

#include "shell/record_writer.h"

std::int32_t PutRecordRFT(std::uint8_t fromForm);
std::int32_t DeleteRecordRFT();
void SnapRecordRFT();

std::int32_t PutRecordRFS(std::uint8_t fromForm);
std::int32_t DeleteRecordRFS();
void SnapRecordRFS();

std::int32_t PutRecordRFL(std::uint8_t fromForm);
std::int32_t DeleteRecordRFL();
void SnapRecordRFL();

inline constexpr shell::RecordWriters kRftWriters{PutRecordRFT, DeleteRecordRFT, SnapRecordRFT};
inline constexpr shell::RecordWriters kRfsWriters{PutRecordRFS, DeleteRecordRFS, SnapRecordRFS};
inline constexpr shell::RecordWriters kRflWriters{PutRecordRFL, DeleteRecordRFL, SnapRecordRFL};
