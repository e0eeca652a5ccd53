// One repaint of the Mid history table of a large watch list at History >
// Full Set (every Snapshot a column), as the document window paints it: the
// view draws through the Qt canvas onto an image of the window's size,
// shifted by the scroll position. A repaint should cost what the window
// shows, not what lies above it: under 2 ms at any scroll position and for
// any size of list.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "app/app_settings.h"
#include "display/quotarium_view.h"
#include "doc/document_manager.h"
#include "doc/quotarium_doc.h"
#include "large_watch_list.h"
#include "model/preferences.h"
#include "offscreen_benchmark_main.h"
#include "persistence/watch_list_file.h"
#include "platform/view_host.h"
#include "qt/qt_canvas.h"
#include "qt/qt_text_cache.h"
#include "scripted/fixed_clock.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"

namespace {

using namespace quotarium;

constexpr Size kWindow{1280, 800};

// A window of fixed size whose scroll position the benchmark moves; text is
// measured with the Qt fonts the window would use.
class BenchViewHost : public ViewHost {
public:
    Size clientSize() const override { return kWindow; }
    Point scrollPosition() const override { return m_scroll; }
    void setScrollSizes(Size total, Size page, Size line) override {
        m_total = total;
        m_page = page;
        m_line = line;
    }
    void scrollTo(Point at) override { m_scroll = at; }
    void invalidate() override {}
    void invalidateRect(Point, Size) override {}
    Canvas& measuringCanvas() override { return m_canvas; }
    void popupMenu(const std::vector<MenuEntry>&, Point) override {}
    void postCommand(int) override {}

    void setScrollPosition(Point at) { m_scroll = at; }
    Size total() const { return m_total; }
    Size page() const { return m_page; }
    Size line() const { return m_line; }

private:
    Point m_scroll;
    Size m_total;
    Size m_page;
    Size m_line;
    QtMeasuringCanvas m_canvas{kWindow};
};

// A large watch list opened from its file in a document, in one view.
class OpenWatchList {
public:
    explicit OpenWatchList(int stocks = kLargeStocks, int snapshots = kLargeSnapshots)
        : m_manager(m_forms, m_files), m_stocks(stocks), m_snapshots(snapshots) {
        const std::string path =
            (std::filesystem::temp_directory_path() / "quotarium-repaint-bench.qtw").string();
        writeStockwatchFile(path, *largeWatchList(stocks, snapshots));
        m_document = m_manager.openDocument(path);
        std::filesystem::remove(path);
        m_environment = {&m_clock, &m_preferences, &m_settings.displayFont, nullptr};
        m_view = std::make_unique<CQuotariumView>(*m_document, m_host, m_environment);
        m_view->onInitialUpdate();
    }

    CQuotariumView& view() { return *m_view; }
    BenchViewHost& host() { return m_host; }
    bool hasSize(int stocks, int snapshots) const {
        return m_stocks == stocks && m_snapshots == snapshots;
    }

private:
    ScriptedForms m_forms;
    ScriptedFileChooser m_files;
    DocumentManager m_manager;
    CQuotariumDoc* m_document = nullptr;
    FixedClock m_clock;
    Preferences m_preferences;
    AppSettings m_settings;
    ViewEnvironment m_environment;
    BenchViewHost m_host;
    std::unique_ptr<CQuotariumView> m_view;
    int m_stocks;
    int m_snapshots;
};

// The list of the size asked for, kept open while the benchmarks of that size
// run (making the largest takes seconds).
OpenWatchList& openWatchList(int stocks, int snapshots) {
    static std::unique_ptr<OpenWatchList> open;
    if (!open || !open->hasSize(stocks, snapshots)) {
        open.reset();
        open = std::make_unique<OpenWatchList>(stocks, snapshots);
    }
    return *open;
}

// What the view widget's paint does at the host's scroll position, with the
// texts its earlier paints laid out.
void paint(QImage& window, OpenWatchList& list) {
    static QtTextCache texts;
    const Point scroll = list.host().scrollPosition();
    QPainter painter(&window);
    painter.fillRect(window.rect(), Qt::white);
    painter.translate(-scroll.x, -scroll.y);
    QtCanvas canvas(painter, kWindow);
    canvas.useTextCache(texts);
    list.view().draw(canvas);
}

// Scrolls down by a line step (state.range(0) == 0) or a page step (1) before
// each repaint, starting again at the top after the end.
void BM_MidHistoryRepaintWhileScrolling(benchmark::State& state) {
    OpenWatchList& list = openWatchList(kLargeStocks, kLargeSnapshots);
    QImage window(kWindow.width, kWindow.height, QImage::Format_ARGB32_Premultiplied);
    paint(window, list);
    const BenchViewHost& host = list.host();
    const int step = state.range(0) == 0 ? host.line().height : host.page().height;
    const int bottom = std::max(0, host.total().height - kWindow.height);
    int y = 0;
    for (auto _ : state) {
        y = y + step > bottom ? 0 : y + step;
        list.host().setScrollPosition({0, y});
        paint(window, list);
        benchmark::DoNotOptimize(window.constBits());
    }
    state.counters["step_px"] = step;
    state.counters["extent_px"] = host.total().height;
}
BENCHMARK(BM_MidHistoryRepaintWhileScrolling)
    ->ArgName("page")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// One repaint with the window scrolled to the top (state.range(2) == 0), the
// middle (1) or the bottom (2) of a list of state.range(0) stocks of
// state.range(1) Snapshots each.
void BM_FullSetRepaint(benchmark::State& state) {
    OpenWatchList& list =
        openWatchList(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    QImage window(kWindow.width, kWindow.height, QImage::Format_ARGB32_Premultiplied);
    paint(window, list);
    BenchViewHost& host = list.host();
    const int bottom = std::max(0, host.total().height - kWindow.height);
    const int y = state.range(2) == 0 ? 0 : state.range(2) == 1 ? bottom / 2 : bottom;
    host.setScrollPosition({host.scrollPosition().x, y});
    for (auto _ : state) {
        paint(window, list);
        benchmark::DoNotOptimize(window.constBits());
    }
    state.counters["extent_px"] = host.total().height;
}
// Each size's three positions in a row, so that each list is made once.
void fullSetRepaintSizes(benchmark::internal::Benchmark* benchmark) {
    for (int stocks : {50, 500, 2000}) {
        for (int snapshots : {300, 1000}) {
            for (int at : {0, 1, 2}) {
                benchmark->Args({stocks, snapshots, at});
            }
        }
    }
}
BENCHMARK(BM_FullSetRepaint)
    ->ArgNames({"stocks", "snapshots", "at"})
    ->Apply(fullSetRepaintSizes)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runOffscreenBenchmarks(argc, argv);
}
