// GETCITYLIST over a data set of 1,000 cities (an answer of about 220 kB), one of whose names holds
// a line end and a character XML cannot carry, called as an outside host calls it: through the C
// export of libn_vesta.so loaded with dlopen, N_VESTA_INIT first, each answer freed with
// NVESTA_FREE. Against the plain way of the same answer: the library's statement prepared once on
// one connection, its rows written in one pass into one block reserved once from malloc (256 bytes
// a row), byte for byte the library's (checked before the run), which the host frees with free().
// Both sides run in host processes of their own (this program again, run with "--host"), each
// timing its own work with its page faults, so that each meets the allocator as a host leaves it:
// - "GetCityList_FreshHosts": 6 hosts started afresh, 500 calls each: the library's host loads the
//   library and its first call connects, the plain host connects and prepares, in their time;
// - "GetCityList_LongRunningHost": one host that has run on before its 3,000 calls (many small
//   blocks taken and given back, some kept) and never freed a large block, so the allocator's
//   thresholds are still its first ones.
// The database server's time is in the wall time of both sides and in the CPU time of neither: the
// CPU ratio is that of the host's own work. The benchmark starts a throwaway PostgreSQL cluster of
// its own.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/alternated_rounds.h"
#include "bench/order_interface/plain_answer.h"
#include "bench/pg_cluster.h"
#include "order_interface/statements.h"
#include "suite/tenlor/company_tables.h"
#include "tools/fixture/sql_data_set.h"

namespace {

constexpr int kCities = 1000;
constexpr int kFreshHosts = 6;
constexpr int kCallsInAFreshHost = 500;
constexpr int kCallsInALongRunningHost = 3000;
constexpr const char* kHost = "--host";

// The cluster and a data set of 1,000 cities.
struct DataSet {
  bench::PgCluster cluster{"city"};
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarvin_city_bench_" + std::to_string(getpid()));

  DataSet() {
    std::filesystem::create_directories(folder);
    cluster.execute("postgres", "CREATE DATABASE bench");
    fixture::SqlDataSet data(path(), rt::SqlOwner{cluster.folder(), "bench", "postgres", ""}.text());
    std::vector<CountyRecord> rows(kCities);
    for (int i = 0; i < kCities; ++i) {
      rows[i].Job_City = i == 500 ? "Saint\r\nJohn\x01s" : "City " + std::to_string(i * 7919 % kCities);
      rows[i].Job_State = "ST";
      rows[i].Job_County = "County " + std::to_string(i % 50);
      rows[i].ZipCode = std::to_string(10000 + i);
    }
    data.rows(CountyDecl, std::span<const CountyRecord>(rows));
  }
  ~DataSet() { std::filesystem::remove_all(folder); }
  std::string path() const { return (folder / "DataSet").string(); }
};

// Made in main and ended there, before the library's connections go with the process.
std::unique_ptr<DataSet> made;
DataSet& dataSet() { return *made; }

// A connection to the data set's database with the statement prepared on it.
PGconn* preparedConnection(const std::string& socketFolder) {
  PGconn* connection = bench::PgCluster::connectTo(socketFolder, "bench");
  PQclear(PQprepare(connection, "cities", std::string(statements::CityList).c_str(), 0, nullptr));
  return connection;
}

// The plain host's answer: one block from malloc, reserved once, handed over as the library's.
class PlainBlock {
 public:
  explicit PlainBlock(std::size_t reserve) : data_(static_cast<char*>(std::malloc(reserve + 1))), capacity_(reserve) {}
  PlainBlock& operator+=(std::string_view text) {
    if (size_ + text.size() > capacity_) {
      capacity_ = 2 * (size_ + text.size());
      data_ = static_cast<char*>(std::realloc(data_, capacity_ + 1));
    }
    std::memcpy(data_ + size_, text.data(), text.size());
    size_ += text.size();
    return *this;
  }
  char* release() {
    data_[size_] = '\0';
    return data_;
  }

