// GETCITYLIST against the same statement, prepared once, and document written straight on libpq
// and pugixml,
// alternated in the same run: 10,000 calls over a data set of 1,000 cities, one of whose names
// holds a line end and a character XML cannot carry. Both sides filter the values as the answer
// must (plain_answer.h), and give the same answer, byte for byte. The database server's
// time is in the wall time of both sides and in the CPU time of neither. The benchmark starts a
// throwaway PostgreSQL cluster of its own.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "bench/alternated_rounds.h"
#include "bench/order_interface/plain_answer.h"
#include "bench/pg_cluster.h"
#include "order_interface/n_vesta_exports.h"
#include "suite/tenlor/company_tables.h"
#include "tools/fixture/sql_data_set.h"

namespace {

constexpr int calls = 10000;
constexpr int cities = 1000;

// The cluster and a data set of 1,000 cities.
struct DataSet {
  bench::PgCluster cluster{"city"};
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarvin_city_bench_" + std::to_string(getpid()));

  DataSet() {
    std::filesystem::create_directories(folder);
    cluster.execute("postgres", "CREATE DATABASE bench");
    fixture::SqlDataSet data(path(), rt::SqlOwner{cluster.folder(), "bench", "postgres", ""}.text());
    std::vector<CountyRecord> rows(cities);
    for (int i = 0; i < cities; ++i) {
      rows[i].Job_City = i == 500 ? "Saint\r\nJohn\x01s" : "City " + std::to_string(i * 7919 % cities);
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

// A connection with the statement prepared on it.
PGconn* preparedConnection() {
  PGconn* connection = dataSet().cluster.connect("bench");
  PQclear(PQprepare(connection, "cities",
                    "SELECT Job_City,Job_State,Job_County,ZipCode FROM dbo.County ORDER BY Job_City", 0, nullptr));
  return connection;
}

// The same document built straight from libpq's rows.
std::string plainCityList(PGconn* connection) {
  PGresult* rows = PQexecPrepared(connection, "cities", 0, nullptr, nullptr, nullptr, 0);
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("Cities");
  const char* names[] = {"JOB_CITY", "JOB_STATE", "JOB_COUNTY", "ZIPCODE"};
  for (int r = 0; r < PQntuples(rows); ++r) {
    pugi::xml_node info = root.append_child("CityInfo");
    for (int c = 0; c < 4; ++c)
      info.append_child(names[c]).text().set(bench::xmlCarried(PQgetvalue(rows, r, c)).c_str());
  }
  PQclear(rows);
  return bench::plainAnswer(document);
}

bench::Took libraryCalls() {
  std::size_t bytes = 0;
  bench::Took took = bench::timed([&] {
    for (int i = 0; i < calls; ++i) bytes += n_vesta::GETCITYLIST(dataSet().path(), "bench").size();
  });
  benchmark::DoNotOptimize(bytes);
  return took;
}

bench::Took plainCalls() {
  PGconn* connection = preparedConnection();
  std::size_t bytes = 0;
  bench::Took took = bench::timed([&] {
    for (int i = 0; i < calls; ++i) bytes += plainCityList(connection).size();
  });
  PQfinish(connection);
  benchmark::DoNotOptimize(bytes);
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  made = std::make_unique<DataSet>();
  std::string library = n_vesta::GETCITYLIST(dataSet().path(), "bench");
  PGconn* connection = preparedConnection();
  std::string plain = plainCityList(connection);
  PQfinish(connection);
  if (library != plain) {
    std::cerr << "the plain side's answer differs from the library's:\n" << library << "\n" << plain << "\n";
    made.reset();
    return 1;
  }
  bench::compare("GetCityList_x10000",
                 {.work = "GETCITYLIST x10,000",
                  .limit = "the same statement and document on libpq + pugixml, filtering as the library must",
                  .target = "<= 1.2",
                  .cpuComparable = false},
                 libraryCalls, plainCalls);
  int status = bench::runAll(argc, argv);
  made.reset();
  return status;
}
