// The record writers of the dictionary tables (shell/record_writer.h): the put and delete of each
// inside its own transaction, naming the table "KErft", "KErfs" or "KErfl" in their messages, and
// the snapshot step a form runs before a change, which has nothing to do.
#pragma once

#include <cstdint>

std::int32_t PutRecordRFT(std::uint8_t fromForm);
std::int32_t DeleteRecordRFT();
void SnapRecordRFT();

std::int32_t PutRecordRFS(std::uint8_t fromForm);
std::int32_t DeleteRecordRFS();
void SnapRecordRFS();

std::int32_t PutRecordRFL(std::uint8_t fromForm);
std::int32_t DeleteRecordRFL();
void SnapRecordRFL();
