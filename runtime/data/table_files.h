// Copying, moving, renaming and removing closed table files (the converters' "copy the new file
// over the old one").
//
// Each takes the file (and the target) for itself first, so a file that any table instance of
// this or another process has open is left alone with error 32. Copy, move and rename first play
// back the journal an interrupted write left beside the source, so that only its last committed
// state is copied or moved and no journal stays behind under the old name; a source whose journal
// cannot be played back is left alone with 90 ("the file needs recovery"). A journal left beside
// a target is removed with it, so it is never played back into other contents.
// Other errors are those of the file services: 2, 3, 5, or 90 with the system's message. Every
// operation leaves the thread's error state as table operations do.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace rt {

class ShareLock;
struct TableDecl;

// The copy takes the mode, group and owner of the file it replaces, or of `attributesOf` when that
// exists (rt::copyFile).
void copyTableFile(std::string_view from, std::string_view to, std::string_view attributesOf = {});
// The copy and then the removal of `from`, done as one move (rt::moveFileOver): a work file takes
// the place of the table file it was written for.
void moveTableFileOver(std::string_view from, std::string_view to, std::string_view attributesOf = {});
// The move of a work file this process made and holds (held_work_files.h) over its table, which it
// then lets go of; a file at `from` that is not that work file is left alone with 2. `readUnder`
// is the mode the caller read the table under and still holds (Table::closeHoldingMode): when it
// is held on `to`, it is raised to exclusive for the move instead of a second mode being taken, so
// no other opener writes the table between the caller's last read and its replacement.
void moveWorkFileOver(std::string_view from, std::string_view to, std::string_view attributesOf, ShareLock& readUnder);
void renameTableFile(std::string_view from, std::string_view to);
void removeTableFile(std::string_view file);
// The removal of a work file this process holds, which it then lets go of; any other file at the
// name is left alone with 2.
void removeWorkFile(std::string_view file);
// Removes a work file a run that ended left at `file`, with its journal: only while no run holds it
// and no table has it open (32), without waiting.
void removeLeftoverWorkFile(std::string_view file);

// True when the declaration stores its files encrypted under its owner password while its file,
// found as an open finds it, is stored plain: written before that protection. Such a file still
// opens under the declaration.
bool writtenWithoutProtection(const TableDecl& decl);

// Removes from `folder` (a Windows path ending in a separator, or empty for the current
// directory) what interrupted creates and copies of table files left there, and only what can be
// shown to be theirs:
// - a copy's temporary file (rt::isCopyTemporary), once no copy holds its lock;
// - "<T>.<pid>.new" and its "-journal", a create's new file (table_opening.cpp), where <T> is one of
//   `tables` (file names, without regard to case), and "<T>.copying", the temporary file of a copy
//   of earlier versions, for the same names: each only while this process holds the exclusive mode
//   of "<T>", the one its maker held, so no create or copy still running loses its file; when
//   "<T>" does not exist (its maker held nothing) a new file goes once its process has ended, an
//   old copy's file at once;
// - "<T>.<pid>.<label>.ahead", a work file made ahead (work_files_ahead.h), for the same names,
//   once nobody holds it (held_work_files.h): its maker held no mode of "<T>", only the file, and
//   its process number may name another process by now.
// A file any run holds as its work file stays in every case. Every other file stays, whatever its
// name: a user's "NOTES.20240101.new", a table's journal, a super-journal.
void removeLeftovers(std::string_view folder, std::span<const std::string> tables);

}  // namespace rt
