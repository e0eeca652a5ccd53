/*
 * Draws one stock graph onto a canvas. It first lays out every series for the plot area, then
 * draws the frame and title, the primary's date and value grids, each secondary series and finally
 * the primary. A Drawing carries the canvas, a ClippedPen over it, the canvas size, the trading
 * hours and the shown snapshots through every helper. It also turns plot coordinates, whose origin
 * is at the plot's bottom left, into canvas ones. The canvas's font and text colour are saved
 * before drawing and put back at the end.
 */
#include "graphs/graph_drawing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "graphs/clipped_pen.h"
#include "graphs/graph.h"
#include "graphs/graph_grid.h"
#include "graphs/graph_layout.h"
#include "graphs/graph_series.h"
#include "model/preferences.h"
#include "model/snapshot.h"
#include "model/stock.h"

namespace quotarium {

namespace {

constexpr int kFramePaletteIndex = 4;  // grey
constexpr int kGridPaletteIndex = 5;   // light grey
constexpr int kAlertPaletteIndex = 1;  // red
constexpr int kTextPaletteIndex = 0;   // black
// How far beyond the canvas a line may run before it is cut off.
constexpr int kClipMargin = 64;
// Half the size of the mark that stands for a line of a single point.
constexpr int kMarkArm = 2;

// What one drawing needs to know, to turn plot positions into canvas ones.
struct Drawing {
    // The shown snapshots are read once here, and the layout and every series drawn share them.
    Drawing(Canvas& canvas, const Preferences& preferences, const Graph& graph)
        : canvas(canvas),
          pen(canvas, kClipMargin),
          width(canvas.clientSize().width),
          height(canvas.clientSize().height),
          hours(TradingHours::of(preferences)),
          shown(shownSnapshots(graph)) {}

    Canvas& canvas;
    ClippedPen pen;
    int width;
    int height;
    TradingHours hours;
    std::vector<const Snapshot*> shown;
    // The axis key of each of `shown`, found once for every series of the
    // graph's own stock (they share one time axis).
    std::vector<long long> shownKeys;

    int screenX(int plotX) const { return plotX + kPlotSideMargin; }
    // Plot y grows upwards from the plot's bottom edge, while canvas y grows downwards: with
    // height 300, plot y 0 maps to 280 and plot y 260 maps to 20, the top margin.
    int screenY(int plotY) const { return height - plotY - kPlotBottomMargin; }
    int plotBottom() const { return height - kPlotBottomMargin; }

