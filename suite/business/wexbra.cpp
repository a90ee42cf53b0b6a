/*
 * Writes one API log entry for each processing step; `kind` only appears in the text, and the
 * initialisers keep no state.
 */
#include "suite/business/wexbra.h"

#include <string>

#include "suite/tenlor/api_log.h"

namespace wexbra {

void INIT(ErrorClass*, INIClass*) {}
void KILL() {}

void DIS_TIMEEVENTCODE() { APILogClass().addLogEntry("EDI time event codes processed"); }
void PROCESSDOCS(std::int32_t kind) { APILogClass().addLogEntry("EDI documents processed: " + std::to_string(kind)); }
void PROCESSINBOUND850() { APILogClass().addLogEntry("EDI inbound purchase orders processed"); }

}  // namespace wexbra
