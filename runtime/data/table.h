// A table: one declaration, one record buffer, and the file it is open on.
//
// A Table is the instance one thread works with (tables declared per thread have one per thread,
// see table_instance.h): its record buffer, its place in a key, the record last read and its
// use counter `used`. Every operation leaves the thread's error state (errors.h): 0 on success,
// else the run-time's number (90 with SQLite's own code and message for a storage failure), and
// throws nothing; only a key of another table is refused as a programming error (logic_error).
//
// Files of the TOPSPEED and BTRIEVE drivers are SQLite databases (schema.h), found through the
// Windows path rules of runtime/sys; MEMORY tables are named in-memory stores; ASCII files are
// TextFile's (text_file.h), and a Table of that driver answers 80. Tables of the MSSQL driver
// live in a PostgreSQL database named by the thread's SQL owner (sql_server.h, sql_server_table.h):
// they open, create, set, read on (next), get, count, watch, add, put and erase; their other
// operations answer 37 or 80.
//
// An open classifies the file: missing 2 (3 when its folder is missing), not a table file or
// another driver's 36, another record layout 47, other keys 46 (build() then makes them match),
// a wrong or missing password for a file with an owner 5 (checked first; a file without an
// owner ignores the declaration's), held by another opener's access mode 32, already open on
// this instance 52, a file this user may not write opened for writing 5. A file holding more
// than the declaration makes (a trigger, a view, another table or index, a changed column) gives
// 47; one whose key indexes differ from the declaration's 46. A failed open changes nothing on
// disk. A journal left by an interrupted write is played back first (90, "the file needs
// recovery", when it cannot be), that of a commit over several files also once their folder was
// moved, copied or reached under another path (super_journal_vfs.h); a file opened for writing
// whose key indexes were built under another text comparison has them rebuilt (key_collation.h).
//
// Reading: set() to a start, setAt() to the key value in the buffer, reset() to a position, then
// next()/previous() read on (33 at the end); get() reads by key value (35 when absent); reget()
// by position; when that record cannot be read (another user deleted it) the table stands on no
// record afterwards, so that no put or erase meant for it reaches another. A position of any id
// decodes, the very top of the range too. Each read costs
// O(log n) whatever the table's size: consecutive reads in one direction fetch rows in growing
// batches and hold no lock between calls, so a record another user changes after its batch was
// fetched reads as fetched; a watched read always reads afresh. Inside a ReadSpan (read_span.h)
// the reads share one short read transaction instead of one each.
//
// Identity: a record's row id (what positions, the current record and watch() hold) is never
// given to another record of the file, not after a delete, at any station, in any later run: each
// add takes an id above both the highest the file ever gave (noted in the file, raised in the
// add's own transaction) and its highest stored one. A file written before that note was kept
// has it made at its first open for writing. So a record remembered by its id is found again or
// not at all, never another record that took its place. The last id an add may give is
// 9223372036854775806: past it add() and addCopies() are refused as by a full storage (90, with
// SQLite's SQLITE_FULL and "the file has given the last record id it may give"), and the note
// never goes past it. A note that holds no whole number of 0 or more (damaged: text, negative,
// empty) no longer says which ids deleted records had: adds answer 46 until build() notes the
// highest stored id again (the id of a record deleted above it may then be given again). A whole
// number below the highest stored id (records a program that keeps no note added) lets the
// highest stored id decide.
//
// Undone writes: a stream or logout that does not commit (rolled back, its commit or flush
// failed, a write of it failed on a full disk, a table of it closed) undoes what the tables noted
// of its records. A record it put is known again as it was before (its version and fields, watched
// if it was), so that a put of it again, without reading it, writes it, or answers 89 when it was
// watched and another station changed it meanwhile. A record it added is no longer current, and
// in this process a position of it answers 35 at reget() and reset(): the id may be given to
// another station's next record (never to one of this process, whose adds take ids above every
// id it undid; so another station's record that took such an id is not found by position here).
// A Known of a record it gave or wrote answers 89 at recall().
//
// Writing: add(), put(), erase() act on the buffer and the record last read or added (33 when
// there is none, 40 for a duplicate in a unique key). watch() makes the next read remember the
// record's version; a put() of it after another writer changed it fails with 89. A put() writes
// only the fields the buffer changed since that record was read or written (and the memo), so the
// indexes of keys over none of them are not rewritten; a record another writer changed since is
// written whole, as the buffer holds it, unless it was watched. stream() and
// flush() frame a run of writes in one transaction, as logout() (transaction.h) does; flush()
// answers 0 only when every write of the stream and its commit succeeded. When a write fails in a
// way that makes SQLite undo the whole transaction (a full disk, an I/O error), the stream or
// logout is lost: every later write of it fails with that error, flush() answers it and ends the
// stream, and the records are as before it began. Outside a transaction each write is a short
// transaction of its own; a write while another user holds the file waits up to 2 seconds for
// its turn, then gives 32. A table opened for reading only answers 5 to every write, alone or in
// a transaction over several tables (transaction.h).
//
// Work files: useAsWorkFile() makes the table's file a scratch file that one stream fills while
// nothing else reads it, and that the caller copies or moves elsewhere once whole (the
// converter's work file; copyTableFile and moveTableFileOver bring it to the disk). Its create and
// every write keep their journal in memory and wait for no disk, so a process or machine that
// stops part-way may leave the file unreadable, and the next create() makes it anew. The process
// holds the file it creates from before the file takes its name until it moved or removed it
// (held_work_files.h, moveWorkFileOver): a create takes the name only from no file, a leftover
// nobody holds or this process's own (else 32), and the open that follows answers 32 when another
// file is at the name by then. That open goes on on the create's connection, so the file's schema
// is read once. From
// its largeLoadAdds-th add on, a stream keeps only the unique keys' indexes up to date, so an add
// that would duplicate one is still refused (40) at once, as in any stream; the indexes of the
// keys that allow duplicates are then built afresh when the stream ends (flush, close, or a
// transaction begun on the table), in its transaction: a failed build is a failed flush, and
// nothing of the stream is kept. Reads during the stream stay correct, without those indexes. A
// smaller load keeps every index up to date: for a few hundred records that costs less than
// building the indexes again. The connection has a page cache of workFileCacheBytes, so the
// unique keys' indexes and the build's sorting stay in memory: a record's cost does not grow with
// the file.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/base/expression.h"
#include "runtime/data/column_value.h"
#include "runtime/data/declaration.h"
#include "runtime/data/schema.h"
#include "runtime/data/share_lock.h"
#include "runtime/data/storage_error.h"

