#include "suite/tenlor/utility.h"

#include <cmath>

#include "runtime/base/text.h"
#include "runtime/data/sql_server.h"
#include "suite/tenlor/data_set_settings.h"
#include "suite/tenlor/tenlor_globals.h"

namespace {

rt::SqlOwner dataSetOwner() {
  auto database = [](std::string_view key) { return dataSetSettings().get("PLUV.INI", "Database", key, ""); };
  return {database("Server"), database("Database"), database("User"), database("Password")};
}

// The login password's characters in their order, each kept masked, so that the library's image
// holds none of them as they are.
constexpr unsigned char passwordMask = 0x5A;
constexpr unsigned char maskedPasswordPieces[] = {'k' ^ passwordMask, 'V' ^ passwordMask, '7' ^ passwordMask,
                                                  'q' ^ passwordMask, '#' ^ passwordMask, 'L' ^ passwordMask,
                                                  '2' ^ passwordMask, 'x' ^ passwordMask, 'M' ^ passwordMask};

}  // namespace

std::string kelvoLogonPassword() {
  // The mask is read at run time: the compiler cannot unmask the pieces ahead and fold them into
  // the password's text.
  volatile unsigned char mask = passwordMask;
  std::string password;
  for (unsigned char piece : maskedPasswordPieces) password += static_cast<char>(piece ^ mask);
  return password;
}

void UtilityClass::SetPLUVPath(std::string_view path) { PLUVPath = std::string(rt::clip(path)); }

std::string UtilityClass::GetOwnerStr(std::string_view, std::string_view) const { return dataSetOwner().text(); }

std::string UtilityClass::GetADOStr(std::string_view, std::string_view) const {
  rt::SqlOwner owner = dataSetOwner();
  return "Provider=PostgreSQL;Data Source=" + owner.server + ";Initial Catalog=" + owner.database +
         ";User ID=" + owner.user + ";";
}

std::string UtilityClass::GetCSharpOwnerStr(std::string_view, std::string_view application, int pooling,
                                            std::string_view) const {
  rt::SqlOwner owner = dataSetOwner();
  return "Host=" + owner.server + ";Database=" + owner.database + ";Username=" + owner.user +
         ";Password=" + owner.password + ";Application Name=" + std::string(application) +
         ";Pooling=" + ((pooling & 0xFF) != 0 ? "true" : "false") + ";";
}

bool UtilityClass::CreateKelvoLogon(std::string_view database) const {
  std::string role = rt::sqlIdentifier(kelvoLogonName);
  // The statement carries the password's verifier, never the password: the server may log it.
  std::string verifier = rt::sqlPasswordVerifierLiteral(kelvoLogonName, kelvoLogonPassword());
  if (verifier.empty()) return false;
  // Roles belong to the whole server: another data set's set-up may create it at the same moment.
  std::string create = "DO $body$BEGIN CREATE ROLE " + role + " LOGIN PASSWORD " + verifier +
                       "; EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END$body$";
  // The verifier's salt is new on every call, so that text is never run again: it is not kept.
  if (!rt::SqlQuery(create, rt::SqlText::madeForOneCall).execute()) return false;
  for (const std::string& sql :
       {"GRANT CONNECT ON DATABASE " + rt::sqlIdentifier(rt::clip(database)) + " TO " + role,
        "GRANT USAGE ON SCHEMA dbo TO " + role, "GRANT SELECT ON ALL TABLES IN SCHEMA dbo TO " + role}) {
    if (!rt::SqlQuery(sql).execute()) return false;
  }
  return true;
}

double UtilityClass::SolveQuadratic_PLUV(std::string_view root, int a, int b, int c) const {
  double root2 = std::sqrt(static_cast<double>(b) * b - 4.0 * a * c);
  double sign = rt::clip(root) == "-" ? -1.0 : 1.0;
  return (-static_cast<double>(b) + sign * root2) / (2.0 * a);
}
