#include "runtime/data/derived_keys.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fstream>
#include <map>
#include <mutex>
#include <utility>

#include "runtime/data/errors.h"
#include "runtime/data/storage_error.h"

namespace rt {

namespace {

// The cipher's own settings for a key made from a password.
constexpr int kIterations = 256000;
constexpr std::size_t kKeySize = 32;

using Key = std::array<unsigned char, kKeySize>;

std::mutex keysLock;
std::map<std::pair<std::string, FileSalt>, Key>& derivedKeys() {
  static std::map<std::pair<std::string, FileSalt>, Key> keys;
  return keys;
}

Key derive(std::string_view password, const FileSalt& salt) {
  Key key{};
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        kIterations, EVP_sha512(), static_cast<int>(key.size()), key.data()) != 1) {
    throw StorageError{errFileSystem, 0, "the key derivation failed"};
  }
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

}  // namespace

std::string rawKeyData(std::string_view password, const FileSalt& salt) {
  Key key;
  {
    std::lock_guard<std::mutex> hold(keysLock);
    auto [at, added] = derivedKeys().try_emplace({std::string(password), salt});
    if (added) {
      try {
        at->second = derive(password, salt);
      } catch (...) {
        derivedKeys().erase(at);
        throw;
      }
    }
    key = at->second;
  }
  std::string text = "x'";
  appendHex(text, key);
  appendHex(text, salt);
  return text + "'";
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
