// GETCITYLIST against the same statement and document written straight on libpq and pugixml, as
// a ratio measured in the same run (counter "ratio"): 10,000 calls over a data set of 1,000
// cities. The benchmark starts a throwaway PostgreSQL cluster of its own (tests/support/pg-cluster)
// in a temporary folder and stops it at the end.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "order_interface/n_vesta_exports.h"
#include "runtime/data/sql_server.h"
#include "suite/tenlor/company_tables.h"
#include "tools/fixture/sql_data_set.h"

namespace {

constexpr int calls = 10000;
constexpr int cities = 1000;

std::filesystem::path workFolder;
std::string clusterFolder;
double libraryTime = 0;

void cluster(const char* command) {
  std::string line = std::string(PG_CLUSTER_SCRIPT) + " " + command + " " + clusterFolder;
  if (std::system(line.c_str()) != 0) std::abort();
}

void runOnMaintenance(const std::string& sql) {
  const char* keys[] = {"host", "dbname", "user", nullptr};
  const char* values[] = {clusterFolder.c_str(), "postgres", "postgres", nullptr};
  PGconn* connection = PQconnectdbParams(keys, values, 0);
  PQclear(PQexec(connection, sql.c_str()));
  PQfinish(connection);
}

std::string dataSetPath() { return (workFolder / "DataSet").string(); }

void makeDataSet() {
  workFolder = std::filesystem::temp_directory_path() / ("tarvin_city_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(workFolder);
  clusterFolder = "/tmp/tarvin-pg-bench-" + std::to_string(getpid());
  cluster("start");
  runOnMaintenance("CREATE DATABASE bench");
  fixture::SqlDataSet data(dataSetPath(), rt::SqlOwner{clusterFolder, "bench", "postgres", ""}.text());
  std::vector<CountyRecord> rows(cities);
  for (int i = 0; i < cities; ++i) {
    rows[i].Job_City = "City " + std::to_string(i * 7919 % cities);
    rows[i].Job_State = "ST";
    rows[i].Job_County = "County " + std::to_string(i % 50);
    rows[i].ZipCode = std::to_string(10000 + i);
  }
  data.rows(CountyDecl, std::span<const CountyRecord>(rows));
}

// The same document built straight from libpq's rows.
std::string plainCityList(PGconn* connection) {
  PGresult* rows = PQexec(connection, "SELECT Job_City,Job_State,Job_County,ZipCode FROM dbo.County ORDER BY Job_City");
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("Cities");
  const char* names[] = {"JOB_CITY", "JOB_STATE", "JOB_COUNTY", "ZIPCODE"};
  for (int r = 0; r < PQntuples(rows); ++r) {
    pugi::xml_node info = root.append_child("CityInfo");
    for (int c = 0; c < 4; ++c) info.append_child(names[c]).text().set(PQgetvalue(rows, r, c));
  }
  PQclear(rows);
  std::ostringstream text;
  document.save(text, "  ", pugi::format_indent | pugi::format_no_declaration);
  pugi::xml_document list;
  pugi::xml_node result = list.append_child("ResultList").append_child("Result");
  result.append_child("Success").text().set(1);
  result.append_child("Message").text().set(text.str().c_str());
  std::ostringstream reply;
  list.save(reply, "", pugi::format_raw | pugi::format_no_declaration);
  return reply.str();
}

void BM_GetCityList(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) bytes += n_vesta::GETCITYLIST(dataSetPath(), "bench").size();
    libraryTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["bytes_per_call"] = static_cast<double>(bytes) / calls;
}

void BM_PlainLibpq(benchmark::State& state) {
  const char* keys[] = {"host", "dbname", "user", nullptr};
  const char* values[] = {clusterFolder.c_str(), "bench", "postgres", nullptr};
  PGconn* connection = PQconnectdbParams(keys, values, 0);
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) bytes += plainCityList(connection).size();
    double plain = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["ratio"] = libraryTime / plain;
  }
  state.counters["bytes_per_call"] = static_cast<double>(bytes) / calls;
  PQfinish(connection);
}

BENCHMARK(BM_GetCityList)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLibpq)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  makeDataSet();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  rt::closeSqlConnections();
  cluster("stop");
  std::filesystem::remove_all(workFolder);
  return 0;
}
