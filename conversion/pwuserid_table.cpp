// The declaration lives in its header; this unit keeps the table's library a library.
#include "conversion/pwuserid_table.h"
