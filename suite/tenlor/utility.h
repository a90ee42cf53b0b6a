// `UtilityClass`: the data-set folder of the thread's call, the connection strings made from it,
// the suite's SQL login and the quadratic solver.
#pragma once

#include <string>
#include <string_view>

class UtilityClass {
 public:
  // The thread's data-set folder (a Windows path; empty for the current directory).
  void SetPLUVPath(std::string_view path);
  // "server,database,user,password" from the data set's "PLUV.INI" [Database].
  std::string GetOwnerStr(std::string_view user, std::string_view key) const;
  // The same database as an ADO connection string.
  std::string GetADOStr(std::string_view user, std::string_view key) const;
  // A connection string for the host's own programs: the data set's database and login, the
  // application name `application`, pooling when `pooling` is not 0.
  std::string GetCSharpOwnerStr(std::string_view key, std::string_view application, int pooling,
                                std::string_view user) const;
  // Creates the login "KELVOLOGON" (when missing) and lets it read the tables of schema dbo of
  // the thread's database and connect to `database`. The statement that creates it carries the
  // password's verifier, computed here, not the password. False when a statement fails.
  bool CreateKelvoLogon(std::string_view database) const;
  // The root of a·x²+b·x+c that `root` picks: "-" the one with the minus sign before the square
  // root, anything else the one with the plus sign. NaN without real root, ±infinity when a is 0.
  double SolveQuadratic_PLUV(std::string_view root, int a, int b, int c) const;
};

// `$Util`: the utility object of the thread's calls.
inline thread_local UtilityClass Util;

// The login's name and its password. The password is assembled character by character when asked
// for; the library never holds it whole.
inline constexpr std::string_view kelvoLogonName = "KELVOLOGON";
std::string kelvoLogonPassword();