namespace rt {

// The storage's connection and statements, opaque here (they live in the implementation).
struct FileIdentity;
struct Position;
class Database;
class Statement;
class SqlServerTable;
class ReadSpan;
struct StoredLayout;

// The page cache of a work file's connection (useAsWorkFile).
inline constexpr std::int64_t workFileCacheBytes = 64 << 20;
// The add from which a work file's stream leaves the indexes of its keys that allow duplicates
// to its end (useAsWorkFile).
inline constexpr std::int64_t largeLoadAdds = 256;

class Table {
 public:
  template <class Record>
  Table(const TableDecl& decl, Record& record) : Table(decl, reinterpret_cast<std::byte*>(&record), sizeof(Record)) {}
  Table(const TableDecl& decl, std::byte* record, std::size_t recordSize);
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  const TableDecl& decl() const { return decl_; }
  std::byte* record() const { return record_; }
  // The memo of an old set's current record (at most the declared memo size on writing).
  std::string memo;
  // How many procedures of this thread use the table; the procedures keep it.
  int used = 0;

  // Files.
  // Before create(), for the rest of the table's life.
  void useAsWorkFile();
  void open(int mode = accessReadWriteDenyNone);
  void close();
  // Closes the table and hands over the access mode it was open with, still held: no other opener
  // takes a mode the table's denied until the caller lets go of it. Empty when it was not open.
  ShareLock closeHoldingMode();
  void create();
  // For WorkFilesAhead::make (work_files_ahead.h): builds now, under a name of its own, the file a
  // create of this work file named `name` would build, for that create to take. Reports nothing;
  // the table stays closed.
  void createAhead(std::string_view name);
  void build();
  // A driver command ("Recover=10", "QUICKSCAN=on"); accepted, answers an empty text. Recovery
  // needs no command: a holder's locks end with its process, and an interrupted write's journal
  // is played back by the next open.
  std::string send(std::string_view command);
  // The file name as the declaration or its name variable gave it at the last open or create.
  std::string name() const;
  std::string_view driver() const;
  bool isOpen() const;

