// `XXAR` (prefix XAR): a table the report designer's launcher opens and binds without reading
// from it. Nothing in the tool set gives it a layout or a use, so it is a memory table of one
// LONG: no file of a guessed layout lands in the company folder. Each thread has its own
// instance, record buffer and use counter.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"

#define XXAR_FIELDS(F, G, X) F(Value, rt::Long)
RT_RECORD(XxarRecord, XXAR_FIELDS)
static_assert(sizeof(XxarRecord) == 4);

inline constexpr rt::TableDecl XxarDecl{.label = "XXAR",
                                        .prefix = "XAR",
                                        .driver = rt::Driver::Memory,
                                        .file = "XXAR",
                                        .layout = &XxarRecordLayout,
                                        .keys = {}};
static_assert(rt::valid(XxarDecl));

RT_THREAD_TABLE(XXAR, XAR, XxarRecord, XxarDecl)
