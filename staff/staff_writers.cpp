#include "staff/staff_writers.h"

#include "shell/record_writer.h"
#include "staff/tables/kests_table.h"
#include "staff/tables/kestt_table.h"

// Only the forms write the staff tables: a change made by another station always shows warning 38.
std::int32_t PutRecordSTT(std::uint8_t /*fromForm*/) { return shell::PutRecord(KEstt, STT_BySysID, "KEstt", 1); }
std::int32_t DeleteRecordSTT() { return shell::DeleteRecord(KEstt, STT_BySysID, "KEstt"); }
void SnapRecordSTT() {}

std::int32_t PutRecordSTS(std::uint8_t /*fromForm*/) { return shell::PutRecord(KEsts, STS_BySysID, "KEsts", 1); }
std::int32_t DeleteRecordSTS() { return shell::DeleteRecord(KEsts, STS_BySysID, "KEsts"); }
void SnapRecordSTS() {}
