#include "runtime/data/derived_keys.h"

// The derivation takes up the hash states of the password's padded key once and goes on from
// them in each of its rounds, which OpenSSL's one-call PBKDF2 cannot: it copies hash contexts,
// allocating each time. Only SHA-512's low-level functions, deprecated since OpenSSL 3 and kept,
// go on from a state without allocating.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <sys/resource.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <utility>

#include "runtime/data/errors.h"
#include "runtime/data/storage_error.h"
#include "runtime/sys/crypto_library.h"

namespace rt {

namespace {

// The cipher's own settings for a key made from a password.
constexpr int kIterations = 256000;
constexpr std::size_t kKeySize = 32;

using Key = std::array<unsigned char, kKeySize>;

using KeyPair = std::pair<std::string, FileSalt>;  // a password and the salt it is derived over

std::mutex keysLock;
std::map<KeyPair, Key>& derivedKeys() {
  static std::map<KeyPair, Key> keys;
  return keys;
}

// The keys of existing files being derived ahead, until their first use. A process that ends
// first waits for them, as for the keys of new files.
std::map<KeyPair, std::shared_future<Key>>& pairsAhead() {
  static std::map<KeyPair, std::shared_future<Key>> ahead;
  return ahead;
}

struct SaltedKey {
  FileSalt salt;
  Key key;
};

// The keys being derived ahead, by password, in the order they were asked for. A process that
// ends first waits for them: each thread only hashes, with salt it was handed.
std::map<std::string, std::deque<std::future<SaltedKey>>>& keysAhead() {
  static std::map<std::string, std::deque<std::future<SaltedKey>>> ahead;
  return ahead;
}

using Block = std::array<unsigned char, SHA512_CBLOCK>;

// The hash state after one block of the HMAC key, the password (or its digest when longer than a
// block) padded with zeros, each byte XORed with `pad`.
SHA512_CTX paddedKeyState(std::string_view password, unsigned char pad) {
  Block block{};
  if (password.size() > block.size()) {
    SHA512(reinterpret_cast<const unsigned char*>(password.data()), password.size(), block.data());
  } else {
    std::copy(password.begin(), password.end(), block.begin());
  }
  for (unsigned char& byte : block) byte ^= pad;
  SHA512_CTX state;
  SHA512_Init(&state);
  SHA512_Update(&state, block.data(), block.size());
  return state;
}

// The digest of the 64 bytes at the start of `message`, a block padded for that length after a
// block already hashed into `state`, written over those bytes: one compression, no padding
// work and no allocation.
void digestInPlace(const SHA512_CTX& state, Block& message) {
  SHA512_CTX next = state;
  SHA512_Transform(&next, message.data());
  for (std::size_t word = 0; word < 8; ++word) {
    for (std::size_t byte = 0; byte < 8; ++byte) {
      message[word * 8 + byte] = static_cast<unsigned char>(next.h[word] >> (56 - 8 * byte));
    }
  }
}

// PBKDF2-HMAC-SHA512 over `kIterations` rounds into the key's 32 bytes, the first half of one
// output block: the same key as the cipher's own derivation from the password.
Key derive(std::string_view password, const FileSalt& salt) {
  const SHA512_CTX inner = paddedKeyState(password, 0x36);
  const SHA512_CTX outer = paddedKeyState(password, 0x5c);
  Block u{};
  SHA512_CTX first = inner;
  constexpr std::array<unsigned char, 4> blockNumber{0, 0, 0, 1};
  SHA512_Update(&first, salt.data(), salt.size());
  SHA512_Update(&first, blockNumber.data(), blockNumber.size());
  SHA512_Final(u.data(), &first);
  // From here on every message is one 64-byte digest after one hashed block: its padding is the
  // bit 1, zeros and the length in bits, (128 + 64) * 8 = 1536, in the block's last bytes.
  u[SHA512_DIGEST_LENGTH] = 0x80;
  u[SHA512_CBLOCK - 2] = 1536 >> 8;
  u[SHA512_CBLOCK - 1] = 1536 & 0xFF;
  digestInPlace(outer, u);
  std::array<unsigned char, SHA512_DIGEST_LENGTH> sum{};
  std::copy_n(u.begin(), sum.size(), sum.begin());
  for (int round = 1; round < kIterations; ++round) {
    digestInPlace(inner, u);
    digestInPlace(outer, u);
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] ^= u[i];
  }
  Key key{};
  std::copy_n(sum.begin(), key.size(), key.begin());
  OPENSSL_cleanse(u.data(), u.size());
  OPENSSL_cleanse(sum.data(), sum.size());
  return key;
}

template <std::size_t N>
void appendHex(std::string& text, const std::array<unsigned char, N>& bytes) {
  constexpr char digits[] = "0123456789abcdef";
  for (unsigned char b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 0xF];
  }
}

