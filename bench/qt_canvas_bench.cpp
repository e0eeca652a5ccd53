// Painting a large table through the Qt canvas onto a window-sized image, as
// the desktop program's view does: one paint should fit in one frame (16 ms).

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "display/layout_factory.h"
#include "display/table_drawing.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "platform/qt/qt_canvas.h"
#include "platform/scripted/fixed_clock.h"

namespace {

using namespace quotarium;

constexpr int kStocks = 500;
constexpr int kSnapshots = 300;
constexpr Size kWindow{1600, 1200};

std::unique_ptr<Stockwatch> largeStockwatch() {
    auto stockwatch = std::make_unique<Stockwatch>();
    stockwatch->stockAt(0)->name = "FTSE 100";
    for (int s = 1; s < kStocks; ++s) {
        stockwatch->appendStock("S" + std::to_string(s)).name = "Stock number " + std::to_string(s);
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
            const int dayIndex = i < 100 ? i : 100 + (i - 100) / 20;
            quote.date = Date::fromParts(1 + dayIndex % 28, 1 + (dayIndex / 28) % 12, 2025);
            quote.time = Time(9 + i % 8, i % 60);
            stock.addSnapshot(std::make_unique<Snapshot>(quote), 200, 100);
        }
    }
    return stockwatch;
}

FontSpec tableFont() {
    FontSpec font;
    font.height = -13;
    font.faceName = "DejaVu Sans Mono";
    return font;
}

// One paint of the visible window: the layout is built, every cell measured,
// and the rows the window shows drawn.
void BM_QtMidHistoryTablePaint(benchmark::State& state) {
    static const std::unique_ptr<Stockwatch> stockwatch = largeStockwatch();
    FixedClock clock;
    const TableViewState view{0, kSnapshots, -1};
    QImage window(kWindow.width, kWindow.height, QImage::Format_RGB32);
    for (auto _ : state) {
        window.fill(Qt::white);
        QPainter painter(&window);
        QtCanvas canvas(painter, kWindow);
        canvas.selectFont(tableFont());
        auto layout = makeTableLayout(*stockwatch, kDisplayHistory, kHistoryMid, view, clock);
        drawTable(canvas, *layout, 10);
        painter.end();
        benchmark::DoNotOptimize(window.constBits());
    }
}
BENCHMARK(BM_QtMidHistoryTablePaint)->Unit(benchmark::kMillisecond);

// The price of one opaque cell: measuring it and drawing it.
void BM_QtCanvasCell(benchmark::State& state) {
    QImage window(kWindow.width, kWindow.height, QImage::Format_RGB32);
    window.fill(Qt::white);
    QPainter painter(&window);
    QtCanvas canvas(painter, kWindow);
    canvas.selectFont(tableFont());
    canvas.setOpaqueText(true);
    int y = 0;
    for (auto _ : state) {
        const Size extent = canvas.textExtent("1,234.56");
        canvas.drawText(100, y, "1,234.56");
        y = (y + extent.height) % kWindow.height;
    }
}
BENCHMARK(BM_QtCanvasCell);

// Measuring alone, as the table does for every cell, shown or not.
void BM_QtCanvasMeasure(benchmark::State& state) {
    QtMeasuringCanvas canvas(kWindow);
    canvas.selectFont(tableFont());
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvas.textExtent("1,234.56"));
    }
}
BENCHMARK(BM_QtCanvasMeasure);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
