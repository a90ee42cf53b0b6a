// `Login` (prefix LI): the sign-on library's table of signed-on users, one record per sign-on.
// Its file is named by KLGFN:LI:FileName, which the frame sets before it opens the table.
#pragma once

#include "runtime/data/declaration.h"
#include "runtime/data/table_instance.h"
#include "suite/varnix32/shared_globals.h"

#define LOGIN_FIELDS(F, G, X) \
  F(User, rt::String<15>)     \
  F(Module, rt::String<10>)   \
  F(Date, rt::Long)           \
  F(Time, rt::Long)
RT_RECORD(LoginRecord, LOGIN_FIELDS)

inline std::string loginFileName() { return KLGFN_LI_FileName.str(); }

inline constexpr rt::KeyDecl LI_K_User{"LI:K_User", "User Module", rt::keyOptional};
inline constexpr rt::TableDecl LoginDecl{.label = "Login",
                                         .prefix = "LI",
                                         .driver = rt::Driver::Btrieve,
                                         .nameVariable = loginFileName,
                                         .layout = &LoginRecordLayout,
                                         .keys = {&LI_K_User}};
static_assert(rt::valid(LoginDecl));

RT_THREAD_TABLE(Login, LI, LoginRecord, LoginDecl)
