#pragma once
// INI files on disk with the semantics of the Windows profile functions (ini_document.h gives the
// rules of their text).
//
// A file is named by a Windows path (windows_path.h). A bare name, with no folder or drive part
// ("TarvinUtil.INI"), names the file in the installation folder (installation.h), the current
// directory when the program started: a program that moves into a company's folder keeps its
// settings where they were. Any other relative name (".\KELVO\_System\PomerixGlobal.INI")
// counts from the current directory. An empty file name names the user's system default INI:
// the file "TarvinDefault.INI" in the folder "tarvin" of the user's configuration folder
// ($XDG_CONFIG_HOME, else $HOME/.config); the folder is created on the first write.
//
// Reading never fails: a missing or unreadable file, section or key gives the default; so does a
// name that is no regular file (a folder, a FIFO), which is never read and never written (a write
// to it answers false). Writing finds the file by its name, reads, changes and replaces it under an
// advisory lock (flock) on the file's folder, so programs that write one file at the same time,
// under names that differ only in case, lose no key. The new text goes to a
// temporary file in the same folder, is flushed to disk and renamed over the old file, so a crash
// leaves the old file or the new one, never a part. A missing file is created on the first write;
// removing a key from a missing file creates nothing. A file that is a symbolic link is written
// through to its target.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rt {

// The value of the key, or the default when the file, section or key is missing.
std::string getIni(std::string_view section, std::string_view key, std::string_view defaultValue = {},
                   std::string_view fileName = {});

// The same, cut to a receiving field of `width` characters.
std::string getIni(std::string_view section, std::string_view key, std::string_view defaultValue,
                   std::string_view fileName, std::size_t width);

// Writes the key's value; no value removes the key. False when the names or value cannot be held
// (IniDocument::set) or the file cannot be written; the file is then unchanged.
bool putIni(std::string_view section, std::string_view key, std::optional<std::string_view> value,
            std::string_view fileName = {});

// One key of several written together: its name and its value; no value removes the key.
struct IniKey {
  std::string name;
  std::optional<std::string> value;
};

// Writes several keys of one section in one replace of the file: the text is the one that putIni
// of each key in turn would leave, and a crash leaves the old file or the new one with every key.
// False when any name or value cannot be held or the file cannot be written; the file is then
// unchanged, none of the keys written. A file that no key changes is not written at all.
bool putIniKeys(std::string_view section, std::span<const IniKey> keys, std::string_view fileName = {});

// The Linux path of the user's system default INI.
std::string defaultIniPath();

}  // namespace rt
