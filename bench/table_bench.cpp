// Producing and drawing the Mid history table of a large watch list, the
// heaviest table a view paints: it should fit in one frame (16 ms).

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "large_watch_list.h"

#include "display/layout_factory.h"
#include "display/table_drawing.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "null_canvas.h"
#include "platform/canvas.h"
#include "scripted/fixed_clock.h"

namespace {

using namespace quotarium;

const Stockwatch& benchStockwatch() {
    static const std::unique_ptr<Stockwatch> stockwatch = largeWatchList();
    return *stockwatch;
}

// What a paint does: build the layout, then draw every header and cell.
void BM_MidHistoryTable(benchmark::State& state) {
    const Stockwatch& stockwatch = benchStockwatch();
    FixedClock clock;
    NullCanvas canvas(Size{1600, 1200});
    const TableViewState view{0, kLargeSnapshots, -1};
    for (auto _ : state) {
        auto layout = makeTableLayout(stockwatch, kDisplayHistory, kHistoryMid, view, clock);
        drawTable(canvas, *layout, 10);
        benchmark::DoNotOptimize(layout.get());
    }
    state.counters["cells"] = static_cast<double>(kLargeStocks) * (kLargeSnapshots + 3);
}
BENCHMARK(BM_MidHistoryTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