    // Each line starts with its own moveTo, so separate grid lines are never joined together.
    void line(int x1, int y1, int x2, int y2) {
        pen.moveTo(x1, y1);
        pen.lineTo(x2, y2);
    }
    // Clamping only keeps the text's anchor near the canvas; the text itself is not cut.
    void text(int x, int y, const std::string& text) {
        canvas.drawText(pen.clampX(x), pen.clampY(y), text);
    }
};

void drawFrameAndTitle(Drawing& graph, const Stock& stock) {
    int w = graph.width;
    int h = graph.height;
    graph.canvas.selectPen(graph.canvas.palette().colour(kFramePaletteIndex));
    // The frame is drawn as one closed polyline, so the pen moves the canvas only once.
    graph.pen.moveTo(kPlotSideMargin, kPlotTopMargin);
    graph.pen.lineTo(w - kPlotSideMargin, kPlotTopMargin);
    graph.pen.lineTo(w - kPlotSideMargin, h - kPlotBottomMargin);
    graph.pen.lineTo(kPlotSideMargin, h - kPlotBottomMargin);
    graph.pen.lineTo(kPlotSideMargin, kPlotTopMargin);

    std::string title = stock.title();
    // The previous text colour is restored afterwards, so later labels keep the default colour.
    Colour previous = graph.canvas.setTextColour(
        graph.canvas.palette().colour(stock.alerted ? kAlertPaletteIndex : kTextPaletteIndex));
    graph.text(w / 2 - graph.canvas.textExtent(title).width / 2, 0, title);
    graph.canvas.setTextColour(previous);
}

void drawDateGrid(Drawing& graph, const GraphSeries& primary) {
    std::vector<Date> dates;
    // The dayMap's keys come out in the map's key order, which gridDates takes as calendar order.
    dates.reserve(primary.dayMap().size());
    for (const auto& [date, offset] : primary.dayMap()) {
        dates.push_back(date);
    }
    graph.canvas.selectPen(graph.canvas.palette().colour(kGridPaletteIndex));
    for (Date date : gridDates(dates)) {
        // The start of the date's trading hours.
        int x = plotX(primary, primary.dayMap().at(date) + graph.hours.start);
        // plotX is negative only for a key before the series' x origin; such a date gets no line.
        if (x < 0) {
            continue;
        }
        int screenX = graph.screenX(x);
        graph.line(screenX, kPlotTopMargin, screenX, graph.plotBottom());
        std::string label = date.format(Date::kDay | Date::kMonth);
        graph.text(screenX - graph.canvas.textExtent(label).width / 2,
                   graph.height - kDateLabelRise, label);
    }
}

void drawValueGrid(Drawing& graph, const GraphSeries& primary) {
    if (primary.centredY()) {
        return;  // a single value: no range to mark out
    }
    // The grid follows the primary's value range, which layoutGraph has already widened to take in
    // the secondaries that share its axes.
    ValueGrid grid = valueGrid(primary.minValue(), primary.maxValue());
    graph.canvas.selectPen(graph.canvas.palette().colour(kGridPaletteIndex));
    for (double tick : grid.ticks) {
        int y = graph.screenY(plotY(primary, tick));
        graph.line(kPlotSideMargin, y, graph.width - kPlotSideMargin, y);
        std::string label = tickLabel(tick, grid.inThousands);
        // Each label is centred vertically on its line and is written at both sides of the plot.
        int top = y - graph.canvas.textExtent(label).height / 2;
        graph.text(kValueLabelLeft, top, label);
        graph.text(graph.width - kValueLabelRight, top, label);
    }
}

void drawSeries(Drawing& graph, GraphSeries& series, bool isPrimary) {
    Colour colour = graph.canvas.palette().colour(series.colourIndex());
    graph.canvas.selectPen(colour);
    // shownKeys is empty when the primary reads another stock; pointsOf then sees a size mismatch
    // and finds each key itself.
    std::vector<PlotPoint> points = pointsOf(series, graph.shown, graph.hours, &graph.shownKeys);
    if (points.empty()) {
        return;
    }
    // A volume difference that is not the primary is drawn as bars rising from the plot's bottom
    // to each value.
    if (series.kind() == kSeriesVolumeDifference && !isPrimary) {
        for (const PlotPoint& point : points) {
            int x = graph.screenX(point.x);
            graph.line(x, graph.plotBottom(), x, graph.screenY(point.y));
        }
    } else if (std::all_of(points.begin(), points.end(),
                           [&](const PlotPoint& point) { return point == points.front(); })) {
        // A line through one point would not show: mark the point instead.
        int x = graph.screenX(points.front().x);
        int y = graph.screenY(points.front().y);
        graph.line(x - kMarkArm, y, x + kMarkArm, y);
        graph.line(x, y - kMarkArm, x, y + kMarkArm);
    } else {
        // The points are joined in the order of the snapshots they come from.
        graph.pen.moveTo(graph.screenX(points.front().x), graph.screenY(points.front().y));
        for (auto point = points.begin() + 1; point != points.end(); ++point) {
            graph.pen.lineTo(graph.screenX(point->x), graph.screenY(point->y));
        }
    }
    // The label takes the series colour and is placed at the first point, clamped near the canvas.
    Colour previous = graph.canvas.setTextColour(colour);
    graph.text(graph.screenX(points.front().x), graph.screenY(points.front().y), series.label());
    graph.canvas.setTextColour(previous);
}

}  // namespace

FontSpec graphFont() {
    FontSpec font;
    font.height = -11;
    font.faceName = "Arial";
    return font;
}

// Builds a new Graph from the current settings, so each call shows the latest edits.
void drawGraph(Canvas& canvas, Stock& stock, const Preferences& preferences) {
    Graph graph(stock);
    drawGraph(canvas, graph, preferences);
}

void drawGraph(Canvas& canvas, Graph& graph, const Preferences& preferences) {
    Drawing drawing(canvas, preferences, graph);
    // The plot size is the canvas less its margins and is never negative; for example, a 400 x 300
    // canvas gives a 330 x 260 plot.
    int plotWidth = std::max(0, drawing.width - 2 * kPlotSideMargin);
    int plotHeight = std::max(0, drawing.height - kPlotTopMargin - kPlotBottomMargin);
    // The layout must come before any drawing, because it sets the scales and day map of each
    // series used below.
    layoutGraph(graph, drawing.shown, drawing.hours, plotWidth, plotHeight);

    FontSpec previousFont = canvas.selectFont(graphFont());
    Colour previousColour = canvas.setTextColour(canvas.palette().colour(kTextPaletteIndex));
    drawFrameAndTitle(drawing, graph.owner());
    if (GraphSeries* primary = graph.primary()) {
        // Keys are found once only when the primary reads the graph's own stock; series of that
        // stock then reuse them by index.
        if (readsGraphsStock(*primary)) {
            drawing.shownKeys = axisKeysOf(*primary, drawing.shown, drawing.hours);
        }
        drawDateGrid(drawing, *primary);
        drawValueGrid(drawing, *primary);
        const Graph::SeriesList& list = graph.series();
        // begin() + 1 is valid because a primary exists only when the list holds at least one
        // series.
        for (auto series = list.begin() + 1; series != list.end(); ++series) {
            drawSeries(drawing, **series, false);
        }
        drawSeries(drawing, *primary, true);
    }
    canvas.setTextColour(previousColour);
    canvas.selectFont(previousFont);
}

}  // namespace quotarium