  // Positioning and reading.
  void set();
  void set(const KeyDecl& key);
  void setAt(const KeyDecl& key);
  void next();
  void previous();
  void get(const KeyDecl& key);
  void reget(std::string_view position);
  void reget(const KeyDecl& key, std::string_view position);
  void reset(std::string_view position);
  void reset(const KeyDecl& key, std::string_view position);
  std::string position() const;
  std::string position(const KeyDecl& key) const;
  // The current record's version: 1 as it was added, one more for each put since.
  std::int64_t version() const { return currentVersion_; }
  // A record as it was read or written: its identity, its version and its fields. Every write of
  // a record gives it the next version, so while the stored record has that version it holds
  // those fields. A version a rollback undid is given again by the next write, with other fields:
  // a Known of a record that a stream or logout gave or wrote carries that transaction, and
  // recall() answers 89 for it once the transaction was undone.
  struct Known {
    std::int64_t id = 0;
    std::int64_t version = 0;
    std::vector<std::byte> image;
    std::uint64_t transaction = 0;  // the write transaction it was noted in while open, else 0
  };
  // The current record as it was read or written; nothing when there is none or it was read in
  // part.
  std::optional<Known> known() const;
  // Makes `kept` what known() answers, in the storage it has: for a record written over and over.
  void refreshKnown(std::optional<Known>& kept) const;
  // Makes `known` (a record of the file the table is open on) the current record again without
  // reading it: its fields in the buffer, watched, so that a put() writes the fields the buffer
  // changed since only while the stored record is still that version, and answers 89 when
  // another writer changed or deleted it meanwhile. 80 for a table with a memo or of the SQL
  // database kind: read it again instead.
  void recall(const Known& known);
  // Forgets the current record: a put or erase then has nothing to act on.
  void dropCurrent();
  // True when the buffer's values of the key, or of any unique key, belong to another record.
  bool duplicate(const KeyDecl& key);
  bool duplicate();
  std::int64_t records();

  // Writing.
  void watch();
  void add();
  void put();
  void erase();
  void stream();
  void flush();

  // Copies made inside the storage, for a work file's large load (the converter's): each column
  // of a new record takes, unchanged, the stored value of a column of another table file's record,
  // that record's memo, or the value a record image holds, as RecordCopy says.
  struct RecordCopy {
    static constexpr int fromImage = -1;
    static constexpr int fromMemo = -2;
    // Per column of this table's schema: a column of the source's schema, fromMemo or fromImage.
    std::vector<int> sources;
    // A record of this table's layout: the values of the columns fromImage. This table's memo,
    // when it has one, is `memo` of the table.
    std::vector<std::byte> image;
  };
  struct Copied {
    std::int64_t records = 0;  // added by the call
    std::int64_t after = 0;    // the source's id the next call goes on after
    bool refused = false;      // the storage made none of these copies, and the stream goes on
  };
  // A work file, open and not yet streaming: its connection reads the file `source` is open on, to
  // copy that file's records as `copy` says, until it closes. Its stream's transaction takes that
  // file's write lock as well (the converter holds the old file denying writers anyway).
  void copyFrom(const Table& source, RecordCopy copy);
  // In the stream, as add() does for each: a copy of each of the source's next `count` records in
  // physical order after id `after`, the ids they take given as add() gives them, none current
  // afterwards. Where the storage undoes the call's copies but not the stream, the call answers
  // `refused`, with no error: a copy that duplicates a unique key, a memo that its column cannot
  // hold unchanged (longer than the column, or holding a zero byte), a source record it cannot
  // read. The caller then makes those records one by one, and meets the cause at one of them. A
  // failure that ends the stream (a full disk) is the call's error, as an add's would be.
  Copied addCopies(std::int64_t after, std::int64_t count);

