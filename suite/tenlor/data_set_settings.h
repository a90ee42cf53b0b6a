// `DataSetSettings`: the INI files of the thread's data-set folder (PLUVPath), read with the
// answers of rt::getIni on that folder, but kept from one call of the library to the next while
// their text is unchanged.
//
// Within one call (between beginCall and endCall) each file is found and read once: the first
// read of a file in the call finds it and reads its text; the call's later reads use what that one
// read found. Outside a call every read looks at the file afresh.
//
// Between two calls nothing is trusted that could have changed: a file written again, however
// soon (in the same second, with the same size), replaced by another file, removed, created or
// renamed is seen by the next call. What a call saves is the reading and parsing of unchanged
// files and the search for them:
// - A file, and the folder's list of names, is kept with its FileStamp (file_stamp.h) and is not
//   read again while its stamp proves it unchanged; a file or folder changed lately is read again
//   at every call until its change is old enough for its stamp to prove the next one, and a text
//   read again is parsed again only when it differs from the kept one.
// - The folder is found as windows_path.h finds it. When every name of the data-set path is
//   found as it is spelled (a plain absolute path), the folder is kept by that path: an entry of
//   exactly the given name wins over every other spelling, so it stays the right folder as long as
//   it is there, and when it is gone the reads in it fail and it is found afresh. A folder found
//   by another spelling, or counted from the current folder, is found again at every call.
// - A file whose name is spelled as the folder holds it is looked at directly: by the look-up
//   rules an entry of exactly the given name wins over every other spelling, so finding it there
//   is also the proof that it is still the right file.
// - Only a name not there as spelled (asked "minta.ini", held "MINTA.INI", or missing) needs the
//   folder's list of names, looked at at most once per call for all such names. A file of the
//   exact name, or a spelling that sorts before the one found, may appear at any time and then
//   wins: it changes the folder, whose list is then read again.
// Names that are more than a plain file name (with a folder part, say) and anything unusual on
// the way (an entry that cannot be opened, a folder that cannot be listed) are read by
// rt::getIni itself, as before.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sys/file_stamp.h"
#include "runtime/sys/ini_document.h"

// The path of a file in the thread's data-set folder, as a Windows path for the run-time's INI
// and path services; `dataSetFile("")` names the folder itself.
std::string dataSetFile(std::string_view name);

class DataSetSettings {
 public:
  // The start and the end of one call of the library on the thread's data set.
  void beginCall();
  void endCall();

  // The value of `key` in `section` of the data-set file `file`, or the default.
  std::string get(std::string_view file, std::string_view section, std::string_view key, std::string_view defaultValue);

 private:
  // A file's last text read, its stamp then and its settings, by the file's path.
  struct KeptFile {
    std::string text;
    rt::FileStamp stamp;
    rt::IniDocument settings;
  };
  // A folder's names last listed and its stamp then, by the folder's path.
  struct KeptNames {
    std::vector<std::string> names;
    rt::FileStamp stamp;
  };
  // What one call found: the folder, its names (when looked at) and each file asked for by name.
  struct CallView {
    std::string dataSetPath;                                    // the PLUVPath it was found for
    std::optional<std::filesystem::path> folder;                // none when the folder is not there
    const std::vector<std::string>* names = nullptr;            // the folder's entries, once looked at
    std::map<std::string, const KeptFile*, std::less<>> files;  // nullptr: no file, defaults
  };
  enum class Found { file, noFile, unusual };

  CallView freshView();
  Found find(CallView& view, std::string_view file, const KeptFile*& kept);
  // The file kept of `path` when the file there is proved unchanged since; null when it is to be
  // read (`missing` when there is no entry of that name).
  const KeptFile* unchangedFile(const std::filesystem::path& path, bool& missing) const;
  // The kept file of a path, its settings parsed again when the text differs from the kept one.
  const KeptFile& keep(const std::string& path, std::string text, const rt::FileStamp& stamp);
  std::optional<std::string> caseInsensitiveEntry(CallView& view, std::string_view file);
  // The folder's names, listed again unless the kept ones are proved unchanged; null when the
  // folder cannot be listed.
  const std::vector<std::string>* folderNames(const std::filesystem::path& folder);

  std::map<std::string, KeptFile> kept_;
  std::map<std::string, KeptNames> listed_;
  // Data-set folders whose every name was found as the data-set path spells it, by that path.
  std::map<std::string, std::filesystem::path> spelledFolders_;
  std::optional<CallView> call_;
};

// The thread's data-set settings.
DataSetSettings& dataSetSettings();
