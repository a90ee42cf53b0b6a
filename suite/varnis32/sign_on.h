// The suite's sign-on: VALIDATION signs the operating-system user on for a program, LOGOFF signs
// the user off again.
//
// VALIDATION shows the window "Sign On" with the companies of the company list (the last opened
// company, KEL:LastOpenedCompanyCode, preselected). When the user picks one with OK it sets
// MEM:CO_CODE and KEL:LastOpenedCompanyCode to its code and MEM:PATH to its data folder, records the sign-on in `Login`
// (user, application code, date and time) and answers 1. It answers 0, and changes nothing, when the user cancels, when
// the company list is empty, when the sign-on cannot be recorded, or when the installation refuses sign-ons: key
// "Refuse" = 1 in section "SignOn" of the installation's "TarvinSystem.INI". A second VALIDATION of the same program,
// for another company, renews the program's one sign-on record.
//
// LOGOFF removes the program's sign-on record and answers 1; it answers 1 too when the program is
// not signed on, and 0 when the record cannot be removed.
//
// Both run on a program thread. `companies` is the caller's open company list (fields CODE, NAME
// and PATH); `Login` is opened for the call when the caller has not opened it.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/data/table.h"

std::int32_t VALIDATION(std::string_view applicationCode, rt::Table& companies);
std::int32_t LOGOFF(std::string_view applicationCode);
