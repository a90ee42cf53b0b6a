/*
 * Every choice compares the driver name, which the constructor trims and turns to upper case once,
 * so a padded or mixed-case name selects the same files and suffixes.
 */
#include "shell/database_kind.h"

#include "runtime/base/text.h"
#include "suite/varnix32/central_table.h"

namespace shell {

std::string CentralDriverName{rt::driverName(CentralDecl.driver)};

DatabaseKind::DatabaseKind(std::string_view driverName) : driver_(rt::upper(rt::clip(driverName))) {}

std::string_view DatabaseKind::readSuffix() const { return sql() ? "SQL" : topSpeed() ? "TPS" : "BTV"; }

// Unlike readSuffix, which answers "BTV" for an unknown driver, this gives no value, so a caller
// must test the result before building a key from it.
std::optional<std::string_view> DatabaseKind::writeSuffix() const {
  if (driver_ == "BTRIEVE") return "BTV";
  if (sql() || topSpeed()) return readSuffix();
  return std::nullopt;
}

std::string_view DatabaseKind::companyListFile() const {
  return sql() ? "LocationSQL.TPS" : topSpeed() ? "LOCATION.TPS" : "LOCATION.BTV";
}

std::string_view DatabaseKind::programMarkerFile() const { return sql() || topSpeed() ? "PBzip.TPS" : "PBzip.BTV"; }

std::string_view DatabaseKind::defaultDrive() const { return sql() || topSpeed() ? "R:\\" : "O:\\"; }

// The fallback differs from the file choices: only "BTRIEVE" gives "Pervasive.SQL", and an unknown
// driver is titled "TopSpeed".
std::string_view DatabaseKind::titleWord() const {
  return sql() ? "MSSQL" : driver_ == "BTRIEVE" ? "Pervasive.SQL" : "TopSpeed";
}

DatabaseKind databaseKind() { return DatabaseKind(CentralDriverName); }

std::string_view signOnFile(std::string_view loginDriver) {
  DatabaseKind login(loginDriver);
  return login.driver() == "MSSQL" || login.driver() == "TOPSPEED" ? "Login.TPS" : "Login.BTV";
}

}  // namespace shell
