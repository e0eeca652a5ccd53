// Loading and saving large watch lists, beside a plain read of the same
// file's bytes into a new buffer: the file code should cost little more than
// the disk. Sizes are chosen by stock count: 500 stocks of 300 Snapshots make
// a 6.4 MB file, 2,000 make 25 MB.

#include <malloc.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/file_io.h"
#include "persistence/watch_list_file.h"

namespace {

using namespace quotarium;

constexpr int kSnapshots = 300;
constexpr int kSmallList = 500;   // 6.4 MB
constexpr int kLargeList = 2000;  // 25 MB

// `stocks` stocks of 300 Snapshots each: 200 intra-day over the last days and
// 100 daily ones before them, at prices whose deltas fit the current layout.
std::unique_ptr<Stockwatch> largeStockwatch(int stocks) {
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
            quote.mid = s == 0 ? 6000 + i : 100 + s % 500 + i * 0.25;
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

// The saved watch list of `stocks` stocks, written once per run.
const std::string& benchFile(int stocks) {
    static std::map<int, std::string> paths;
    auto known = paths.find(stocks);
    if (known != paths.end()) {
        return known->second;
    }
    std::string file =
        (std::filesystem::temp_directory_path() /
         ("quotarium-bench-" + std::to_string(getpid()) + "-" + std::to_string(stocks) + ".qtw"))
            .string();
    writeStockwatchFile(file, *largeStockwatch(stocks));
    return paths.emplace(stocks, file).first->second;
}

void removeBenchFiles() {
    for (int stocks : {kSmallList, kLargeList}) {
        std::filesystem::remove(benchFile(stocks));
    }
}

// The file read into a buffer allocated for it, as a loader must: size, then
// one read.
void BM_ReadIntoNewBuffer(benchmark::State& state) {
    const std::string& path = benchFile(static_cast<int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::string bytes;
        bytes.resize(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
        size = bytes.size();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_ReadIntoNewBuffer)->Arg(kSmallList)->Arg(kLargeList)->Unit(benchmark::kMillisecond);

// The same read into a buffer kept from the last one: the page cache at its
// fastest, for reference.
void BM_ReadIntoWarmBuffer(benchmark::State& state) {
    const std::string& path = benchFile(static_cast<int>(state.range(0)));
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
// read the file in pieces and put each 42-byte record, unchanged, into a
// Snapshot-sized slot of one block per stock, decoding nothing. A loader can
// come near this figure but not below it.
void BM_CopyRecordsIntoSlots(benchmark::State& state) {
    constexpr std::size_t kRecordSize = 42;
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    struct Slot {
        char bytes[sizeof(Snapshot)];
    };
    const std::string& path = benchFile(static_cast<int>(state.range(0)));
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
                std::memcpy(slot->bytes, record, kRecordSize);
                std::memset(slot->bytes + kRecordSize, 0, sizeof(Slot) - kRecordSize);
                ++slot;
                --slotsLeft;
            }
        }
        benchmark::DoNotOptimize(stocks.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyRecordsIntoSlots)->Arg(kSmallList)->Arg(kLargeList)->Unit(benchmark::kMillisecond);

// A load, including freeing the list loaded before, as opening one file after
// another does. Reports the heap a loaded list holds against its file's size.
void BM_Load(benchmark::State& state) {
    const std::string& path = benchFile(static_cast<int>(state.range(0)));
    std::string error;
    for (auto _ : state) {
        auto stockwatch = readStockwatchFile(path, error);
        benchmark::DoNotOptimize(stockwatch.get());
    }
    std::size_t before = mallinfo2().uordblks;
    auto held = readStockwatchFile(path, error);
    std::size_t heapGrowth = mallinfo2().uordblks - before;
    auto fileSize = std::filesystem::file_size(path);
    state.counters["file_MB"] = static_cast<double>(fileSize) / 1e6;
    state.counters["memory_per_file_byte"] = static_cast<double>(heapGrowth) / fileSize;
}
BENCHMARK(BM_Load)->Arg(kSmallList)->Arg(kLargeList)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    std::string error;
    auto stockwatch = readStockwatchFile(benchFile(kSmallList), error);
    std::string target = benchFile(kSmallList) + ".saved";
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeStockwatchFile(target, *stockwatch));
    }
    std::filesystem::remove(target);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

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
