// Producing and drawing the Mid history table of a large watch list, the
// heaviest table a view paints: it should fit in one frame (16 ms).

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "display/layout_factory.h"
#include "display/table_drawing.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "null_canvas.h"
#include "platform/canvas.h"
#include "platform/scripted/fixed_clock.h"

namespace {

using namespace quotarium;

constexpr int kStocks = 500;
constexpr int kSnapshots = 300;

// 500 stocks of 300 snapshots each: 200 intra-day over the last days and 100
// daily ones before them.
std::unique_ptr<Stockwatch> largeStockwatch() {
    auto stockwatch = std::make_unique<Stockwatch>();
    stockwatch->stockAt(0)->name = "FTSE 100";
    for (int s = 1; s < kStocks; ++s) {
        Stock& stock = stockwatch->appendStock("S" + std::to_string(s));
        stock.name = "Stock number " + std::to_string(s);
    }
    for (int s = 0; s < kStocks; ++s) {
        Stock& stock = *stockwatch->stockAt(s);
        for (int i = 0; i < kSnapshots; ++i) {
            Quote quote;
            quote.mid = s == 0 ? 6000 + i : 100 + s + (i % 7) * 0.25 - (i % 3) * 0.5;
            quote.bid = quote.mid - 0.5;
            quote.offer = quote.mid + 0.5;
            quote.change = (i % 5) - 2;
            quote.volume = 1000u * static_cast<unsigned>(i);
            int dayIndex = i < 100 ? i : 100 + (i - 100) / 20;
            quote.date = Date::fromParts(1 + dayIndex % 28, 1 + (dayIndex / 28) % 12, 2025);
            quote.time = Time(9 + i % 8, i % 60);
            stock.addSnapshot(std::make_unique<Snapshot>(quote), 200, 100);
        }
    }
    return stockwatch;
}

const Stockwatch& benchStockwatch() {
    static const std::unique_ptr<Stockwatch> stockwatch = largeStockwatch();
    return *stockwatch;
}

// What a paint does: build the layout, then draw every header and cell.
void BM_MidHistoryTable(benchmark::State& state) {
    const Stockwatch& stockwatch = benchStockwatch();
    FixedClock clock;
    NullCanvas canvas(Size{1600, 1200});
    const TableViewState view{0, kSnapshots, -1};
    for (auto _ : state) {
        auto layout = makeTableLayout(stockwatch, kDisplayHistory, kHistoryMid, view, clock);
        drawTable(canvas, *layout, 10);
        benchmark::DoNotOptimize(layout.get());
    }
    state.counters["cells"] = static_cast<double>(kStocks) * (kSnapshots + 3);
}
BENCHMARK(BM_MidHistoryTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
