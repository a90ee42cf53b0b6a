/*
 * Holds the one definition of each global that the header declares extern.
 */
#include "suite/varnix32/shared_globals.h"

rt::String<260> KL_INIFileName;
rt::String<128> KLGFN_LOC_FileName;
rt::String<128> KLGFN_LI_FileName;
rt::String<128> KLGFN_ATR_FileName;
