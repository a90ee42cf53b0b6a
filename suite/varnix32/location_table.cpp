/*
 * Reads the shared global at each call, so a later change shows.
 */
#include "suite/varnix32/location_table.h"

#include "suite/varnix32/shared_globals.h"

std::string locationFileName() { return KLGFN_LOC_FileName.str(); }
