// Painting a large table through the Qt canvas onto a window-sized image, as
// the desktop program's view does: one paint should fit in one frame (16 ms).

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "large_watch_list.h"
#include "offscreen_benchmark_main.h"

#include "display/layout_factory.h"
#include "display/table_drawing.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "qt/qt_canvas.h"
#include "scripted/fixed_clock.h"

namespace {

using namespace quotarium;

constexpr Size kWindow{1600, 1200};

FontSpec tableFont() {
    FontSpec font;
    font.height = -13;
    font.faceName = "DejaVu Sans Mono";
    return font;
}

// One paint of the visible window: the layout is built, every cell measured,
// and the rows the window shows drawn.
void BM_QtMidHistoryTablePaint(benchmark::State& state) {
    static const std::unique_ptr<Stockwatch> stockwatch = largeWatchList();
    FixedClock clock;
    const TableViewState view{0, kLargeSnapshots, -1};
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
    return runOffscreenBenchmarks(argc, argv);
}
