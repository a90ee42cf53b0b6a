// The suite's database kind: the upper-case driver name of the `Central` table ("MSSQL",
// "TOPSPEED", "BTRIEVE" or any other, which counts as Btrieve), and what it selects: the INI key
// suffixes of the directory settings, the company list file, the program marker file, the default
// drive and the word in the frame's title.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

class DatabaseKind {
 public:
  explicit DatabaseKind(std::string_view driverName);

  const std::string& driver() const { return driver_; }
  std::string_view readSuffix() const;                  // "SQL", "TPS", "BTV"
  std::optional<std::string_view> writeSuffix() const;  // none for a driver the suite does not know
  std::string_view companyListFile() const;             // "LocationSQL.TPS", "LOCATION.TPS", "LOCATION.BTV"
  std::string_view programMarkerFile() const;           // "PBzip.TPS", "PBzip.BTV"
  std::string_view defaultDrive() const;                // "R:\", "O:\"
  std::string_view titleWord() const;                   // "MSSQL", "Pervasive.SQL", "TopSpeed"

 private:
  bool sql() const { return driver_ == "MSSQL"; }
  bool topSpeed() const { return driver_ == "TOPSPEED"; }
  std::string driver_;
};

// The declared driver name of this program's `Central` table; a program built for another database
// kind declares it otherwise (tests set it).
extern std::string CentralDriverName;

// The kind of this program, taken afresh from CentralDriverName.
DatabaseKind databaseKind();

// The sign-on table's file name by the `Login` table's own driver.
std::string_view signOnFile(std::string_view loginDriver);

}  // namespace shell
