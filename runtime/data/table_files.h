// Copying, renaming and removing closed table files (the converters' "copy the new file over
// the old one").
//
// Each takes the file (and the target) for itself first, so a file that any table instance of
// this or another process has open is left alone with error 32. Copy and rename first play back
// the journal an interrupted write left beside the source, so that only its last committed state
// is copied or moved and no journal stays behind under the old name; a source whose journal
// cannot be played back is left alone with 90 ("the file needs recovery"). A journal left beside
// a target is removed with it, so it is never played back into other contents.
// Other errors are those of the file services: 2, 3, 5, or 90 with the system's message. Every
// operation leaves the thread's error state as table operations do.
#pragma once

#include <string_view>

namespace rt {

struct TableDecl;

void copyTableFile(std::string_view from, std::string_view to);
void renameTableFile(std::string_view from, std::string_view to);
void removeTableFile(std::string_view file);

// True when the declaration stores its files encrypted under its owner password while its file,
// found as an open finds it, is stored plain: written before that protection. Such a file still
// opens under the declaration.
bool writtenWithoutProtection(const TableDecl& decl);

// Removes from `folder` (a Windows path ending in a separator, or empty for the current
// directory) what interrupted creates and copies of table files left there: "<T>.<pid>.new" with
// its "-journal" (a create's new file, table.cpp) and "<T>.copying" (a copy's new file,
// file_services.h). Each goes only while this process holds the exclusive mode of "<T>", the one
// its maker held, so no create or copy still running loses its file; when "<T>" does not exist
// (its maker held nothing) a new file goes once its process has ended, a copy at once (a copy
// still running then fails, leaving nothing changed). A table's own journal and every other file
// stay.
void removeLeftovers(std::string_view folder);

}  // namespace rt