  // Transactions over several tables, for transaction.h (see docs/one-commit.md): these throw
  // StorageError.
  // True for an open table file that can share one commit with others: not a work file, nor a
  // memory table, nor a table of the SQL database kind.
  bool sharesCommits() const;
  // True for a table open for writing; a table open for reading only answers 5 to every write,
  // alone or in a transaction over several.
  bool writes() const { return lock_.writes(); }
  // True when both tables are open on one file, whatever names they reached it by.
  bool onFileOf(const Table& other) const { return lock_.sameFileAs(other.lock_); }
  // Ends the thread's held reads and commits an open stream, so that nothing of this process
  // holds the file when a transaction begins; throws a failure that ended a stream.
  void readyForTransaction();
  // From now until leaveHost(), every statement of the table runs on `host`'s connection, with the
  // table's file attached there as "t<slot>": the host's transaction and commit are this table's.
  void joinConnectionOf(Table& host, int slot);
  // Back on its own connection, its file left attached to the host's, idle; nothing when not a guest.
  void leaveHost() noexcept;
  // Begins the table's transaction; false when other writers kept the host's file for timeoutMs.
  // A guest's is its host's, begun before it; a guest's file takes its write lock at its first
  // write, waiting what is left of timeoutMs (32 after it), and a file only read takes none.
  bool beginTransaction(int timeoutMs);
  // Throws the failure that ended this table's transaction (or stream) behind its back, if any.
  void checkTransaction() const;
  // Commits or rolls back the table's transaction and its guests'; a guest's ends with its host's.
  void endTransaction(bool commit);

  // A condition a record must meet: a column of the schema compared with a value (texts compare
  // without regard to case).
  struct Comparison {
    int column;
    CompareOp op;
    ColumnValue value;
    bool operator==(const Comparison&) const = default;
  };
  // The order records are read in: columns of the schema, each ascending or descending, and the
  // comparisons every record read must meet. Views set their own; reading through an optional
  // key leaves out the records the key leaves out.
  struct Order {
    int key = -1;  // the key it reads through, or -1
    std::vector<int> columns;
    std::vector<bool> descending;
    std::vector<Comparison> filter;
    std::size_t readAhead = 0;  // rows fetched per read; 0 lets the table choose
    // The columns next and previous fill; empty: all of them. The order's columns and the
    // filter's are read in any case. The other fields of a record so read are blank (zero, or
    // blank text), and such a record cannot be put (33) nor gives its position in a key (an empty
    // text): the blanks are not its values.
    std::vector<int> fields;
  };
  const Schema& schema() const { return *schema_; }
  int keyIndex(const KeyDecl& key) const;
  Order keyOrder(int key) const;
  const Order& order() const { return order_; }
  // Reads on in `order`. With `keepPlace`, the place the table stands at stays when the new
  // order has the same columns; otherwise reading starts at the order's start.
  void useOrder(const Order& order, bool keepPlace);
  // The current record's position in the current order, and back to such a position.
  std::string orderPosition() const;
  void resetOrder(std::string_view position);

 private:
  struct Bound {
    bool atStart = true;              // no bound: the start going forward, the end going back
    std::vector<ColumnValue> values;  // values of the order's columns
    std::int64_t nextAfter = 0;       // next reads (values, id) > (values, nextAfter)
    std::int64_t prevBefore = 0;      // previous reads (values, id) < (values, prevBefore)
  };
  struct Batch {
    bool partial = false;  // read through Order::fields
    std::vector<std::byte> records;
    std::vector<std::int64_t> ids;
    std::vector<std::int64_t> versions;
    std::vector<std::string> memos;
    std::size_t next = 0;
    int direction = 0;  // 1 forward, -1 backward, 0 empty
    std::size_t size = 0;
    // Forgets the rows, keeping the room they took for the next batch.
    void clear() {
      ids.clear();
      versions.clear();
      memos.clear();
      next = size = 0;
      direction = 0;
    }
  };

