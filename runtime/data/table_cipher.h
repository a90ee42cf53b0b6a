// Internal to runtime/data: encrypted table files. A table declared with encryption and an owner
// password is stored encrypted by the SQLite cipher, keyed from the owner password by the cipher's
// own key derivation over the file's salt, once per process for each password and salt
// (derived_keys.h); a new file gets fresh random salt. Neither the password nor the key is written
// anywhere; without the password the file holds nothing readable, not even its record layout.
//
// Files that are not encrypted stay plain SQLite databases: tables declared without encryption
// or without an owner password, and tables of an encrypted declaration that were made before the
// run-time encrypted them, which still open and read as they are.
#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace rt {

struct TableDecl;

// True when the declaration's files are made encrypted: encryption and an owner password.
bool encryptedByOwner(const TableDecl& decl);

// True when `file` is a plain database (or empty): not encrypted.
bool isPlainDatabase(const std::filesystem::path& file);

// Keys the connection to a new, still empty file of the declaration before its first write,
// when its files are made encrypted; leaves it plain otherwise.
void keyNewTableFile(sqlite3* db, const TableDecl& decl);

// Keys the connection to the existing `file` with the owner password before its first read, when
// the file is encrypted and the declaration has encryption and a password; reads nothing. True
// when it keyed the connection.
bool keyTableConnection(sqlite3* db, const std::filesystem::path& file, const TableDecl& decl);

// The key data that attaches the open table file `file` of the declaration to another table's
// connection (ATTACH ... KEY): its key when it is encrypted, else empty, so that a plain file is
// not read with the other connection's key.
std::string attachKey(const std::filesystem::path& file, const TableDecl& decl);

// As keyTableConnection, then checks the key with a first read: an encrypted file of an encrypted
// declaration opens only with its password, and a wrong or missing one throws StorageError 5
// (Access Denied), the file left as it was. An encrypted file under a declaration without
// encryption stays unkeyed and so reads as no table file (36) at its open.
void keyTableFile(sqlite3* db, const std::filesystem::path& file, const TableDecl& decl);

}  // namespace rt
