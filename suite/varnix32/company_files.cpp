/*
 * Joins the signed-on company's folder and a file name, adding a backslash only when the folder
 * ends in neither slash.
 */
#include "suite/varnix32/company_files.h"

#include "suite/varnix32/memory_table.h"

std::string companyFileName(std::string_view file) {
  std::string folder = MEM.PATH.str();
  if (folder.empty()) return std::string(file);
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder + std::string(file);
}
