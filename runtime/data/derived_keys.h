// Internal to runtime/data: the keys of encrypted table files, each derived once per process.
//
// The cipher makes a file's key from the owner password and the 16 bytes of random salt that begin
// the file, with PBKDF2-HMAC-SHA512 over 256,000 iterations into 32 bytes: a tenth of a second or
// more each time. Here each (password, salt) pair is derived once per process, with those same
// settings, and a connection is handed the key with its salt as the cipher's raw key data. A file
// so keyed is the very file the password alone opens, and the password alone still opens every
// file. The keys are held only in this process's memory, behind a lock (any thread may key a
// connection), and are never written anywhere. The keys of new files, each with fresh salt, and
// those of files about to be opened may be derived ahead on threads of their own while the
// program does other work.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

using FileSalt = std::array<unsigned char, 16>;

// The cipher's raw key data, "x'<key><salt>'" in hex, of `password` over `salt`: derived at the
// pair's first use in the process, then taken from memory.
std::string rawKeyData(std::string_view password, const FileSalt& salt);

// New random salt for a file about to be made.
FileSalt freshSalt();

// Starts deriving the keys of `count` fresh salts for `password`, each on a thread of its own, for
// as many new files made later (freshKeyData). These threads run at a lower priority than the
// program's: keys of existing files derived ahead meanwhile are wanted sooner.
void deriveAhead(std::string_view password, int count);

// Starts deriving the key of `password` over the salt of an existing file on a thread of its own,
// unless it is known or under way already; rawKeyData of the pair waits for it.
void deriveAhead(std::string_view password, const FileSalt& salt);

// The cipher's raw key data of fresh salt for a new file: a key derived ahead for the password
// when there is one (waited for while it is not ready yet), else one derived now. Either way it
// is then known as every other pair is.
std::string freshKeyData(std::string_view password);

// The salt at the start of `file`; none when the file is shorter.
std::optional<FileSalt> saltOf(const std::filesystem::path& file);

// How many keys the process has derived so far: one for each distinct (password, salt) pair.
std::size_t derivedKeyCount();

}  // namespace rt
