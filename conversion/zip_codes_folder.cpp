/*
 * Loads the Central record that names a folder into the shared C02, then builds a file path from
 * it; the path builder uses whatever C02 holds at that moment, so the read has to come first.
 */
#include "conversion/zip_codes_folder.h"

#include "conversion/central_table.h"
#include "runtime/base/text.h"
#include "runtime/data/errors.h"
#include "runtime/data/share_lock.h"
#include "runtime/sys/ini_file.h"
#include "shell/folder_name.h"
#include "suite/varnix32/shared_globals.h"

namespace conv {
namespace {

checks::FileResult lastResult() {
  return checks::FileResult{rt::errorCode(), rt::error(), rt::fileErrorCode(), rt::fileError()};
}

}  // namespace

ZipFolderRecord readZipFolderRecord() {
  ZipFolderRecord record;
  C02 = C02Record{};
  Central.open(rt::accessReadWriteDenyNone);
  record.opened = rt::errorCode() == 0;
  if (record.opened) {
    CEN.NUM = 2;
    Central.get(CEN_K__);
  }
  // Taken before the close, so that the caller sees how the open or the read ended, not the close.
  record.failure = lastResult();
  Central.close();
  if (record.failure.code == 0) centralToOverlay(CEN, C02);
  return record;
}

std::string zipCodesFile(std::string_view file) {
  std::string folder(rt::clip(C02.ZIP_PATH.view()));
  if (folder.empty()) folder = rt::clip(rt::getIni("Setup", "KEL:WorkingDir", "", KL_INIFileName.str()));
  if (folder.empty()) return std::string(file);
  return shell::withBackslash(folder) + std::string(file);
}

}  // namespace conv
