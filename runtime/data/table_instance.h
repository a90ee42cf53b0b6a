// Declaring a table's instances and its record buffer, named as the system names them.
//
//   RT_THREAD_TABLE(KErft, RFT, KErftRecord, KErftDecl)
//
// gives `KErft`, the table, and `RFT`, its record buffer, one of each per thread, so that system
// code writes `RFT.SysID = 5; KErft.get(RFT_K__);`. RT_PROGRAM_TABLE gives one of each for the
// whole program (`Memory`, `KELVO`). A thread's instance exists from its first use on that
// thread and closes its file when the thread ends.
#pragma once

#include "runtime/data/table.h"

#define RT_THREAD_TABLE(Label, Prefix, Record, Decl) \
  inline thread_local Record Prefix;                 \
  inline thread_local ::rt::Table Label{Decl, Prefix};

#define RT_PROGRAM_TABLE(Label, Prefix, Record, Decl) \
  inline Record Prefix;                               \
  inline ::rt::Table Label{Decl, Prefix};
