// ASSIGNINVENTORYTOLINES on a stock of 1,000,000 rolls against the same on 1,000, as a ratio
// measured in the same run (counter "ratio"): a request of 100 roll lines reserved, then the same
// lines set back to no status, 10 times over. A ratio near 1 shows that every statement of the
// export and of its postings finds its rolls through an index. The benchmark starts a throwaway
// PostgreSQL cluster of its own.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/pg_cluster.h"
#include "order_interface/n_vesta_exports.h"
#include "suite/tenlor/invoice_tables.h"
#include "tools/fixture/sql_data_set.h"

namespace {

constexpr int lines = 100;
constexpr int rounds = 10;
constexpr int smallStock = 1000;
constexpr int largeStock = 1000000;

std::filesystem::path workFolder;
std::unique_ptr<bench::PgCluster> cluster;
double smallTime = 0;

std::string dataSetPath(int stock) { return (workFolder / ("DataSet" + std::to_string(stock))).string(); }

// An invoice of 100 roll lines of 1 each, and `stock` rolls of which every line has its own.
void makeDataSet(int stock) {
  std::string database = "bench" + std::to_string(stock);
  cluster->execute("postgres", "CREATE DATABASE " + database);
  fixture::SqlDataSet data(dataSetPath(stock), rt::SqlOwner{cluster->folder(), database, "postgres", ""}.text());
  InvoiceHeaderRecord header;
  header.SeqNum = 1;
  header.Inv_Num = "INV1";
  data.rows(HeaderDecl, std::span<const InvoiceHeaderRecord>(&header, 1));
  std::vector<InvoiceLineRecord> invoiceLines(lines);
  for (int i = 0; i < lines; ++i) {
    invoiceLines[i].Inv_Num = "INV1";
    invoiceLines[i].Line_Num = static_cast<std::int16_t>(i + 1);
    invoiceLines[i].Pr_Code = "200";
    invoiceLines[i].Quantity = 1;
  }
  data.rows(CustLineDecl, std::span<const InvoiceLineRecord>(invoiceLines));
  cluster->execute(
      database,
      "INSERT INTO dbo.RollInventory (SeqNum, Roll_Num, Pr_Code, Store, Width, Amt_Avail, Inital_Amt, Grs_Cost) "
      "SELECT n, 'R' || lpad(n::text, 7, '0'), '200', 1, 12, 100, 100, 8 FROM generate_series(1, " +
          std::to_string(stock) + ") AS n; ANALYZE");
}

std::string request(int stock, bool assign) {
  std::string xml = "<Request>";
  for (int i = 0; i < lines; ++i) {
    char roll[16];
    std::snprintf(roll, sizeof roll, "R%07d", 1 + i * (stock / lines));
    xml += "<Line><Inv_Num>INV1</Inv_Num><Line_Num>" + std::to_string(i + 1) + "</Line_Num><Roll_Item_Num>" + roll +
           "</Roll_Item_Num><Status>" + (assign ? "R" : "") + "</Status></Line>";
  }
  return xml + "</Request>";
}

double assignRounds(int stock) {
  std::string assign = request(stock, true);
  std::string release = request(stock, false);
  auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < rounds; ++round) {
    std::string reserved = n_vesta::ASSIGNINVENTORYTOLINES(dataSetPath(stock), "bench", assign);
    std::string released = n_vesta::ASSIGNINVENTORYTOLINES(dataSetPath(stock), "bench", release);
    if (reserved.find("Line 100: Assigned") == std::string::npos ||
        released.find("Line 100: UnAssigned") == std::string::npos)
      std::abort();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_AssignOnSmallStock(benchmark::State& state) {
  for (auto _ : state) smallTime = assignRounds(smallStock);
}

void BM_AssignOnLargeStock(benchmark::State& state) {
  for (auto _ : state) state.counters["ratio"] = assignRounds(largeStock) / smallTime;
}

BENCHMARK(BM_AssignOnSmallStock)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssignOnLargeStock)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  workFolder = std::filesystem::temp_directory_path() / ("tarvin_assign_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(workFolder);
  cluster = std::make_unique<bench::PgCluster>("assign");
  makeDataSet(smallStock);
  makeDataSet(largeStock);
  // One round on each first, so that neither measurement pays for a cold cache alone.
  assignRounds(smallStock);
  assignRounds(largeStock);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  cluster.reset();
  std::filesystem::remove_all(workFolder);
  return 0;
}