 private:
  char* data_;
  std::size_t size_ = 0;
  std::size_t capacity_;
};

// `value` as the answer's message carries it: what XML carries of it, escaped as text of the
// message's document (its carriage returns as references), and that escaped again as text of the
// result list.
void appendMessageText(PlainBlock& answer, std::string_view value) {
  bench::forEachCarried(value, [&answer](std::string_view character) {
    switch (character[0]) {
      case '&': answer += "&amp;amp;"; break;
      case '<': answer += "&amp;lt;"; break;
      case '>': answer += "&amp;gt;"; break;
      case '\r': answer += "&amp;#13;"; break;
      default: answer += character;
    }
  });
}

// The answer written in one pass from libpq's rows: a one-result list whose message is the
// document of the cities laid out with indents, its markup escaped as the message's text.
char* plainCityList(PGconn* connection) {
  constexpr std::string_view names[] = {"JOB_CITY", "JOB_STATE", "JOB_COUNTY", "ZIPCODE"};
  PGresult* rows = PQexecPrepared(connection, "cities", 0, nullptr, nullptr, nullptr, 0);
  int count = PQntuples(rows);
  PlainBlock answer(static_cast<std::size_t>(count) * 256 + 128);
  answer += "<ResultList><Result><Success>1</Success><Message>";
  answer += count == 0 ? "&lt;Cities /&gt;\n" : "&lt;Cities&gt;\n";
  for (int r = 0; r < count; ++r) {
    answer += "  &lt;CityInfo&gt;\n";
    for (int c = 0; c < 4; ++c) {
      answer += "    &lt;";
      answer += names[c];
      answer += "&gt;";
      appendMessageText(answer, std::string_view(PQgetvalue(rows, r, c), PQgetlength(rows, r, c)));
      answer += "&lt;/";
      answer += names[c];
      answer += "&gt;\n";
    }
    answer += "  &lt;/CityInfo&gt;\n";
  }
  if (count > 0) answer += "&lt;/Cities&gt;\n";
  answer += "</Message></Result></ResultList>";
  PQclear(rows);
  return answer.release();
}

// The library as a host loads it: its C exports, resolved from libn_vesta.so.
struct LoadedLibrary {
  void* handle = dlopen(N_VESTA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  char* (*cities)(const char*, const char*) = nullptr;
  void (*release)(char*) = nullptr;

  LoadedLibrary() {
    if (handle == nullptr) {
      std::cerr << dlerror() << "\n";
      std::abort();
    }
    reinterpret_cast<void (*)(void*, void*)>(dlsym(handle, "N_VESTA_INIT"))(nullptr, nullptr);
    cities = reinterpret_cast<char* (*)(const char*, const char*)>(dlsym(handle, "GETCITYLIST"));
    release = reinterpret_cast<void (*)(char*)>(dlsym(handle, "NVESTA_FREE"));
  }
};

// A host that has run on before: many small blocks taken and given back, one in ten kept, none
// large, as a host that served other work for a while.
std::vector<void*> runOnAsALongRunningHost() {
  std::vector<void*> kept;
  for (int n = 0; n < 200000; ++n) {
    void* block = std::malloc(32 + static_cast<std::size_t>(n) * 37 % 1000);
    std::memset(block, 1, 32);
    if (n % 10 == 0) {
      kept.push_back(block);
    } else {
      std::free(block);
    }
  }
  return kept;
}

// A host: "--host library|plain fresh|long DATASET SOCKET_FOLDER CALLS" makes the calls of one side
// (the library loaded, or the connection made and the statement prepared, in its time) and prints
// their wall and CPU time in seconds and their minor page faults.
int host(int argc, char** argv) {
  if (argc != 7) return 2;
  std::string side = argv[2];
  std::string dataSetPath = argv[4];
  int calls = std::atoi(argv[6]);
  std::vector<void*> kept;
  if (std::string_view(argv[3]) == "long") kept = runOnAsALongRunningHost();
  std::size_t bytes = 0;
  bench::Took took = bench::timed([&] {
    if (side == "library") {
      LoadedLibrary library;
      for (int i = 0; i < calls; ++i) {
        char* answer = library.cities(dataSetPath.c_str(), "bench");
        bytes += std::strlen(answer);
        library.release(answer);
      }
    } else {
      PGconn* connection = preparedConnection(argv[5]);
      for (int i = 0; i < calls; ++i) {
        char* answer = plainCityList(connection);
        bytes += std::strlen(answer);
        std::free(answer);
      }
      PQfinish(connection);
    }
  });
  benchmark::DoNotOptimize(bytes);
  for (void* block : kept) std::free(block);
  std::printf("%.9f %.9f %.0f\n", took.wall, took.cpu, took.faults);
  return 0;
}

// The calls of one side made by `hosts` host processes, their times and faults summed.
bench::Took inHosts(const char* side, const char* kind, int hosts, int calls) {
  static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string command = "'" + self + "' " + kHost + " " + side + " " + kind + " '" + dataSet().path() + "' '" +
                        dataSet().cluster.folder() + "' " + std::to_string(calls);
  bench::Took total;
  for (int n = 0; n < hosts; ++n) {
    FILE* output = popen(command.c_str(), "r");
    bench::Took took;
    if (output == nullptr || std::fscanf(output, "%lf %lf %lf", &took.wall, &took.cpu, &took.faults) != 3 ||
        pclose(output) != 0)
      std::abort();
    total.wall += took.wall;
    total.cpu += took.cpu;
    total.faults += took.faults;
  }
  return total;
}

// One answer of each side, to see that they are the same text.
std::string libraryAnswer() {
  LoadedLibrary library;
  char* answer = library.cities(dataSet().path().c_str(), "bench");
  std::string text = answer;
  library.release(answer);
  return text;
}

std::string plainAnswer() {
  PGconn* connection = preparedConnection(dataSet().cluster.folder());
  char* answer = plainCityList(connection);
  std::string text = answer;
  std::free(answer);
  PQfinish(connection);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == kHost) return host(argc, argv);
  made = std::make_unique<DataSet>();
  std::string library = libraryAnswer();
  std::string plain = plainAnswer();
  if (library != plain) {
    std::cerr << "the plain side's answer differs from the library's:\n" << library << "\n" << plain << "\n";
    made.reset();
    return 1;
  }
  const std::string limit =
      "the same statement prepared once on libpq, its answer written in one pass into one block reserved once, byte "
      "for byte";
  bench::compare(
      "GetCityList_FreshHosts",
      {.work = "GETCITYLIST x3,000 through the C export, 6 fresh hosts",
       .limit = limit + ", in as many fresh hosts",
       .target = {1.3},
       .faults = true},
      [] { return inHosts("library", "fresh", kFreshHosts, kCallsInAFreshHost); },
      [] { return inHosts("plain", "fresh", kFreshHosts, kCallsInAFreshHost); });
  bench::compare(
      "GetCityList_LongRunningHost",
      {.work = "GETCITYLIST x3,000 through the C export, a host that ran on and never freed a large block",
       .limit = limit + ", in such a host",
       .target = {1.3},
       .faults = true},
      [] { return inHosts("library", "long", 1, kCallsInALongRunningHost); },
      [] { return inHosts("plain", "long", 1, kCallsInALongRunningHost); });
  int status = bench::runAll(argc, argv);
  made.reset();
  return status;
}
