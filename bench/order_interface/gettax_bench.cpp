// GETTAX x10,000 through the library (set-up, the three rate look-ups of a call with labour lines,
// the document and its result list, tear-down) against the same statements, text for text, on
// plain libpq with statements prepared once on one connection, building the same document with
// pugixml; alternated in the same run. The set-up of every call opens the parameter table
// POSCONFIG, which asks the server whether the table is there with the columns it is declared
// with: the plain side asks the same, with the same statement, before its look-ups. The database server's time is in
// the wall time of both sides and in the CPU time of neither, so the table shows only the wall-time ratio. The
// benchmark starts a throwaway PostgreSQL cluster of its own.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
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
#include "suite/tenlor/inventory_tables.h"
#include "tools/fixture/sql_data_set.h"

namespace {

constexpr int kCalls = 10000;
constexpr int kStores = 100;
constexpr const char* kRates =
    "SELECT concat_ws('|', SalesRate, MiscRate, UseRate) FROM dbo.TaxRate WHERE Store = $1 AND Zip IN ($2, '') "
    "ORDER BY Zip DESC LIMIT 1";
// What the open of POSCONFIG asks.
constexpr const char* kParameterTable =
    "SELECT _id,_v,\"configkey\",\"configvalue\" FROM \"dbo\".\"posconfig\" LIMIT 0";

// The cluster and a data set of 100 stores, each with a rate for its zip code and a default rate.
struct DataSet {
  bench::PgCluster cluster{"gettax"};
  std::filesystem::path folder = std::filesystem::temp_directory_path() / ("tarvin_gettax_" + std::to_string(getpid()));

  DataSet() {
    std::filesystem::create_directories(folder);
    cluster.execute("postgres", "CREATE DATABASE bench");
    fixture::SqlDataSet data(folder / "DataSet", rt::SqlOwner{cluster.folder(), "bench", "postgres", ""}.text());
    std::vector<TaxRateRecord> rates;
    for (int store = 1; store <= kStores; ++store) {
      for (std::string zip : {std::string(), zipOf(store)}) {
        TaxRateRecord& rate = rates.emplace_back();
        rate.Store = store;
        rate.Zip = zip;
        rate.SalesRate = 5 + store % 4;
        rate.MiscRate = 1;
        rate.UseRate = zip.empty() ? 2 : 3;
      }
    }
    data.rows(TaxRateDecl, std::span<const TaxRateRecord>(rates));
  }
  ~DataSet() { std::filesystem::remove_all(folder); }
  std::string path() const { return (folder / "DataSet").string(); }
  static std::string zipOf(int store) { return std::to_string(10000 + store); }
};

// Made in main and ended there, before the library's connections go with the process.
std::unique_ptr<DataSet> made;
DataSet& dataSet() { return *made; }

std::string libraryCall(int i) {
  int store = i % kStores + 1;
  return n_vesta::GETTAX(dataSet().path(), "bench", store, "Harbour", "HB", DataSet::zipOf(store), 100 + i % 7, 50, 10,
                         1);
}

// The rate n ("sales|misc|use") of a look-up's one value.
double part(const char* text, int n) {
  std::string value = text;
  for (int i = 0; i < n; ++i) value = value.substr(value.find('|') + 1);
  return std::atof(value.substr(0, value.find('|')).c_str());
}

double round2(double value) { return std::round(value * 100.0) / 100.0; }

std::string realText(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  return text;
}

// One rate of a store and zip code, by the prepared look-up.
double rate(PGconn* connection, int store, const std::string& zip, int n) {
  std::string storeText = std::to_string(store);
  const char* values[] = {storeText.c_str(), zip.c_str()};
  PGresult* result = PQexecPrepared(connection, "rates", 2, values, nullptr, nullptr, 0);
  double value = PQntuples(result) == 1 ? part(PQgetvalue(result, 0, 0), n) : 0;
  PQclear(result);
  return value;
}

// Whether the parameter table is there with its columns.
void checkParameterTable(PGconn* connection) {
  PGresult* result = PQexecPrepared(connection, "parameters", 0, nullptr, nullptr, nullptr, 0);
  if (PQresultStatus(result) != PGRES_TUPLES_OK) std::abort();
  PQclear(result);
}

// The statements of a call, prepared once on the connection.
void prepare(PGconn* connection) {
  PQclear(PQprepare(connection, "rates", kRates, 2, nullptr));
  PQclear(PQprepare(connection, "parameters", kParameterTable, 0, nullptr));
}

// The taxes of call i as the library computes them with labour lines, in the same document.
std::string plainCall(PGconn* connection, int i) {
  checkParameterTable(connection);
  int store = i % kStores + 1;
  std::string zip = DataSet::zipOf(store);
  double material = 100 + i % 7, labor = 50, misc = 10;
  double salesTax = round2(misc * rate(connection, store, zip, 0) / 100.0);
  double miscTax = round2((material + labor + misc) * rate(connection, store, zip, 1) / 100.0);
  double useTax = round2(material * rate(connection, store, zip, 2) / 100.0);
  pugi::xml_document document;
  pugi::xml_node info = document.append_child("TaxInfo");
  info.append_child("SalesTax").text().set(realText(salesTax).c_str());
  info.append_child("MiscTax").text().set(realText(miscTax).c_str());
  info.append_child("UseTax").text().set(realText(useTax).c_str());
  return bench::plainAnswer(document);
}

bench::Took libraryCalls() {
  std::size_t bytes = 0;
  bench::Took took = bench::timed([&] {
    for (int i = 0; i < kCalls; ++i) bytes += libraryCall(i).size();
  });
  benchmark::DoNotOptimize(bytes);
  return took;
}

bench::Took plainCalls() {
  PGconn* connection = dataSet().cluster.connect("bench");
  prepare(connection);
  std::size_t bytes = 0;
  bench::Took took = bench::timed([&] {
    for (int i = 0; i < kCalls; ++i) bytes += plainCall(connection, i).size();
  });
  PQfinish(connection);
  benchmark::DoNotOptimize(bytes);
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  made = std::make_unique<DataSet>();
  std::string library = libraryCall(3);
  PGconn* connection = dataSet().cluster.connect("bench");
  prepare(connection);
  std::string plain = plainCall(connection, 3);
  PQfinish(connection);
  if (library != plain) {
    std::cerr << "the plain side's answer differs from the library's:\n" << library << "\n" << plain << "\n";
    made.reset();
    return 1;
  }
  bench::compare("GetTax_x10000",
                 {.work = "GETTAX x10,000",
                  .limit = "the same statements (the parameter table's check and the rates) and text on libpq, "
                           "prepared once",
                  .target = {2},
                  .cpuComparable = false},
                 libraryCalls, plainCalls);
  int status = bench::runAll(argc, argv);
  made.reset();
  return status;
}
