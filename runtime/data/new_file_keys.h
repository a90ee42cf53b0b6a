// The keys of new encrypted files, derived ahead. A program that is about to make new files of a
// declaration encrypted under its owner password (the converter: a work file for each encrypted
// table it converts) has their keys derived in the background meanwhile, each on a thread of its
// own, so that their creates find them ready instead of deriving one in turn, a tenth of a second
// or more each. Every new file still gets fresh random salt of its own, and the keys stay in this
// process's memory only. A declaration without encryption needs none; keys made ready for files
// never made are dropped when the process ends.
#pragma once

namespace rt {

struct TableDecl;

void prepareNewFiles(const TableDecl& decl, int count);

}  // namespace rt