  struct PreparedStatements;
  struct Storage;
  friend class ReadSpan;
  friend void releaseHeldReads() noexcept;
  friend void releaseDueReads() noexcept;

  template <class Operation>
  void run(Operation&& operation);
  // Runs an operation of the SQL database kind's storage; false for tables of other drivers.
  template <class Operation>
  bool onSqlServer(Operation&& operation);
  void requireOpen() const;
  void requireWritable() const;
  void reserveFile();
  std::optional<std::int64_t> putChangedColumns();
  std::optional<std::int64_t> putWholeRecord();
  Statement& changedUpdate(const std::vector<int>& columns);
  void noteFailure(const StorageError& failure);
  // Inside a stream or logout: gives it its serial at its first note; notes the current record
  // as the table knew it before its put.
  void noteWriteSerial();
  void notePutBefore(bool watched);
  // True for an id the open write transaction gave.
  bool givenByOpenWrite(std::int64_t id) const;
  // The open write transaction's serial for a Known of the current record (one it gave or wrote);
  // 0 when it is neither.
  std::uint64_t knownSerial() const;
  // The file the table is open on, as the system knows it.
  FileIdentity fileIdentity() const;
  // A position, nothing when the text is not one or its id is one this process undid (idUndone).
  std::optional<Position> livePosition(std::string_view text) const;
  void loseWrites(const StorageError& failure);
  void leaveSharedConnection() noexcept;
  // The connection the table's statements run on: its own, or its host's.
  Database& connection() const;
  void prepareOn(Database& db, std::string file);
  template <class Write>
  void writeAlone(Write&& write);
  void useWorkFileSettings(Database& db) const;
  std::int64_t streamedAdds() const;
  void leaveOutDuplicateKeys();
  std::int64_t sourceIdAfter(std::int64_t after, std::int64_t n);
  void bindCopyValues(std::int64_t before, std::int64_t after, std::int64_t end);
  std::int64_t firstIdToGive(std::int64_t count);
  std::int64_t lastIdGiven();
  struct LastIds;
  LastIds readLastIds();
  void repairLastId();
  void commitStream();
  void commitOrUndo();
  void openFile(int mode, bool forBuild);
  bool takeCreatedConnection(const std::filesystem::path& file, bool writes);
  void takeCreatedLayout();
  void openMemory();
  void checkMeta(bool forBuild);
  void classifyFile(bool forBuild);
  bool checkStoredObjects(const StoredLayout& stored) const;
  void rebuildIndexesForCollation();
  void keepLastId();
  void raiseLastId();
  // The write transaction ended: committed, what it noted of its records stands; undone, it is
  // undone with it.
  void keepNotes();
  void undoNotes();
  enum class Sql;
  std::string sqlOf(Sql which) const;
  Statement& statement(Sql which);
  void createFile();
  // A new file of the declaration at `file`, its schema written, on its connection.
  Database buildFile(const std::filesystem::path& file) const;
  void createMemory();

