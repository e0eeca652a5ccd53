// Reading large CSV quote files: the rate, and the heap the reading holds,
// which should not grow with the file. Sizes are in megabytes; the 200 MB
// cases stand for the biggest file anyone is likely to point the update at.

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "model/preferences.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "quote/quote_file.h"
#include "scripted/fixed_clock.h"

namespace {

using namespace quotarium;

enum class Content { kQuotes, kOneLongLine };

// A file of about `megabytes` MB: rows quoting stocks that are not in the
// watch list (so that nothing is added and only the reading is measured),
// or one line without an end.
std::string benchFile(Content content, long megabytes) {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("quotarium-bench-" + std::to_string(static_cast<int>(content)) + "-" +
                         std::to_string(megabytes) + ".csv"))
                           .string();
    if (std::filesystem::exists(path)) {
        return path;
    }
    std::ofstream file(path, std::ios::binary);
    const long bytes = megabytes * 1000 * 1000;
    if (content == Content::kOneLongLine) {
        file << "EPIC,Mid\n";
        const std::string block(1 << 20, 'x');
        for (long written = 0; written < bytes; written += static_cast<long>(block.size())) {
            file << block;
        }
        return path;
    }
    file << "EPIC,Name,Bid,Offer,Mid,Change,High,Low,Open,Volume,Date,Time,Currency\r\n";
    long written = 0;
    for (long row = 0; written < bytes; ++row) {
        std::string line = "X" + std::to_string(row % 100000) +
                           ",\"Company, plc\",\"1,234.5\",1235.5,,+1.5,1240,1230,1232,"
                           "\"1,234,567\",09/12/2026,12:05:30,GBX\r\n";
        file << line;
        written += static_cast<long>(line.size());
    }
    file << "VOD,\"Vodafone\",71,72,71.5,,,,,,,,\r\n";
    return path;
}

void applyLargeFile(benchmark::State& state, Content content) {
    const std::string path = benchFile(content, state.range(0));
    Preferences preferences;
    preferences.autoAddStocks = false;
    FixedClock clock;
    clock.set(2026, 12, 9, 12, 5);
    std::size_t heapGrowth = 0;
    for (auto _ : state) {
        Stockwatch stockwatch;
        stockwatch.appendStock("VOD");
        const std::size_t before = mallinfo2().uordblks;
        QuoteFileOutcome outcome =
            applyQuoteFiles(stockwatch, {{path, "Quote file", ""}}, {}, preferences, clock);
        heapGrowth = std::max(heapGrowth, mallinfo2().uordblks - before);
        benchmark::DoNotOptimize(outcome);
    }
    const double bytes = static_cast<double>(std::filesystem::file_size(path));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
    state.counters["file_MB"] = bytes / 1e6;
    state.counters["heap_kB_held_after"] = static_cast<double>(heapGrowth) / 1e3;
}

void BM_CsvQuotes(benchmark::State& state) {
    applyLargeFile(state, Content::kQuotes);
}
void BM_CsvOneLongLine(benchmark::State& state) {
    applyLargeFile(state, Content::kOneLongLine);
}

BENCHMARK(BM_CsvQuotes)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CsvOneLongLine)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
