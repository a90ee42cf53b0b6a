// `KEdpf` (prefix DPF): checked by the conversion, never converted: the current layout or old set 1
// tells only whether the file is new or old. Declared with a SYSID and a code of 10 characters
// (14 bytes); old set 1 (DPF_1, same file) held a code of 8 (12 bytes). The current file is
// guarded by its owner password and encrypted with it; the old set has no password. The key is
// unique and leaves out a zero SYSID.
#pragma once

#include "conversion/tables/conversion_names.h"
#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define KEDPF_LIST(F, G, X, CODE_SIZE) \
  F(SYSID, rt::Long)                   \
  F(CODE, rt::String<CODE_SIZE>)
#define KEDPF_FIELDS(F, G, X) KEDPF_LIST(F, G, X, 10)
#define KEDPF_1_FIELDS(F, G, X) KEDPF_LIST(F, G, X, 8)
RT_RECORD(KEdpfRecord, KEDPF_FIELDS)
RT_RECORD(KEdpf_1Record, KEDPF_1_FIELDS)
static_assert(sizeof(KEdpfRecord) == 14 && sizeof(KEdpf_1Record) == 12);

inline constexpr rt::KeyDecl DPF_K__{"DPF:K__", "SYSID", rt::keyPrimary | rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl KEdpfDecl{.label = "KEdpf",
                                         .prefix = "DPF",
                                         .driver = rt::Driver::Btrieve,
                                         .file = "KEDPF.BTV",
                                         .nameVariable = conv::targetName,
                                         .options = "/PAGESIZE=4096",
                                         .owner = "#%!)+^47&=k",
                                         .encrypted = true,
                                         .layout = &KEdpfRecordLayout,
                                         .keys = {&DPF_K__}};
inline constexpr rt::TableDecl KEdpf_1Decl =
    conv::oldSet(KEdpfDecl, "KEdpf_1", "DPF_1", KEdpf_1RecordLayout, "/PAGESIZE=4096", KEdpfDecl.keys);
static_assert(rt::valid(KEdpfDecl) && rt::valid(KEdpf_1Decl));

RT_THREAD_TABLE(KEdpf, DPF, KEdpfRecord, KEdpfDecl)
