/*
 * Moves the suite's settings between the global record KEL and the INI file. Reading and writing
 * take the directory and connection keys through the database kind's suffix, and writing also
 * stores them without it. Either direction can end with a message box that shows the values now in
 * memory. KL_INIFileName must be set before, since each access takes the file's name from it.
 */
#include "shell/suite_settings.h"

#include <cstdint>
#include <vector>

#include "runtime/base/text.h"
#include "runtime/sys/file_services.h"
#include "runtime/sys/ini_file.h"
#include "runtime/ui/dialogs.h"
#include "shell/data_path.h"
#include "shell/database_kind.h"
#include "suite/varnix32/kelvo_table.h"
#include "suite/varnix32/shared_globals.h"

namespace shell {
namespace {

constexpr std::string_view kSetup = "SETUP";

std::string iniFile() { return KL_INIFileName.str(); }

// The field's own capacity goes along as the length limit, so a long value in the file is cut to
// what the field holds.
template <class Field>
void readKey(Field& field, std::string_view key, std::string_view defaultValue = {}) {
  field = rt::getIni(kSetup, key, defaultValue, iniFile(), Field::capacity);
}

// The marker file is tested first; when it exists, the INI key is not read.
bool handlerDiagnostics(std::string_view marker) {
  return rt::fileExists(marker) ||
         rt::textToLong(rt::getIni("Setup", "KEL:INIHandler:Diagnostics", "0", iniFile())) == 1;
}

// A field as the report shows it: "Null" when it was never assigned (or, in the data tools, is
// blank).
std::string shown(std::string_view field) {
  // A zero byte in the first position marks a field that was never assigned. A field of blanks is
  // different: it counts as null just when the report style says so, and otherwise shows as an
  // empty text.
  bool null = (!field.empty() && field[0] == '\0') || (iniReportStyle.blankIsNull && fieldText(field).empty());
  return null ? "Null" : fieldText(field);
}

}  // namespace

// Without a zero byte `find` gives npos and the whole field is taken, so a completely filled field
// works too.
std::string fieldText(std::string_view field) { return std::string(rt::clip(field.substr(0, field.find('\0')))); }

void ReadSuiteSettings() {
  std::string suffix(databaseKind().readSuffix());
  readKey(KEL.WorkingDir, "KEL:WorkingDir" + suffix);
  readKey(KEL.ProgramDir, "KEL:ProgramDir" + suffix);
  readKey(KEL.DefaultCompanyCode, "KEL:DefaultCompanyCode");
  readKey(KEL.LastOpenedCompanyCode, "KEL:LastOpenedCompanyCode");
  readKey(KEL.OpenType, "KEL:OpenType", "NONE");
  // A numeric field, so it cannot go through readKey, which assigns text.
  KEL.Diagnostics = static_cast<std::uint8_t>(rt::textToLong(rt::getIni(kSetup, "KEL:Diagnostics", "0", iniFile())));
  readKey(KEL.ErrorFile, "KEL:ErrorFile");
  readKey(KEL.BaseFontSize, "KEL:BaseFontSize");
  readKey(KEL.BKU_ID, "KEL:BKU_ID", "1");
  readKey(KEL.SQLdbConnectPath, "KEL:SQLdbConnectPath" + suffix);
  if (handlerDiagnostics("Fb_KLGetINIHandler.dat")) ShowIniHandlerReport(IniHandler::Get);
}

void WriteSuiteSettings() {
  std::vector<rt::IniKey> keys;
  auto add = [&keys](std::string key, std::string value) { keys.push_back({std::move(key), std::move(value)}); };
  // No suffix means that the three suffixed keys are left out; the bare keys below are written in
  // either case.
  if (std::optional<std::string_view> suffix = databaseKind().writeSuffix()) {
    add("KEL:WorkingDir" + std::string(*suffix), fieldText(KEL.WorkingDir));
    add("KEL:ProgramDir" + std::string(*suffix), fieldText(KEL.ProgramDir));
    add("KEL:SQLdbConnectPath" + std::string(*suffix), fieldText(KEL.SQLdbConnectPath));
  }
  add("KEL:WorkingDir", fieldText(KEL.WorkingDir));
  add("KEL:ProgramDir", fieldText(KEL.ProgramDir));
  add("KEL:SQLdbConnectPath", fieldText(KEL.SQLdbConnectPath));
  add("KEL:DefaultCompanyCode", fieldText(KEL.DefaultCompanyCode));
  add("KEL:LastOpenedCompanyCode", fieldText(KEL.LastOpenedCompanyCode));
  add("KEL:OpenType", fieldText(KEL.OpenType));
  add("KEL:Diagnostics", std::to_string(static_cast<int>(KEL.Diagnostics)));
  add("KEL:ErrorFile", fieldText(KEL.ErrorFile));
  add("KEL:BaseFontSize", fieldText(KEL.BaseFontSize));
  add("KEL:BKU_ID", fieldText(KEL.BKU_ID));
  // The keys are collected first and handed over together, which is what makes the update of the
  // file all or nothing.
  rt::putIniKeys(kSetup, keys, iniFile());
  if (handlerDiagnostics("Fb_KLPutINIHandler.dat")) ShowIniHandlerReport(IniHandler::Put);
}

// Reads the fields as they stand in memory, so the reading side calls it after its last key.
void ShowIniHandlerReport(IniHandler handler) {
  std::string title = handler == IniHandler::Get ? "GetINI Handler Messaging" : "PutINI Handler Messaging";
  std::string text = title + "||PGDir\t: " + shown(KEL.ProgramDir) + "|WKDir\t: " + shown(KEL.WorkingDir) +
                     "||Path\t: " + rt::currentDirectory() + "|Sys PD\t: " + std::string(rt::clip(runtimeDataPath())) +
                     "||OpnType\t: " + shown(KEL.OpenType) + "|" + std::string(iniReportStyle.iniLabel) +
                     "\t: " + shown(KL_INIFileName) + "\t" + "|Bku ID\t: " + shown(KEL.BKU_ID);
  rt::ui::message(text, title, rt::ui::Icon::Asterisk, rt::ui::Button::Ok, rt::ui::Button::Ok);
}

}  // namespace shell
