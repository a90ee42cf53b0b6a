// What every operation of a Table shares: its construction, its checks of the file being open
// and of the keys it is given (a key of another table is a programming error), and the statements
// it runs. Each statement is prepared at its first use on the connection the table's statements
// run on (its own, or its host's while it is a guest of a transaction), names the table's rows
// by the schema name the file has there, and is prepared again there after the table moves.
#include "runtime/data/table.h"

#include <stdexcept>

#include "runtime/data/storage_sql.h"
#include "runtime/data/table_storage.h"

namespace rt {

Table::Table(const TableDecl& decl, std::byte* record, std::size_t recordSize)
    : decl_(decl), record_(record), schema_(std::make_unique<Schema>(decl)), storage_(std::make_unique<Storage>()) {
  if (recordSize != decl.layout->size) throw std::logic_error("record buffer does not match its declaration");
}

Table::~Table() { close(); }

void Table::requireOpen() const {
  if (!storage_->db) throw StorageError{errFileNotOpen};
}

const KeyDecl& Table::requireKey(const KeyDecl& key) const {
  if (keyIndex(key) < 0)
    throw std::logic_error("key " + std::string(key.name) + " is not a key of " + std::string(decl_.label));
  return key;
}

int Table::keyIndex(const KeyDecl& key) const {
  const auto& keys = schema_->keys();
  for (std::size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].decl == &key) return static_cast<int>(k);
  }
  return -1;
}

// The text of a statement every table runs, on the file as the statements' connection names it.
std::string Table::sqlOf(Sql which) const {
  const Schema& s = *schema_;
  std::string records = storage_->named("records");
  std::size_t count = s.columns().size() + (s.hasMemo() ? 1 : 0);
  std::string idParam = "?" + std::to_string(count + 1);
  switch (which) {
    case Sql::insert:
      return "INSERT INTO " + records + "(" + allColumnList(s) + ",_id) VALUES(" + placeholders(count) + "," + idParam +
             ")";
    case Sql::update: {
      std::string sets;
      for (const Column& column : s.columns()) sets += quoteName(column.name) + "=?,";
      if (s.hasMemo()) sets += quoteName(s.memoColumn()) + "=?,";
      return "UPDATE " + records + " SET " + sets + "_v=_v+1 WHERE _id=" + idParam + " RETURNING _v";
    }
    case Sql::erase: return "DELETE FROM " + records + " WHERE _id=?";
    case Sql::byId: return "SELECT _id,_v," + allColumnList(s) + " FROM " + records + " WHERE _id=?";
    case Sql::begin: return "BEGIN IMMEDIATE";
    case Sql::beginRead: return "BEGIN";
    case Sql::commit: return "COMMIT";
    case Sql::firstRead: return "SELECT 1 FROM " + records + " LIMIT 1";
    case Sql::reserve: return "DELETE FROM " + records + " WHERE 0";
    case Sql::lastIds:
      return "SELECT ifnull((SELECT max(_id) FROM " + records + "),0),(SELECT value FROM " +
             storage_->named("_tarvin") + " WHERE name='" + std::string(lastIdEntry) + "')";
    case Sql::raiseLastId:
      return "INSERT OR REPLACE INTO " + storage_->named("_tarvin") + " VALUES('" + std::string(lastIdEntry) + "',?)";
  }
  throw std::logic_error("no such statement");
}

// A statement every table runs, prepared on the connection the table's statements run on at its
// first use there (prepareOn): a guest of a transaction prepares only what it runs there.
Statement& Table::statement(Sql which) {
  Statement& prepared = storage_->prepared.statements[static_cast<std::size_t>(which)];
  if (!prepared) prepared = Statement(connection().get(), sqlOf(which));
  return prepared;
}

Database& Table::connection() const { return *storage_->prepared.on; }

// Moves the table's statements to `db`, where its file is the schema `file`. Those of the
// connection it leaves are parked (Storage::parked): the ones parked on `db` before come back, and
// on a connection not met since, each is prepared at its next use.
void Table::prepareOn(Database& db, std::string file) {
  if (storage_->parked.preparedOn(db, file)) {
    std::swap(storage_->prepared, storage_->parked);
    return;
  }
  storage_->parked = std::move(storage_->prepared);
  storage_->prepared = PreparedStatements(db, std::move(file));
}

Statement& Table::cached(const std::string& sql) {
  auto found = storage_->prepared.cache.find(sql);
  if (found == storage_->prepared.cache.end())
    found = storage_->prepared.cache.emplace(sql, Statement(connection().get(), sql)).first;
  return found->second;
}

}  // namespace rt
