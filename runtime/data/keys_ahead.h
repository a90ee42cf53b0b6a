// The keys of encrypted files derived ahead. A program about to make new files of a declaration
// encrypted under its owner password (the converter: a work file for each encrypted table it
// converts), or to open existing ones (the converter: each table's file and its look-ups), has
// their keys derived in the background meanwhile, each on a thread of its own, so that their
// creates and opens find them ready instead of deriving one in turn, a tenth of a second or more
// each. Every new file still gets fresh random salt of its own, and the keys stay in this
// process's memory only. A declaration without encryption needs none, nor does a file that is
// missing or not encrypted; keys made ready for files never made or opened are dropped when the
// process ends.
#pragma once

#include <string_view>

namespace rt {

struct TableDecl;

void prepareNewFiles(const TableDecl& decl, int count);

// The file `name` as an open finds it (Windows path rules), keyed with the declaration's owner
// password. True when the declaration is encrypted under an owner password and there is such a
// file, encrypted or not (a table converted from it needs a key for its new file).
bool prepareExistingFile(const TableDecl& decl, std::string_view name);

}  // namespace rt
