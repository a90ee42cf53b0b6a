// GETCITYLIST x10,000 over a data set of 1,000 cities, one of whose names holds a line end and a
// character XML cannot carry, against the plain way of the same answer: the library's statement,
// prepared once on one connection, and its answer written from the rows in one pass, byte for byte
// the library's (checked before the run), the values filtered as the answer must
// (plain_answer.h). Alternated in the same run, measured twice:
// - "GetCityList_x10000": both sides in this process, which runs on, as a host that stays up;
// - "GetCityList_x10000_FreshHosts": both sides in host processes started afresh, 10 a side with
//   1,000 calls each (this program again, run with "--host-batch"), each timing its own calls: the
//   library's first call connects, the plain side connects and prepares in its time. The
//   allocator of a fresh process still gives the memory freed at the end of a call back to the
//   system, to fault it in again at the next; one that ran on has raised its thresholds.
// The database server's time is in the wall time of both sides and in the CPU time of neither: the
// CPU ratio is that of the host's own work. The benchmark starts a throwaway PostgreSQL cluster of
// its own.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "bench/alternated_rounds.h"
#include "bench/order_interface/plain_answer.h"
#include "bench/pg_cluster.h"
#include "order_interface/n_vesta_exports.h"
#include "order_interface/statements.h"
#include "suite/tenlor/company_tables.h"
#include "tools/fixture/sql_data_set.h"

namespace {

constexpr int kCalls = 10000;
constexpr int kCities = 1000;
constexpr int kFreshHosts = 10;
constexpr const char* kHostBatch = "--host-batch";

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

// `value` as the answer's message carries it: what XML carries of it, escaped as text of the
// message's document (its carriage returns as references), and that escaped again as text of the
// result list.
void appendMessageText(std::string& answer, std::string_view value) {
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
std::string plainCityList(PGconn* connection) {
  constexpr std::string_view names[] = {"JOB_CITY", "JOB_STATE", "JOB_COUNTY", "ZIPCODE"};
  PGresult* rows = PQexecPrepared(connection, "cities", 0, nullptr, nullptr, nullptr, 0);
  int count = PQntuples(rows);
  std::string answer;
  answer.reserve(static_cast<std::size_t>(count) * 200 + 128);
  answer += "<ResultList><Result><Success>1</Success><Message>";
  answer += count == 0 ? "&lt;Cities /&gt;\n" : "&lt;Cities&gt;\n";
  for (int r = 0; r < count; ++r) {
    answer += "  &lt;CityInfo&gt;\n";
    for (int c = 0; c < 4; ++c) {
      answer.append("    &lt;").append(names[c]).append("&gt;");
      appendMessageText(answer, std::string_view(PQgetvalue(rows, r, c), PQgetlength(rows, r, c)));
      answer.append("&lt;/").append(names[c]).append("&gt;\n");
    }
    answer += "  &lt;/CityInfo&gt;\n";
  }
  if (count > 0) answer += "&lt;/Cities&gt;\n";
  answer += "</Message></Result></ResultList>";
  PQclear(rows);
  return answer;
}

bench::Took libraryCalls(const std::string& dataSetPath, int calls) {
  std::size_t bytes = 0;
  bench::Took took = bench::timed([&] {
    for (int i = 0; i < calls; ++i) bytes += n_vesta::GETCITYLIST(dataSetPath, "bench").size();
  });
  benchmark::DoNotOptimize(bytes);
  return took;
}

// `calls` answers on a connection prepared outside the time, as the library's, whose connection
// stays open between calls.
bench::Took plainCalls(const std::string& socketFolder, int calls) {
  PGconn* connection = preparedConnection(socketFolder);
  std::size_t bytes = 0;
  bench::Took took = bench::timed([&] {
    for (int i = 0; i < calls; ++i) bytes += plainCityList(connection).size();
  });
  PQfinish(connection);
  benchmark::DoNotOptimize(bytes);
  return took;
}

// The plain side in a fresh host: the connection made and the statement prepared in its time,
// as the library's first call connects in its own.
bench::Took plainCallsConnecting(const std::string& socketFolder, int calls) {
  PGconn* connection = nullptr;
  std::size_t bytes = 0;
  bench::Took took = bench::timed([&] {
    connection = preparedConnection(socketFolder);
    for (int i = 0; i < calls; ++i) bytes += plainCityList(connection).size();
  });
  PQfinish(connection);
  benchmark::DoNotOptimize(bytes);
  return took;
}

// A host process started afresh: "--host-batch library|plain DATASET SOCKET_FOLDER CALLS" makes
// the calls of one side and prints their wall and CPU time in seconds.
int hostBatch(int argc, char** argv) {
  if (argc != 6) return 2;
  std::string side = argv[2];
  int calls = std::atoi(argv[5]);
  bench::Took took = side == "library" ? libraryCalls(argv[3], calls) : plainCallsConnecting(argv[4], calls);
  std::printf("%.9f %.9f\n", took.wall, took.cpu);
  return 0;
}

// The calls of one side made by kFreshHosts host processes started afresh, their times summed.
bench::Took inFreshHosts(const char* side) {
  static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string command = "'" + self + "' " + kHostBatch + " " + side + " '" + dataSet().path() + "' '" +
                        dataSet().cluster.folder() + "' " + std::to_string(kCalls / kFreshHosts);
  bench::Took total;
  for (int host = 0; host < kFreshHosts; ++host) {
    FILE* output = popen(command.c_str(), "r");
    bench::Took took;
    if (output == nullptr || std::fscanf(output, "%lf %lf", &took.wall, &took.cpu) != 2 || pclose(output) != 0)
      std::abort();
    total.wall += took.wall;
    total.cpu += took.cpu;
  }
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == kHostBatch) return hostBatch(argc, argv);
  made = std::make_unique<DataSet>();
  std::string library = n_vesta::GETCITYLIST(dataSet().path(), "bench");
  PGconn* connection = preparedConnection(dataSet().cluster.folder());
  std::string plain = plainCityList(connection);
  PQfinish(connection);
  if (library != plain) {
    std::cerr << "the plain side's answer differs from the library's:\n" << library << "\n" << plain << "\n";
    made.reset();
    return 1;
  }
  const std::string limit = "the same statement prepared once on libpq, its answer written in one pass, byte for byte";
  bench::compare(
      "GetCityList_x10000", {.work = "GETCITYLIST x10,000, long-running host", .limit = limit, .target = {1.3}},
      [] { return libraryCalls(dataSet().path(), kCalls); },
      [] { return plainCalls(dataSet().cluster.folder(), kCalls); });
  bench::compare(
      "GetCityList_x10000_FreshHosts",
      {.work = "GETCITYLIST x10,000, 10 fresh host processes",
       .limit = limit + ", in as many fresh processes",
       .target = {1.3}},
      [] { return inFreshHosts("library"); }, [] { return inFreshHosts("plain"); });
  int status = bench::runAll(argc, argv);
  made.reset();
  return status;
}
