// Loading and saving a large watch list, beside a plain read of the same
// file's bytes: the file code should cost little more than the disk.

#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/file_io.h"
#include "persistence/watch_list_file.h"

namespace {

using namespace quotarium;

constexpr int kStocks = 500;
constexpr int kSnapshots = 300;

// 500 stocks of 300 Snapshots each: 200 intra-day over the last days and 100
// daily ones before them, at prices whose deltas fit the current layout.
std::unique_ptr<Stockwatch> largeStockwatch() {
    auto stockwatch = std::make_unique<Stockwatch>();
    stockwatch->stockAt(0)->name = "FTSE 100";
    for (int s = 1; s < kStocks; ++s) {
        Stock& stock = stockwatch->appendStock("S" + std::to_string(s));
        stock.name = "Stock number " + std::to_string(s);
        stock.notes = {"A note about this stock"};
    }
    for (int s = 0; s < kStocks; ++s) {
        Stock& stock = *stockwatch->stockAt(s);
        stock.stopLossPercent = 10;
        for (int i = 0; i < kSnapshots; ++i) {
            Quote quote;
            quote.mid = s == 0 ? 6000 + i : 100 + s + i * 0.25;
            quote.bid = quote.mid - 0.5;
            quote.offer = quote.mid + 0.5;
            quote.change = 1.25;
            quote.high = quote.mid + 3;
            quote.low = quote.mid - 3;
            quote.open = quote.mid - 1;
            quote.volume = 1000u * static_cast<unsigned>(i);
            int dayIndex = i < 100 ? i : 100 + (i - 100) / 20;
            quote.date = Date::fromParts(1 + dayIndex % 28, 1 + (dayIndex / 28) % 12, 2025);
            quote.time = Time(9 + i % 8, i % 60);
            stock.addSnapshot(std::make_unique<Snapshot>(quote), 200, 100);
        }
    }
    return stockwatch;
}

const std::string& benchFile() {
    static const std::string path = [] {
        std::string file =
            (std::filesystem::temp_directory_path() / "quotarium-bench.qtw").string();
        writeStockwatchFile(file, *largeStockwatch());
        return file;
    }();
    return path;
}

void BM_PlainRead(benchmark::State& state) {
    std::string bytes;
    for (auto _ : state) {
        // The fastest plain read the standard library offers: size, then one read.
        std::ifstream in(benchFile(), std::ios::binary | std::ios::ate);
        bytes.resize(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    std::string error;
    for (auto _ : state) {
        auto stockwatch = readStockwatchFile(benchFile(), error);
        benchmark::DoNotOptimize(stockwatch.get());
    }
    // Memory held by a loaded watch list, against the size of its file.
    std::size_t before = mallinfo2().uordblks;
    auto held = readStockwatchFile(benchFile(), error);
    std::size_t heapGrowth = mallinfo2().uordblks - before;
    auto fileSize = std::filesystem::file_size(benchFile());
    state.counters["file_MB"] = static_cast<double>(fileSize) / 1e6;
    state.counters["memory_per_file_byte"] = static_cast<double>(heapGrowth) / fileSize;
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    std::string error;
    auto stockwatch = readStockwatchFile(benchFile(), error);
    std::string target = benchFile() + ".saved";
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeStockwatchFile(target, *stockwatch));
    }
    std::filesystem::remove(target);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
