// Drawing a full graph: 300 Snapshots, a filtered primary and twelve
// secondaries (three moving averages and the FTSE 100 overlay among them),
// onto a canvas that discards everything, so that only the layout, the
// passes over the history and the grid count. A redraw should take well
// under 2 ms.

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "graphs/graph_drawing.h"
#include "model/graph_settings.h"
#include "model/preferences.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "null_canvas.h"
#include "platform/canvas.h"

namespace {

using namespace quotarium;

constexpr int kIntraDay = 200;
constexpr int kDaily = 100;

// 100 days of closing prices, then 20 quotes a day for ten days, with a spike
// now and then for the filter to catch, and trailing levels.
void fillHistory(Stock& stock, double base) {
    stock.stopLossPercent = 10;
    stock.startRisePercent = 10;
    int index = 0;
    auto add = [&](Date date, Time time) {
        Quote quote;
        quote.mid = base + (index % 37) * 0.5 + (index % 97 == 0 ? base * 0.1 : 0);
        quote.bid = quote.mid - 0.5;
        quote.offer = quote.mid + 0.5;
        quote.change = (index % 11) - 5;
        quote.volume = 1000u * static_cast<unsigned>(index % 20);
        quote.date = date;
        quote.time = time;
        stock.addSnapshot(std::make_unique<Snapshot>(quote), kIntraDay, kDaily);
        ++index;
    };
    for (int day = 0; day < kDaily; ++day) {
        add(Date::fromParts(1 + day % 28, 1 + day / 28, 2025), Time(17, 30));
    }
    for (int day = 0; day < 10; ++day) {
        for (int quote = 0; quote < kIntraDay / 10; ++quote) {
            add(Date::fromParts(1 + day, 6, 2025), Time(8 + quote / 3, (quote % 3) * 20));
        }
    }
}

void BM_DrawGraph(benchmark::State& state) {
    Stockwatch stockwatch;
    Stock& stock = stockwatch.addStock("TSCO");
    stock.name = "Tesco";
    fillHistory(*stockwatch.findByEpic("UKX"), 8000);
    fillHistory(stock, 300);
    GraphSettings& graphs = stock.graph();
    graphs.pointsShown = kIntraDay + kDaily;
    graphs.createGraph(0, 1);
    graphs.select(0);
    graphs.addSeries(kSeriesBidPrice, 1);
    graphs.addSeries(kSeriesOfferPrice, 1);
    graphs.addSeries(kSeriesSpread, 1);
    graphs.addSeries(kSeriesChange, 1);
    graphs.addSeries(kSeriesVolume, 1);
    graphs.addSeries(kSeriesStopLoss, 0);
    graphs.addSeries(kSeriesStartRise, 0);
    graphs.addSeries(kSeriesVolumeDifference, 1);
    graphs.addSeries(kSeriesOverlay, 1, "UKX");
    graphs.addSeries(kSeriesMovingAverage, 20);
    graphs.addSeries(kSeriesMovingAverage, 40);
    graphs.addSeries(kSeriesMovingAverage, 80);
    if (graphs.series().size() != 13 || stock.snapshotCount() != kIntraDay + kDaily) {
        state.SkipWithError("the graph or the history is not as intended");
        return;
    }
    Preferences preferences;
    NullCanvas canvas(Size{1024, 768});
    for (auto _ : state) {
        drawGraph(canvas, stock, preferences);
    }
}
BENCHMARK(BM_DrawGraph)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
