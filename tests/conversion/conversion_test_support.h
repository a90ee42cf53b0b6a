// The converter as a user starts it on a scratch installation: "Tarvin.INI" naming the company
// list in KELVO\_System, companies in folders of their own on drive O, each with its Central
// records, and `merlu`'s command line.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "conversion/conversion_plan.h"
#include "conversion/conversion_run.h"
#include "conversion/select_company.h"
#include "runtime/sys/command_line.h"
#include "runtime/sys/debug_output.h"
#include "runtime/sys/program_runner.h"
#include "runtime/ui/headless.h"
#include "shell/utility_startup.h"
#include "tests/shell/shell_test_support.h"
#include "tests/support/file_contents.h"
#include "tools/fixture/central_records.h"

namespace convtest {

using namespace rt::ui;

// What a previous run may have left in the converter's program-wide state.
inline void resetConverter(std::vector<std::string> commandLine = {}) {
  rt::setCommandLine(rt::CommandLine(std::move(commandLine)));
  conv::ExitStatus = 0;
  conv::RunStopped = false;
  conv::G_CLEANUPTEMPFILES = 1;
  conv::conversionPlan() = conv::ConversionPlan{};
}

// A company folder under drive O ("O:\DATA\C1") with its Central records.
inline void companyFolder(fixture::InstallationBuilder& build, const LocationRecord& company,
                          std::optional<fixture::DataVersionMark> record30 = fixture::DataVersionMark{}) {
  std::string folder = std::string(company.PATH.clipped()).substr(3);
  build.folder(folder).table(CentralDecl, folder + "\\Central.BTV",
                             std::span<const CentralRecord>(fixture::centralRecords(company.NAME.str(), record30)));
}

// "Tarvin.INI" naming O:\KELVO\_System\ (suffixed and bare) and O:\, the company list there and a
// folder for each company whose path is on drive O, its record 30 as given.
inline void converterInstallation(fixture::InstallationBuilder& build, std::span<const LocationRecord> companies,
                                  std::optional<fixture::DataVersionMark> record30 = fixture::DataVersionMark{}) {
  build.drive('O', ".")
      .ini("Tarvin.INI", "SETUP", "KEL:WorkingDirBTV", "O:\\KELVO\\_System\\")
      .ini("Tarvin.INI", "SETUP", "KEL:WorkingDir", "O:\\KELVO\\_System\\")
      .ini("Tarvin.INI", "SETUP", "KEL:ProgramDirBTV", "O:\\")
      .folder("KELVO\\_System")
      .table(LocationDecl, "KELVO\\_System\\LOCATION.BTV", companies);
  for (const LocationRecord& c : companies) {
    if (std::string(c.PATH.clipped()).starts_with("O:\\")) companyFolder(build, c, record30);
  }
}

// `merlu` as its entry runs it.
inline std::function<void()> merlu() {
  return [] { shell::UtilityStartup(shell::MERLU, conv::SelectCompany); };
}

// The lines of a text file, without their line ends.
inline std::vector<std::string> fileLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::string text = fixture::fileBytes(file);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The conversion logs in a folder.
inline std::vector<std::filesystem::path> logsIn(const std::filesystem::path& folder,
                                                 std::string_view ending = ".TXT") {
  std::vector<std::filesystem::path> logs;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("MERLU_") && name.ends_with(ending)) logs.push_back(entry.path());
  }
  return logs;
}

}  // namespace convtest