std::string keyData(const Key& key, const FileSalt& salt) {
  std::string text = "x'";
  appendHex(text, key);
  appendHex(text, salt);
  return text + "'";
}

}  // namespace

std::string rawKeyData(std::string_view password, const FileSalt& salt) {
  KeyPair pair{std::string(password), salt};
  std::shared_future<Key> ahead;
  {
    std::lock_guard<std::mutex> hold(keysLock);
    auto found = pairsAhead().find(pair);
    if (found == pairsAhead().end()) {
      auto [at, added] = derivedKeys().try_emplace(pair);
      if (added) at->second = derive(password, salt);
      return keyData(at->second, salt);
    }
    ahead = found->second;
  }
  Key key = ahead.get();  // waited for without the lock, which other threads' keys need
  {
    std::lock_guard<std::mutex> hold(keysLock);
    derivedKeys().try_emplace(pair, key);
    pairsAhead().erase(pair);
  }
  return keyData(key, salt);
}

// The niceness of the threads deriving the keys of new files (the thread alone: Linux sets it per
// thread).
constexpr int laterKeysNice = 10;

void deriveAhead(std::string_view password, const FileSalt& salt) {
  std::lock_guard<std::mutex> hold(keysLock);
  KeyPair pair{std::string(password), salt};
  if (derivedKeys().contains(pair) || pairsAhead().contains(pair)) return;
  pairsAhead().emplace(pair, std::async(std::launch::async, [pair] { return derive(pair.first, pair.second); }));
}

void deriveAhead(std::string_view password, int count) {
  std::lock_guard<std::mutex> hold(keysLock);
  std::deque<std::future<SaltedKey>>& ahead = keysAhead()[std::string(password)];
  for (int i = 0; i < count; ++i) {
    ahead.push_back(std::async(std::launch::async, [password = std::string(password), salt = freshSalt()] {
      // New files are made after the files the program opens first: the keys waited for first,
      // and the program's own thread, get the processors before this one.
      setpriority(PRIO_PROCESS, 0, laterKeysNice);
      return SaltedKey{salt, derive(password, salt)};
    }));
  }
}

std::string freshKeyData(std::string_view password) {
  std::future<SaltedKey> ahead;
  {
    std::lock_guard<std::mutex> hold(keysLock);
    auto found = keysAhead().find(std::string(password));
    if (found != keysAhead().end() && !found->second.empty()) {
      ahead = std::move(found->second.front());
      found->second.pop_front();
    }
  }
  if (!ahead.valid()) return rawKeyData(password, freshSalt());
  SaltedKey made = ahead.get();
  {
    std::lock_guard<std::mutex> hold(keysLock);
    derivedKeys().try_emplace({std::string(password), made.salt}, made.key);
  }
  return keyData(made.key, made.salt);
}

FileSalt freshSalt() {
  FileSalt salt{};
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
    throw StorageError{errFileSystem, 0, "no random salt for a new file"};
  return salt;
}

std::optional<FileSalt> saltOf(const std::filesystem::path& file) {
  FileSalt salt{};
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(salt.data()), static_cast<std::streamsize>(salt.size()));
  if (in.gcount() != static_cast<std::streamsize>(salt.size())) return std::nullopt;
  return salt;
}

std::size_t derivedKeyCount() {
  std::lock_guard<std::mutex> hold(keysLock);
  return derivedKeys().size();
}

}  // namespace rt
