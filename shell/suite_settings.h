// The suite settings of KEL:RECORD in section "SETUP" of the suite INI file named by
// KL_INIFileName.
//
// ReadSuiteSettings reads the ten settings, the directory keys with the reading suffix of the
// database kind ("KEL:WorkingDirBTV"), each cut to its field; missing keys give the defaults: empty,
// "NONE" for KEL:OpenType, "1" for KEL:BKU_ID, 0 for KEL:Diagnostics (a value that is no number
// reads as 0). WriteSuiteSettings writes the three directory keys with the writing suffix (none for
// a driver the suite does not know), then the ten bare keys, in one write of the file that leaves
// every key or none of them. Each ends with the INI handler report when the marker file
// "Fb_KLGetINIHandler.dat" / "Fb_KLPutINIHandler.dat" is in the current directory or key
// "KEL:INIHandler:Diagnostics" of section "Setup" is 1.
#pragma once

#include <string>
#include <string_view>

namespace shell {

void ReadSuiteSettings();
void WriteSuiteSettings();

enum class IniHandler { Get, Put };
// The message box "GetINI Handler Messaging" / "PutINI Handler Messaging" with the directories, the
// open type, the INI name and the backup id; a field never assigned shows as "Null".
void ShowIniHandlerReport(IniHandler handler);

// How the report names the INI file and which values it shows as "Null": the report programs'
// "KL INI" and a field never assigned; the data tools' "OT INI" and any blank value as well.
struct IniReportStyle {
  std::string_view iniLabel;
  bool blankIsNull;
};
inline constexpr IniReportStyle ReportProgramsIniReport{"KL INI", false};
inline constexpr IniReportStyle DataToolsIniReport{"OT INI", true};
// The style of this program; the data tools' start-up sets theirs.
inline IniReportStyle iniReportStyle = ReportProgramsIniReport;

// A text field as the settings hold it: up to its first zero byte, without trailing blanks.
std::string fieldText(std::string_view field);

}  // namespace shell
