// Internal to runtime/data: the file layer under every SQLite connection of the process, which
// finds a commit's super-journal where a moved, copied or remounted folder holds it.
//
// A commit over several table files (docs/one-commit.md) writes a super-journal beside its host
// file (`<host>-mj...`), and at the end of each file's journal the super-journal's absolute path as
// the committing station saw it. SQLite plays a journal back only while a file is at that path, and
// otherwise takes the commit as ended and deletes the journal; it removes the super-journal once no
// journal it lists names it any more. Where the folder was moved, copied or reached under another
// mount path since, that path is gone or another folder's. Over the system's file layer this one
// changes nothing while the named path exists; when it does not, a journal being played back that
// names it has it looked for in the journal's own folder:
//
// - found there, listing a journal of this journal's file name: the super-journal is taken from
//   there for the whole play-back. Its journals are looked for at their named paths and at the same
//   place relative to it as they were to its named path, and it is removed only when none of them
//   still names it.
// - not there, while the host file is beside the journal or at its named place: the commit had
//   ended (removing its super-journal ends it), and the journal is dropped as SQLite drops it.
// - otherwise (a guest in another folder than its host, moved apart from it, or a folder that
//   cannot be read): an I/O error, never "absent". The file does not open, its journal stays.
//
// A super-journal that a kill left before any journal named it would stay for good: the first time
// a file's connection takes the file's write lock, the super-journals of that file (as a host) that
// no journal names any more, looked for as above, are removed. Only under that lock: another
// station's commit makes its super-journal before any journal names it, and holds the lock.
//
// Another SQLite client that opens the moved folder first still drops the journals as SQLite does.
#pragma once

namespace rt {

// Makes this file layer the default of the process's SQLite connections; once, before the
// process's first open. Calling it again does nothing.
void useSuperJournalLookup();

}  // namespace rt
