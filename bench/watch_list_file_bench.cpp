// Loading and saving large watch lists, beside a plain read of the same
// file's bytes into a new buffer: the file code should cost little more than
// the disk. Files of 6.4 MB and 25 MB, in both layouts a list is saved in:
// with every price near its mid, 500 and 2,000 stocks of 300 Snapshots in
// 42-byte records; with the FTSE 100 at today's level (above 8,192, too far
// from its "not known" prices of 0), 363 and 1,452 stocks with f32 prices in
// 58-byte records.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/file_io.h"
#include "persistence/watch_list_file.h"

namespace {

using namespace quotarium;

constexpr int kSnapshots = 300;
constexpr int kSmallList = 500;
constexpr int kLargeList = 2000;
constexpr int kSmallFloatList = 363;
constexpr int kLargeFloatList = 1452;

// The second argument of the benchmarks: the layout the list is saved in.
constexpr int kDeltaRecords = 0;  // 42-byte records
constexpr int kFloatPrices = 1;   // f32 prices, 58-byte records

constexpr std::size_t recordSize(int layout) {
    return layout == kFloatPrices ? 58 : 42;
}

// `stocks` stocks of 300 Snapshots each: 200 intra-day over the last days and
// 100 daily ones before them; the FTSE 100 at a level that gives `layout`.
std::unique_ptr<Stockwatch> largeStockwatch(int stocks, int layout) {
    auto stockwatch = std::make_unique<Stockwatch>();
    stockwatch->stockAt(0)->name = "FTSE 100";
    for (int s = 1; s < stocks; ++s) {
        Stock& stock = stockwatch->appendStock("S" + std::to_string(s));
        stock.name = "Stock number " + std::to_string(s);
        stock.notes = {"A note about this stock"};
    }
    for (int s = 0; s < stocks; ++s) {
        Stock& stock = *stockwatch->stockAt(s);
        stock.stopLossPercent = 10;
        for (int i = 0; i < kSnapshots; ++i) {
            Quote quote;
            const double ftse = layout == kFloatPrices ? 9700 : 6000;
            quote.mid = s == 0 ? ftse + i : 100 + s % 500 + i * 0.25;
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

// The saved watch list of `stocks` stocks in `layout`, written once per run.
const std::string& benchFile(int stocks, int layout) {
    static std::map<std::pair<int, int>, std::string> paths;
    auto known = paths.find({stocks, layout});
    if (known != paths.end()) {
        return known->second;
    }
    std::string file = (std::filesystem::temp_directory_path() /
                        ("quotarium-bench-" + std::to_string(getpid()) + "-" +
                         std::to_string(stocks) + "-" + std::to_string(layout) + ".qtw"))
                           .string();
    writeStockwatchFile(file, *largeStockwatch(stocks, layout));
    return paths.emplace(std::make_pair(stocks, layout), file).first->second;
}

// The file of the benchmark's arguments (stocks, layout), or none, with the
// benchmark failed, when it is not saved in the layout asked for.
const std::string* argumentFile(benchmark::State& state) {
    const int layout = static_cast<int>(state.range(1));
    const std::string& path = benchFile(static_cast<int>(state.range(0)), layout);
    float version = 0;
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(&version), sizeof version);
    if (version != (layout == kFloatPrices ? 2.17f : 2.21f)) {
        state.SkipWithError("the list is not saved in the layout asked for");
        return nullptr;
    }
    return &path;
}

// The lists of 6.4 MB and 25 MB in both layouts: (stocks, layout).
constexpr std::pair<int, int> kLists[] = {{kSmallList, kDeltaRecords},
                                          {kLargeList, kDeltaRecords},
                                          {kSmallFloatList, kFloatPrices},
                                          {kLargeFloatList, kFloatPrices}};

void removeBenchFiles() {
    for (auto [stocks, layout] : kLists) {
        std::filesystem::remove(benchFile(stocks, layout));
    }
}

void everyList(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"stocks", "float_prices"});
    for (auto [stocks, layout] : kLists) {
        benchmark->Args({stocks, layout});
    }
    benchmark->Unit(benchmark::kMillisecond);
}

// The file read into a buffer allocated for it, as a loader must: size, then
// one read.
void BM_ReadIntoNewBuffer(benchmark::State& state) {
    const std::string* path = argumentFile(state);
    if (!path) {
        return;
    }
    std::size_t size = 0;
    for (auto _ : state) {
        std::ifstream in(*path, std::ios::binary | std::ios::ate);
        std::string bytes;
        bytes.resize(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
        size = bytes.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ReadIntoNewBuffer)->Apply(everyList);

// The same read into a buffer kept from the last one: the page cache at its
// fastest, for reference.
void BM_ReadIntoWarmBuffer(benchmark::State& state) {
    const std::string& path = benchFile(static_cast<int>(state.range(0)), kDeltaRecords);
    std::string bytes;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        bytes.resize(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadIntoWarmBuffer)->Arg(kSmallList)->Unit(benchmark::kMillisecond);

// The least that any load holding decoded Snapshots must do, for reference:
// read the file in pieces and put each record, unchanged, into a
// Snapshot-sized slot of one block per stock, decoding nothing (a slot takes
// as much of a record as it holds). A loader can come near this figure but
// not below it.
template <std::size_t kRecordSize>
void copyRecordsIntoSlots(benchmark::State& state, const std::string& path) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    struct Slot {
        char bytes[sizeof(Snapshot)];
    };
    constexpr std::size_t kCopied = std::min(kRecordSize, sizeof(Slot));
    std::vector<char> piece(kPiece);
    for (auto _ : state) {
        std::vector<std::unique_ptr<Slot[]>> stocks;
        std::ifstream in(path, std::ios::binary);
        Slot* slot = nullptr;
        int slotsLeft = 0;
        while (in.read(piece.data(), kPiece) || in.gcount() > 0) {
            const std::size_t records = static_cast<std::size_t>(in.gcount()) / kRecordSize;
            const char* record = piece.data();
            for (std::size_t i = 0; i < records; ++i, record += kRecordSize) {
                if (slotsLeft == 0) {
                    stocks.emplace_back(std::make_unique_for_overwrite<Slot[]>(kSnapshots));
                    slot = stocks.back().get();
                    slotsLeft = kSnapshots;
                }
                std::memcpy(slot->bytes, record, kCopied);
                std::memset(slot->bytes + kCopied, 0, sizeof(Slot) - kCopied);
                ++slot;
                --slotsLeft;
            }
        }
        benchmark::DoNotOptimize(stocks.data());
        benchmark::ClobberMemory();
    }
}

void BM_CopyRecordsIntoSlots(benchmark::State& state) {
    const std::string* path = argumentFile(state);
    if (!path) {
        return;
    }
    if (state.range(1) == kFloatPrices) {
        copyRecordsIntoSlots<recordSize(kFloatPrices)>(state, *path);
    } else {
        copyRecordsIntoSlots<recordSize(kDeltaRecords)>(state, *path);
    }
}
BENCHMARK(BM_CopyRecordsIntoSlots)->Apply(everyList);

// A load, including freeing the list loaded before, as opening one file after
// another does. Reports the heap a loaded list holds against its file's size.
void BM_Load(benchmark::State& state) {
    const std::string* path = argumentFile(state);
    if (!path) {
        return;
    }
    std::string error;
    for (auto _ : state) {
        auto stockwatch = readStockwatchFile(*path, error);
        benchmark::DoNotOptimize(stockwatch.get());
    }
    std::size_t before = mallinfo2().uordblks;
    auto held = readStockwatchFile(*path, error);
    std::size_t heapGrowth = mallinfo2().uordblks - before;
    auto fileSize = std::filesystem::file_size(*path);
    state.counters["file_MB"] = static_cast<double>(fileSize) / 1e6;
    state.counters["memory_per_file_byte"] = static_cast<double>(heapGrowth) / fileSize;
}
BENCHMARK(BM_Load)->Apply(everyList);

void BM_Save(benchmark::State& state) {
    const std::string* path = argumentFile(state);
    if (!path) {
        return;
    }
    std::string error;
    auto stockwatch = readStockwatchFile(*path, error);
    std::string target = *path + ".saved";
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeStockwatchFile(target, *stockwatch));
    }
    std::filesystem::remove(target);
}
BENCHMARK(BM_Save)
    ->ArgNames({"stocks", "float_prices"})
    ->Args({kSmallList, kDeltaRecords})
    ->Args({kSmallFloatList, kFloatPrices})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    removeBenchFiles();
    return 0;
}
