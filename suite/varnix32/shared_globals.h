// The globals the suite's programs share: request codes between browses and forms, the name of the
// suite INI file in use and the file names the frame sets by database kind.
//
// GlobalRequest, GlobalResponse and VCRRequest have one instance per thread, so a browse and the
// forms it calls on its thread never see another thread's values. The others are one for the
// program; only the start-up and the frame's thread write them.
#pragma once

#include <cstdint>

#include "runtime/base/fixed_string.h"

// Request from a caller to a form or list: 1 insert, 2 change, 3 delete, 4 select, 6 view, 0 none.
inline thread_local std::int32_t GlobalRequest = 0;
// Answer of a form or window to its caller: 1 completed, 2 cancelled.
inline thread_local std::int32_t GlobalResponse = 0;
// Record navigation a form hands back to its browse: 0, or 2000 to 2009.
inline thread_local std::int32_t VCRRequest = 0;

namespace request {
inline constexpr std::int32_t InsertRecord = 1;
inline constexpr std::int32_t ChangeRecord = 2;
inline constexpr std::int32_t DeleteRecord = 3;
inline constexpr std::int32_t SelectRecord = 4;
inline constexpr std::int32_t ViewRecord = 6;
inline constexpr std::int32_t RequestCompleted = 1;
inline constexpr std::int32_t RequestCancelled = 2;
}  // namespace request

// What a form asks of the browse that called it through VCRRequest: go on with another insert or
// on another row without closing the browse; Stop ends.
namespace vcr {
inline constexpr std::int32_t Stop = 0;
inline constexpr std::int32_t Insert = 2000;
inline constexpr std::int32_t Last = 2004;
inline constexpr std::int32_t First = 2005;
inline constexpr std::int32_t PageDown = 2006;
inline constexpr std::int32_t PageUp = 2007;
inline constexpr std::int32_t Next = 2008;
inline constexpr std::int32_t Previous = 2009;
}  // namespace vcr

// The suite INI file in use: "TarvinUtil.INI" at start, "Tarvin.INI" once the start-up falls back
// to it; every later write-back of the settings goes to the file named here.
extern rt::String<260> KL_INIFileName;
// File names of the company list `Location`, the sign-on table `Login` and a table the frame clears
// when it holds "Master Login".
extern rt::String<128> KLGFN_LOC_FileName;
extern rt::String<128> KLGFN_LI_FileName;
extern rt::String<128> KLGFN_ATR_FileName;
