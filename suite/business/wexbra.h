// `WEXBRA`, the EDI library, as far as the order interface library calls it: three processing
// steps on the thread's company database. This system has no EDI exchange: each step records
// that it ran in the API log and does nothing else.
#pragma once

#include <cstdint>

#include "suite/business/library_managers.h"

namespace wexbra {

void INIT(ErrorClass* errors, INIClass* ini);
void KILL();

void DIS_TIMEEVENTCODE();
void PROCESSDOCS(std::int32_t kind);
void PROCESSINBOUND850();

}  // namespace wexbra
