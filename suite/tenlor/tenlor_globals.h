// The class library's globals that the order interface library writes and its business
// libraries read.
//
// The connection, the data set and the caller are the thread's: each call of a host thread sets
// them in its set-up, and no other thread's call can change them half-way. `GLO:SERVER` and
// `GLO:DB` are the process's, set by SETSERVER_DB for the SQL login set-up.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "runtime/base/fixed_string.h"

// The data-set folder of the thread's call (UtilityClass.SetPLUVPath).
inline thread_local std::string PLUVPath;
// `$OWNERSTR`: the owner string of the SQL tables, "server,database,user,password".
inline thread_local rt::CString<301> OWNERSTR;
// `$ADOSTRING`: the ADO connection string.
inline thread_local rt::String<200> ADOSTRING;
// `GLO:NVESTA_USERNAME`: the caller's user name.
inline thread_local rt::CString<101> GLO_NVESTA_USERNAME;
// `GLO:RollUnit`: the unit rolls are sold in, from the data set's order-entry settings.
inline thread_local rt::String<2> GLO_RollUnit;
// The mode of the business libraries: `$DOINGESTIMATES` 1 while they work on quotes, and the
// header and line tables they work on (`$HEADERFILENAME`, `$LINEFILENAME`: "dbo.Header" and
// "dbo.CustLine", or the quote tables); `$TLINENAME`, the workstation's working-line table.
inline thread_local std::uint8_t DOINGESTIMATES = 0;
inline thread_local rt::CString<101> HEADERFILENAME;
inline thread_local rt::CString<101> LINEFILENAME;
inline thread_local rt::CString<101> TLINENAME;
// Order-entry switches of the data set, set by the configuration on every call: stock rows with
// nothing left are shown (`$GLO:ALLOWZEROINV`), stock on order is shown (`$GLO:DISPLAYONORDER`),
// roll amounts ordered are counted in square feet (`$GLO:SQFTCALC`), and the referral price
// rules that apply (`$GLO:USEPROSOURCE`, `$FLOORCO`, `$FLOORCLUB`, `$PLUVREFERRALGROUP`).
inline thread_local bool GLO_ALLOWZEROINV = false;
inline thread_local bool GLO_DISPLAYONORDER = true;
inline thread_local bool GLO_SQFTCALC = false;
inline thread_local bool GLO_USEPROSOURCE = false;
inline thread_local bool FLOORCO = false;
inline thread_local bool FLOORCLUB = false;
inline thread_local bool PLUVREFERRALGROUP = false;
// `GLO:IsVisual`: 0 in a library loaded by a host.
inline std::uint8_t GLO_IsVisual = 0;

// `GLO:SERVER` and `GLO:DB`, guarded by their lock.
struct ServerAndDatabase {
  rt::String<100> server;
  rt::String<50> database;
};
ServerAndDatabase serverAndDatabase();
void setServerAndDatabase(std::string_view server, std::string_view database);