  void read(int direction);
  // Inside a span: begins the held read transactions of the thread's spans unless they are held.
  void holdRead();
  bool beginHeldRead();
  void endHeldRead() noexcept;
  template <class Read>
  void readAsOne(Read&& read);
  void fillBatch(int direction);
  void requireProgress(const Batch& batch) const;
  std::optional<int> compareInOrder(const std::vector<ColumnValue>& values, std::int64_t id,
                                    const std::vector<ColumnValue>& other, std::int64_t otherId) const;
  int compareRecordsInOrder(const std::byte* record, std::int64_t id, const std::byte* other,
                            std::int64_t otherId) const;
  void takeFromBatch();
  void takeRow(std::int64_t id, std::int64_t version);
  // Reading on from a position: next() reads the record at it or the one after, previous() the
  // record at it or the one before.
  static Bound boundAt(std::vector<ColumnValue> values, std::int64_t id);
  void invalidateReads();
  Bound boundAtCurrent() const;
  std::vector<ColumnValue> columnValues(const std::vector<int>& columns, const std::byte* record) const;
  std::vector<ColumnValue> keyValues(int key, const std::byte* record) const;
  std::vector<ColumnValue> orderValues(const std::byte* record) const;
  std::string positionIn(const std::vector<int>& columns) const;
  // The columns next and previous read: empty for all, else Order::fields with the order's and
  // the filter's columns, in schema order.
  std::vector<int> columnsRead() const;
  std::string readSql(int direction, int level) const;
  bool joinsLastLevels() const;
  std::vector<ColumnValue> filterValues(std::size_t more) const;
  void fetchInto(Batch& batch, std::size_t size, Statement& statement, const std::vector<ColumnValue>& values,
                 bool mayHoldBound);
  bool beyondBound(const std::byte* record, std::int64_t id, int direction) const;
  bool fetchOne(Statement& statement);
  void readByKeyValue(int key);
  void readById(std::int64_t id);
  void setOrder(int key);
  void forgetCurrent();
  const KeyDecl& requireKey(const KeyDecl& key) const;
  Statement& cached(const std::string& sql);
  static bool sameShape(const Order& a, const Order& b);
  Statement& readStatement(int direction, int level);

  const TableDecl& decl_;
  std::byte* record_;
  std::unique_ptr<Schema> schema_;
  std::string name_;
  ShareLock lock_;
  std::unique_ptr<Storage> storage_;     // the connection and its statements
  std::unique_ptr<SqlServerTable> sql_;  // the storage of an open table of the SQL database kind

  Order order_;
  Bound bound_;
  bool boundAtCurrent_ = false;  // the bound is the current record's place
  Batch batch_;
  std::int64_t currentId_ = 0;
  std::int64_t currentVersion_ = 0;
  std::vector<std::byte> currentImage_;  // the current record as read or written
  bool currentPartial_ = false;          // read through Order::fields
  bool watchArmed_ = false;
  std::int64_t watchedId_ = 0;
  std::int64_t watchedVersion_ = 0;
  bool workFile_ = false;
  bool streaming_ = false;
  std::vector<std::size_t> keysLeftOut_;  // keys whose indexes the work file's stream builds at its end
  bool inTransaction_ = false;
  std::chrono::steady_clock::time_point writeWaitEnds_{};  // a first write in the transaction waits until then
  std::optional<StorageError> lostWrites_;                 // the failure that ended the stream or transaction
  std::string collationMark_;                              // the comparison the file's indexes were built with
  bool keepsLastId_ = false;                               // the file notes the last row id it gave
  // What the open write transaction (a stream, a logout, a write of its own) noted of its records,
  // undone with it (undoNotes): the row ids it gave, first and last (the file's last id given is
  // raised to the last before it commits); each record it put, as the table knew it before that
  // put; and its serial (newWriteSerial), given at its first note.
  struct IdsGiven {
    std::int64_t first = 0, last = 0;
  };
  std::optional<IdsGiven> idsGiven_;
  // A record's image is the record size of putBeforeImages_ from `image`: the images lie one after
  // another there, and the buffer keeps its room from one transaction to the next.
  struct KnownBefore {
    std::int64_t version = 0;
    std::size_t image = 0;
    bool watched = false;
  };
  std::unordered_map<std::int64_t, KnownBefore> putBefore_;
  std::vector<std::byte> putBeforeImages_;
  std::uint64_t writeSerial_ = 0;
  // Read spans (read_span.h): how many keep this table's reads, and whether it holds a read.
  int readsKept_ = 0;
  bool readHeld_ = false;
  // A transaction over several table files (transaction.h): the table whose connection runs this
  // table's statements, or the tables whose statements run on this table's connection.
  Table* host_ = nullptr;
  std::vector<Table*> guests_;
};

}  // namespace rt
