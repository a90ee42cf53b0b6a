// The record writers of the report format and control tables (shell/record_writer.h), naming the
// tables "KErdf" and "KErcf" in their messages, and their empty snapshot steps.
#pragma once

#include <cstdint>

#include "shell/record_writer.h"

std::int32_t PutRecordRDF(std::uint8_t fromForm);
std::int32_t DeleteRecordRDF();
void SnapRecordRDF();

std::int32_t PutRecordRCF(std::uint8_t fromForm);
std::int32_t DeleteRecordRCF();
void SnapRecordRCF();

inline constexpr shell::RecordWriters kRdfWriters{PutRecordRDF, DeleteRecordRDF, SnapRecordRDF};
inline constexpr shell::RecordWriters kRcfWriters{PutRecordRCF, DeleteRecordRCF, SnapRecordRCF};
