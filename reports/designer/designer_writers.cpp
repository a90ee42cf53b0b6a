/*
 * Binds the shared shell::PutRecord and shell::DeleteRecord to the two tables, each with its key
 * and message name.
 */
#include "reports/designer/designer_writers.h"

#include "reports/tables/kercf_table.h"
#include "reports/tables/kerdf_table.h"
#include "shell/record_writer.h"

std::int32_t PutRecordRDF(std::uint8_t fromForm) { return shell::PutRecord(KErdf, RDF_K__, "KErdf", fromForm); }
std::int32_t DeleteRecordRDF() { return shell::DeleteRecord(KErdf, RDF_K__, "KErdf"); }
// Does nothing, but fills the third place of kRdfWriters.
void SnapRecordRDF() {}

std::int32_t PutRecordRCF(std::uint8_t fromForm) { return shell::PutRecord(KErcf, RCF_K__, "KErcf", fromForm); }
std::int32_t DeleteRecordRCF() { return shell::DeleteRecord(KErcf, RCF_K__, "KErcf"); }
void SnapRecordRCF() {}
