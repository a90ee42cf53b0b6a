// Damages a valid table file with the input's byte patches and opens it, as a hostile or broken
// file would come: every open, read and write must answer a record or an error, never crash.
// Each patch is three bytes: where (two bytes, spread over the file) and the new byte.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "runtime/data/errors.h"
#include "runtime/data/table.h"

namespace {

#define ITEM_FIELDS(F, G, X) \
  F(SysID, rt::Long)         \
  F(Code, rt::String<8>)     \
  F(Amount, rt::DecimalField<9, 2>)
RT_RECORD(ItemRecord, ITEM_FIELDS)
inline constexpr rt::KeyDecl ITM_K__{"ITM:K__", "SysID", rt::keyPrimary | rt::keyUnique};
inline constexpr rt::KeyDecl ITM_KCode{"ITM:KCode", "Code", rt::keyUnique | rt::keyOptional};
inline constexpr rt::TableDecl ItemsDecl{.label = "Items",
                                         .prefix = "ITM",
                                         .file = "ITEMS.BTV",
                                         .layout = &ItemRecordLayout,
                                         .keys = {&ITM_K__, &ITM_KCode}};

std::string pristine;

void writeBytes(const std::string& bytes) { std::ofstream("ITEMS.BTV", std::ios::binary | std::ios::trunc) << bytes; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In memory where the system has a memory file system: every write of a table is synced.
  std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  static std::filesystem::path folder = base / ("table_file_fuzzer_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  ItemRecord record;
  rt::Table table(ItemsDecl, record);
  table.create();
  table.open();
  for (int i = 1; i <= 60; ++i) {
    record.SysID = i;
    record.Code = "C" + std::to_string(i * 7);
    record.Amount = i * 3;
    table.add();
  }
  table.close();
  std::ifstream in("ITEMS.BTV", std::ios::binary);
  pristine.assign(std::istreambuf_iterator<char>(in), {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes = pristine;
  for (std::size_t i = 0; i + 3 <= size; i += 3) {
    std::size_t at = (static_cast<std::size_t>(data[i]) << 8 | data[i + 1]) * bytes.size() / 65536;
    bytes[at] = static_cast<char>(data[i + 2]);
  }
  writeBytes(bytes);
  std::filesystem::remove("ITEMS.BTV-journal");
  ItemRecord record;
  rt::Table table(ItemsDecl, record);
  table.open(0x40);
  if (rt::errorCode() == 0) {
    for (table.set(ITM_KCode), table.next(); rt::errorCode() == 0; table.next()) {
    }
    table.close();
  }
  table.open();
  if (rt::errorCode() == 0) {
    for (table.set(), table.next(); rt::errorCode() == 0; table.next()) {
    }
    record.SysID = 1000;
    record.Code = "NEW";
    table.add();
    table.put();
    table.erase();
  }
  return 0;
}
