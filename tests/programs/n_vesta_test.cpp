/*
 * Checks the order library as a built shared object: every test opens it at run time or reads its
 * file, and the header serves for the function types that give each looked-up symbol its
 * signature. One test goes through a separate C program instead, so the exports are also exercised
 * across a process boundary. In the fixture's tests an answer passes from the export through take,
 * which copies and frees it, and then to the data set's XML readers.
 */
#include "programs/n_vesta/n_vesta.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "suite/tenlor/utility.h"
#include "tests/order_interface/data_set_fixture.h"

namespace {

// A host that loads the library finds none of the SQLite inside it, so the host's own SQLite and
// ours never take each other's place.
TEST(NVesta, LoadsWithoutExportingItsSqlite) {
  void* library = dlopen(N_VESTA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const char* name : {"sqlite3_open_v2", "sqlite3_key_v2", "sqlite3_exec", "sqlite3_libversion"}) {
    EXPECT_EQ(dlsym(library, name), nullptr) << name;
  }
  dlclose(library);
}

// The login's password is never stored whole in the library: no four of its characters stand in
// a row anywhere in the file.
TEST(NVesta, HoldsNoRunOfTheLoginPassword) {
  std::ifstream in(N_VESTA_LIBRARY, std::ios::binary);
  std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(image.find(kelvoLogonName), std::string::npos);  // the library's texts are read
  std::string password = kelvoLogonPassword();
  // Adding to the left side keeps the unsigned arithmetic from wrapping for a short password. Ten
  // characters give seven windows, starting at 0 to 6; fewer than four give none.
  for (std::size_t at = 0; at + 4 <= password.size(); ++at)
    EXPECT_EQ(image.find(password.substr(at, 4)), std::string::npos) << password.substr(at, 4);
}

// Returns what the command writes to standard output. pclose waits for its end and yields its
// status, so a host that misses an export and exits with 1 fails here.
std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
  EXPECT_EQ(pclose(pipe), 0) << output;
  return output;
}

// The C host resolves all 52 symbols, initialises and shuts down twice, and reads the cities.
TEST(NVesta, CHostLoadsTheLibraryAndListsCities) {
  fixture::OrderDataSet set;
  set.data.rows(CountyDecl,
                std::span<const CountyRecord>(std::vector{fixture::city("Harbour", "HB", "Coast", "10001")}));
  std::string output = run(std::string(N_VESTA_HOST) + " " + N_VESTA_LIBRARY + " '" + set.path() + "' ann");
  EXPECT_NE(output.find("resolved 52 of 52\nOK\n"), std::string::npos) << output;
  // The city list is a document carried as text inside the answer's XML, hence the escaped
  // brackets.
  EXPECT_NE(output.find("&lt;JOB_CITY&gt;Harbour&lt;/JOB_CITY&gt;"), std::string::npos) << output;
}

class NVestaInterface : public ::testing::Test {
 protected:
  // The library is opened in a member initializer, but a fatal assertion needs a void function, so
  // the result is checked here. TearDown still runs after a failure, hence its null test.
  void SetUp() override { ASSERT_NE(library, nullptr) << dlerror(); }
  void TearDown() override {
    if (library != nullptr) dlclose(library);
  }
  template <class Function>
  Function* symbol(const char* name) {
    return reinterpret_cast<Function*>(dlsym(library, name));
  }
  // The text must be copied before it goes back to the library's own release function; a null
  // answer becomes a readable word, as std::string cannot be built from null.
  std::string take(char* text) {
    std::string copy = text == nullptr ? "(null)" : text;
    symbol<decltype(NVESTA_FREE)>("NVESTA_FREE")(text);
    return copy;
  }

  void* library = dlopen(N_VESTA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
};

TEST_F(NVestaInterface, NullArgumentsReadAsEmptyTexts) {
  fixture::OrderDataSet set;
  std::filesystem::current_path(set.data.folder());  // an empty data-set path is the current folder
  auto split = symbol<decltype(UNFORMATCUSTOMERNAME)>("UNFORMATCUSTOMERNAME");
  auto document = fixture::OrderDataSet::payload(take(split(nullptr, nullptr, nullptr)));
  EXPECT_STREQ(document->child("String").child("LastName").text().get(), "");
  auto header = symbol<decltype(ADDORDERHEADER)>("ADDORDERHEADER");
  // Starts at a value other than 0, so that the 0 expected below must have been written by the
  // call.
  int success = -1;
  EXPECT_EQ(fixture::OrderDataSet::message(take(header(nullptr, nullptr, nullptr, nullptr)), &success),
            "The request is not valid XML.");
  EXPECT_EQ(success, 0);
  EXPECT_EQ(symbol<decltype(KLSETUP)>("KLSETUP")(nullptr), 0);
  symbol<decltype(SETSERVER_DB)>("SETSERVER_DB")(nullptr, nullptr);
  EXPECT_EQ(symbol<decltype(GETPOLYANSWER)>("GETPOLYANSWER")(nullptr, nullptr, nullptr, 0, 0, 0), 0);
  auto tax = symbol<decltype(GETTAX)>("GETTAX");
  auto taxes = fixture::OrderDataSet::payload(take(tax(nullptr, nullptr, 1, nullptr, nullptr, nullptr, 1, 2, 3, 0)));
  EXPECT_STREQ(taxes->child("TaxInfo").child("UseTax").text().get(), "0");
  auto card = symbol<decltype(GETCREDITCARDINFOFROMRECURAR)>("GETCREDITCARDINFOFROMRECURAR");
  EXPECT_EQ(fixture::OrderDataSet::message(take(card(nullptr, nullptr, 1, nullptr))),
            "Function Not available To User.");
}

TEST_F(NVestaInterface, InvalidUtf8ArrivesAsReplacementCharacters) {
  fixture::OrderDataSet set;
  auto format = symbol<decltype(FORMATCUSTOMERNAME)>("FORMATCUSTOMERNAME");
  std::string path = set.path();
  // C3 A9 is a whole character and stays. FF can never occur in UTF-8 and gives one replacement;
  // E2 82 lacks its third byte and gives two, one for each byte.
  auto document = fixture::OrderDataSet::payload(take(format(path.c_str(), "ann", "J\xC3\xA9r\xFF", "Lee\xE2\x82")));
  EXPECT_STREQ(document->child("String").child("CustomerName").text().get(),
               "Lee\xEF\xBF\xBD\xEF\xBF\xBD, J\xC3\xA9r\xEF\xBF\xBD");
}

}  // namespace
