/*
 * Draws stock graphs onto a recording canvas and checks the geometry of the frame, series lines
 * and labels, value and date grid lines and title, including degenerate data. The plot sits inside
 * 35-pixel side margins and 20-pixel top and bottom margins. Helpers turn the recorded lines of
 * one colour back into vertex chains and map plot values to canvas pixels. drawGraph also leaves
 * its computed layout in each series, and the tests read scales and ranges from there.
 */
#include "graphs/graph_drawing.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph_fixture.h"
#include "graphs/graph_layout.h"
#include "model/preferences.h"
#include "scripted/recording_canvas.h"

namespace quotarium {
namespace {

using testing::day;
using Line = RecordingCanvas::Line;
using Text = RecordingCanvas::Text;

constexpr int kWidth = 790;
constexpr int kHeight = 440;
constexpr int kPlotWidth = kWidth - 70;
constexpr int kPlotHeight = kHeight - 40;

// Defaulted equality lets whole vertex lists be compared in EXPECT_EQ.
struct Vertex {
    int x = 0;
    int y = 0;
    friend bool operator==(const Vertex&, const Vertex&) = default;
};

class GraphDrawingTest : public testing::GraphFixture {
protected:
    GraphDrawingTest() { stock.name = "Tesco"; }

    // Passes one price for all three price arguments. It returns snapshotAt(0), which these tests
    // treat as the newest quote, so callers can set levels on the quote just added.
    Snapshot& quote(Date date, Time time, double mid) {
        testing::addQuote(stock, date, time, mid, mid, mid);
        return *stock.snapshotAt(0);
    }

    // Draws the fixture's graph, whose series then hold the layout drawn.
    RecordingCanvas draw(Size size = {kWidth, kHeight}) {
        RecordingCanvas canvas(size);
        drawGraph(canvas, graph(), preferences);
        return canvas;
    }

    // Keeps the canvas's drawing order, which tests rely on when they index the result.
    static std::vector<Line> linesIn(const RecordingCanvas& canvas, Colour colour) {
        std::vector<Line> lines;
        std::copy_if(canvas.lines().begin(), canvas.lines().end(), std::back_inserter(lines),
                     [&](const Line& line) { return line.colour == colour; });
        return lines;
    }

    // The vertices of the connected lines drawn in `colour`.
    static std::vector<Vertex> polyline(const RecordingCanvas& canvas, Colour colour) {
        std::vector<Vertex> vertices;
        for (const Line& line : linesIn(canvas, colour)) {
            if (vertices.empty()) {
                vertices.push_back({line.x1, line.y1});
            }
            // A line that does not start where the previous one ended fails the test instead of
            // quietly starting a second chain.
            EXPECT_EQ(vertices.back(), (Vertex{line.x1, line.y1})) << "the line is broken";
            vertices.push_back({line.x2, line.y2});
        }
        return vertices;
    }

    // The screen position of plot point `point`.
    static Vertex screen(const PlotPoint& point) { return {point.x + 35, kHeight - point.y - 20}; }

    // Mirrors the drawing's value-to-pixel mapping: the offset from the series minimum times
    // yScale, truncated and measured up from the bottom margin. It is only meaningful after draw
    // has set the minimum and yScale.
    static int screenY(const GraphSeries& series, double value) {
        return kHeight - static_cast<int>((value - series.minimum()) * series.yScale()) - 20;
    }

    static std::vector<std::string> textsIn(const RecordingCanvas& canvas, Colour colour) {
        std::vector<std::string> texts;
        for (const Text& text : canvas.texts()) {
            if (text.colour == colour) {
                texts.push_back(text.text);
            }
        }
        return texts;
    }

    // Passed to every draw, so tests that change trading hours here change what is drawn.
    Preferences preferences;
};

TEST_F(GraphDrawingTest, FrameAroundThePlot) {
    quote(day(2), Time(9, 0), 100);
    quote(day(2), Time(10, 0), 101);
    useGraph(0);
    RecordingCanvas canvas = draw();
    // The grey frame is one closed chain that starts and ends at the plot's top-left corner.
    EXPECT_EQ(polyline(canvas, kGrey), (std::vector<Vertex>{{35, 20},
                                                            {kWidth - 35, 20},
                                                            {kWidth - 35, kHeight - 20},
                                                            {35, kHeight - 20},
                                                            {35, 20}}));
}

TEST_F(GraphDrawingTest, DrawingAStockDrawsItsCurrentGraphAsTheSettingsHoldIt) {
    for (int i = 0; i < 5; ++i) {
        quote(day(2), Time(9, i), 100 + i).setStopLossLevel(95);
    }
    useGraph(0);
    add(kSeriesStopLoss);
    // The current graph: Offer, with an average the fixture's graph lacks.
    useGraph(2);
    graphs().addSeries(kSeriesMovingAverage, 2);
    // Flattens every line with its colour and every text with its position, so two drawings
    // compare equal only when they match entirely.
    auto record = [](const RecordingCanvas& canvas) {
        std::vector<std::string> drawn;
        for (const Line& line : canvas.lines()) {
            drawn.push_back(std::to_string(line.x1) + "," + std::to_string(line.y1) + "-" +
                            std::to_string(line.x2) + "," + std::to_string(line.y2) + " " +
                            std::to_string(line.colour.red) + "/" +
                            std::to_string(line.colour.green) + "/" +
                            std::to_string(line.colour.blue));
        }
        for (const Text& text : canvas.texts()) {
            drawn.push_back(text.text + "@" + std::to_string(text.x) + "," +
                            std::to_string(text.y));
        }
        return drawn;
    };
    RecordingCanvas fromStock(Size{kWidth, kHeight});
    drawGraph(fromStock, stock, preferences);
    EXPECT_NE(fromStock.findText("MA 2"), nullptr);
    // The stop loss was added to graph 0, not to the current graph, so its label is absent.
    EXPECT_EQ(fromStock.findText("Stop Loss"), nullptr);
    // Until rebuild, the fixture's graph lacks the average added through graphs(), so the drawings
    // differ. Afterwards they match line for line.
    EXPECT_NE(record(fromStock), record(draw()));
    rebuild();
    EXPECT_EQ(record(fromStock), record(draw()));
}

TEST_F(GraphDrawingTest, TheWeekendTakesNoRoom) {
    // Friday 6 March 16:00, then Monday 9 March 09:00 and 10:30.
    quote(day(6), Time(16, 0), 100);
    quote(day(9), Time(9, 0), 101);
    quote(day(9), Time(10, 30), 102);
    GraphSeries& mid = useGraph(0);
    RecordingCanvas canvas = draw();
    // 5,400 s of Friday and 3,600 of Monday to the second point, 5,400 more to
    // the third.
    const double xScale = static_cast<double>(kPlotWidth) / (9000 + 5400);
    // Only trading time counts. From Friday's point to Monday's first there are 9,000 seconds, and
    // the plot width spreads over 14,400 seconds in all.
    EXPECT_DOUBLE_EQ(mid.xScale(), xScale);
    std::vector<Vertex> vertices = polyline(canvas, kBlack);
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[0].x, 35);
    // Pixel positions are truncated after scaling, as screenY does.
    EXPECT_EQ(vertices[1].x, 35 + static_cast<int>(9000 * xScale));
    EXPECT_EQ(vertices[2].x, 35 + static_cast<int>(14400 * xScale));
    EXPECT_EQ(vertices[1].y, screenY(mid, 101));
    // Monday's date line stands at the start of its trading hours: where the
    // rest of Friday ends.
    const Text* monday = canvas.findText("09/03");
    ASSERT_NE(monday, nullptr);
    int mondayX = 35 + static_cast<int>(5400 * xScale);
    // Date labels are centred on their line: five characters, so shifted left by two and a half
    // character widths.
    EXPECT_EQ(monday->x, mondayX - 5 * RecordingCanvas::kCharWidth / 2);
    // Date labels sit 16 pixels above the canvas bottom, inside the lower margin.
    EXPECT_EQ(monday->y, kHeight - 16);
    std::vector<Line> grid = linesIn(canvas, kLightGrey);
    EXPECT_NE(std::find_if(grid.begin(), grid.end(),
                           [&](const Line& line) {
                               return line.x1 == mondayX && line.x2 == mondayX && line.y1 == 20 &&
                                      line.y2 == kHeight - 20;
                           }),
              grid.end());
    // Friday's trading began before the oldest point, off the plot.
    EXPECT_EQ(canvas.findText("06/03"), nullptr);
}

TEST_F(GraphDrawingTest, TradingHoursAreReadWhenDrawing) {
    quote(day(6), Time(15, 0), 100);
    quote(day(9), Time(10, 0), 101);
    quote(day(9), Time(11, 0), 102);
    GraphSeries& mid = useGraph(0);
    preferences.tradingStartTime = Time(9, 0);
    preferences.tradingEndTime = Time(16, 0);
    draw();
    // Trading from 9:00 to 16:00 leaves one hour after Friday's 15:00 point, one hour before
    // Monday's 10:00 and one more to 11:00. That is 10,800 seconds, so the scale follows the
    // preferences passed at drawing time.
    EXPECT_DOUBLE_EQ(mid.xScale(), static_cast<double>(kPlotWidth) / (3600 + 3600 + 3600));
}

TEST_F(GraphDrawingTest, AStopLossSharesThePriceAxis) {
    useGraph(0);
    for (int i = 0; i <= 10; ++i) {
        quote(day(2), Time(9, i), 100 + i).setStopLossLevel(90);
    }
    add(kSeriesStopLoss);
    GraphSeries& mid = primary();
    RecordingCanvas canvas = draw();
    // The range reaches 0.2 percent past the extremes of the primary and the level together: 90
    // times 0.998 is 89.82 and 110 times 1.002 is 110.22.
    EXPECT_DOUBLE_EQ(mid.minValue(), 89.82);
    EXPECT_DOUBLE_EQ(mid.maxValue(), 110.22);
    // The level is one flat blue line on the primary's axis.
    std::vector<Vertex> level = polyline(canvas, kBlue);
    ASSERT_EQ(level.size(), 11u);
    for (const Vertex& vertex : level) {
        EXPECT_EQ(vertex.y, screenY(mid, 90));
    }
    // A larger screen y is lower on the canvas, so the level at 90 is drawn below the first price.
    EXPECT_GT(level.front().y, screenY(mid, 100));
    EXPECT_EQ(polyline(canvas, kBlack).back().y, screenY(mid, 110));
    // The value lines cover the shared range: step 5 from 90 to 110.
    std::vector<std::string> left;
    for (const Text& text : canvas.texts()) {
        // Left-hand value labels are drawn at x = 2.
        if (text.x == 2) {
            left.push_back(text.text);
        }
    }
    EXPECT_EQ(left, (std::vector<std::string>{"90", "95", "100", "105", "110"}));
}

TEST_F(GraphDrawingTest, ALevelNeverSetLeavesTheAxisAndDrawsNothing) {
    useGraph(0);
    for (int i = 0; i <= 10; ++i) {
        quote(day(2), Time(9, i), 100 + i);
    }
    add(kSeriesStopLoss);
    GraphSeries& mid = primary();
    RecordingCanvas canvas = draw();
    // A level never set adds no range, no line and no label, so the minimum is 100 times 0.998 as
    // if the series were absent.
    EXPECT_DOUBLE_EQ(mid.minValue(), 99.8);
    EXPECT_TRUE(linesIn(canvas, kBlue).empty());
    EXPECT_EQ(canvas.findText("Stop Loss"), nullptr);
}

TEST_F(GraphDrawingTest, ValueLinesAndLabelsOnBothSides) {
    GraphSeries& mid = useGraph(0);
    for (int i = 0; i <= 10; ++i) {
        quote(day(2), Time(9, i), 100 + i);
    }
    RecordingCanvas canvas = draw();
    // 99.8 to 110.22: a step of 2.
    std::vector<Line> grid = linesIn(canvas, kLightGrey);
    std::vector<Line> horizontal;
    std::copy_if(grid.begin(), grid.end(), std::back_inserter(horizontal),
                 [](const Line& line) { return line.y1 == line.y2; });
    // The multiples of 2 inside 99.8 to 110.22 are 100 to 110, giving six lines.
    ASSERT_EQ(horizontal.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        double tick = 100 + 2 * i;
        std::string label = std::to_string(static_cast<int>(tick));
        SCOPED_TRACE(label);
        const Line& line = horizontal[static_cast<std::size_t>(i)];
        int y = screenY(mid, tick);
        EXPECT_EQ(line.y1, y);
        EXPECT_EQ(line.x1, 35);
        EXPECT_EQ(line.x2, kWidth - 35);
        // Each tick's two labels are centred vertically on its line. The right label starts 2
        // pixels past the right frame.
        std::vector<Text> row = canvas.textsAt(y - RecordingCanvas::kLineHeight / 2);
        ASSERT_EQ(row.size(), 2u);
        EXPECT_EQ(row[0].text, label);
        EXPECT_EQ(row[0].x, 2);
        EXPECT_EQ(row[1].text, label);
        EXPECT_EQ(row[1].x, kWidth - 33);
    }
}

TEST_F(GraphDrawingTest, LargeValuesAreLabelledInThousands) {
    for (std::uint32_t volume : {0u, 125000u, 250000u}) {
        addVolume(volume);
    }
    useGraph(5);
    RecordingCanvas canvas = draw();
    std::vector<std::string> left;
    for (const Text& text : canvas.texts()) {
        if (text.x == 2) {
            left.push_back(text.text);
        }
    }
    // A range of 0 to 250,000 gives a step of 50,000, and each label is written in thousands with
    // a k.
    EXPECT_EQ(left, (std::vector<std::string>{"0k", "50k", "100k", "150k", "200k", "250k"}));
}

// Date-line spacing follows the span: every date for ten days, Mondays for 40 days, and for 200
// days the first trading date on or after each month's 1st. For example, 1 August 2026 is a
// Saturday, so its line goes to 3 August.
TEST_F(GraphDrawingTest, DateLinesByDayWeekOrMonth) {
    struct {
        const char* why;
        int days;
        std::vector<std::string> firstLabels;
    } cases[] = {
        {"ten days: every date after the first", 10, {"03/03", "04/03", "05/03", "06/03"}},
        {"40 days: Mondays", 40, {"09/03", "16/03", "23/03", "30/03"}},
        {"200 days: the 1st of each month or the next date",
         200,
         {"01/04", "01/05", "01/06", "01/07", "03/08"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        clearHistory();
        // Weekdays from Monday 2 March, one quote at noon each.
        std::vector<Date> dates;
        int dayOfMonth = 2;
        int month = 3;
        int weekday = 0;  // Monday
        // Days per month, indexed from 1, for the non-leap year the labels are parsed in.
        const int monthDays[] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int i = 0; i < c.days; ++i) {
            if (weekday < 5) {
                dates.push_back(day(dayOfMonth, month));
            }
            // The weekday advances on every calendar day, so weekends get no quote but still
            // count.
            weekday = (weekday + 1) % 7;
            if (++dayOfMonth > monthDays[month]) {
                dayOfMonth = 1;
                ++month;
            }
        }
        for (Date date : dates) {
            quote(date, Time(12, 0), 100);
        }
        GraphSeries& mid = useGraph(0);
        RecordingCanvas canvas = draw();
        std::vector<Text> labels = canvas.textsAt(kHeight - 16);
        ASSERT_GE(labels.size(), c.firstLabels.size());
        for (std::size_t i = 0; i < c.firstLabels.size(); ++i) {
            EXPECT_EQ(labels[i].text, c.firstLabels[i]);
        }
        // Each label is centred on a line at the start of its date's trading.
        for (const Text& label : labels) {
            Date date;
            ASSERT_TRUE(date.parse(label.text + "/2026"));
            // dayMap gives each date's trading start in plot units before scaling, so the line
            // stands at 35 plus that value times xScale.
            int x = 35 + static_cast<int>(mid.dayMap().at(date) * mid.xScale());
            // Centring takes four pixels per label character.
            EXPECT_EQ(label.x, x - static_cast<int>(label.text.size()) * 4) << label.text;
        }
    }
}

TEST_F(GraphDrawingTest, TitleIsCentredAndRedWhileAlerted) {
    quote(day(2), Time(9, 0), 100);
    quote(day(2), Time(9, 30), 101);
    useGraph(0);
    for (bool alerted : {false, true}) {
        SCOPED_TRACE(alerted);
        stock.alerted = alerted;
        RecordingCanvas canvas = draw();
        const Text* title = canvas.findText("Tesco (TSCO)");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->colour, alerted ? kRed : kBlack);
        EXPECT_EQ(title->y, 0);
        // The title, name plus symbol, is 12 characters and is centred on the canvas width. It is
        // red only while the stock is alerted.
        EXPECT_EQ(title->x, kWidth / 2 - 12 * RecordingCanvas::kCharWidth / 2);
    }
}

TEST_F(GraphDrawingTest, SecondariesFirstThenThePrimaryEachLabelledAtItsFirstPoint) {
    useGraph(0);
    for (int i = 0; i < 5; ++i) {
        Snapshot& snapshot = quote(day(2), Time(9, i), 100 + i);
        snapshot.setOffer(101 + i);
        snapshot.setStartRiseLevel(95);
    }
    add(kSeriesOfferPrice);
    add(kSeriesMovingAverage, 2);
    add(kSeriesStartRise);
    GraphSeries& mid = primary();
    GraphSeries& offer = series(1);
    GraphSeries& average = series(2);
    GraphSeries& startRise = series(3);
    RecordingCanvas canvas(Size{kWidth, kHeight});
    // Set before drawing so the test can check that drawGraph gives the caller's text colour back
    // afterwards.
    canvas.setTextColour(kGreen);
    drawGraph(canvas, graph(), preferences);

    const std::vector<std::string> seriesLabels{"Offer Price", "MA 2", "Start Rise", "Mid Price"};
    std::vector<std::string> labels;
    for (const Text& text : canvas.texts()) {
        if (std::find(seriesLabels.begin(), seriesLabels.end(), text.text) != seriesLabels.end()) {
            labels.push_back(text.text);
        }
    }
    EXPECT_EQ(labels, seriesLabels);
    struct {
        GraphSeries& series;
        Colour colour;
    } expected[] = {{offer, kBlue}, {average, kRed}, {startRise, kGreen}, {mid, kBlack}};
    // pointsOf recomputes the plotted points from the layout drawGraph left in each series, under
    // the same trading hours.
    auto shown = shownSnapshots(graph());
    const TradingHours hours = TradingHours::of(preferences);
    for (const auto& e : expected) {
        SCOPED_TRACE(e.series.label());
        const Text* label = canvas.findText(e.series.label());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->colour, e.colour);
        std::vector<PlotPoint> points = pointsOf(e.series, shown, hours);
        ASSERT_FALSE(points.empty());
        EXPECT_EQ((Vertex{label->x, label->y}), screen(points.front()));
    }
    // The average has no value at the first Snapshot: its label is at the second.
    EXPECT_EQ(canvas.findText("MA 2")->x, screen(pointsOf(mid, shown, hours)[1]).x);
    // The primary is drawn last, on top.
    EXPECT_EQ(canvas.lines().back().colour, kBlack);
    // The caller's text colour and font are given back.
    EXPECT_EQ(canvas.textColour(), kGreen);
    EXPECT_EQ(canvas.font(), FontSpec());
    EXPECT_EQ(canvas.findText("Mid Price")->font, graphFont());
}

TEST_F(GraphDrawingTest, VolumeDifferencesAsASecondaryAreBars) {
    useGraph(0);
    std::uint32_t volume = 0;
    for (int i = 0; i < 4; ++i) {
        // Running volumes of 1,000, 3,000, 6,000 and 10,000 give one difference per quote, which
        // is four bars.
        quote(day(2), Time(9, i), 100 + i).volume = volume += 1000 * (i + 1);
    }
    GraphSeries& differences = add(kSeriesVolumeDifference);
    GraphSeries& mid = primary();
    RecordingCanvas canvas = draw();
    std::vector<Line> black = linesIn(canvas, kBlack);
    // Four bars (colour 0, like the primary), then the primary's three lines.
    ASSERT_EQ(black.size(), 4u + 3u);
    auto shown = shownSnapshots(graph());
    std::vector<PlotPoint> bars = pointsOf(differences, shown, TradingHours::of(preferences));
    ASSERT_EQ(bars.size(), 4u);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(i);
        Vertex top = screen(bars[i]);
        EXPECT_EQ(black[i].x1, top.x);
        EXPECT_EQ(black[i].x2, top.x);
        // Each bar rises from the bottom of the plot to its point.
        EXPECT_EQ(black[i].y1, kHeight - 20);
        EXPECT_EQ(black[i].y2, top.y);
    }
    // The first line after the bars is the primary's first segment, starting at the mid price of
    // 100.
    EXPECT_EQ(black[4].y1, screenY(mid, 100));
}

TEST_F(GraphDrawingTest, VolumeDifferencesAsThePrimaryAreALine) {
    std::uint32_t volume = 0;
    for (int i = 0; i < 4; ++i) {
        quote(day(2), Time(9, i), 100).volume = volume += 1000 * (i + 1);
    }
    useGraph(6);
    RecordingCanvas canvas = draw();
    // As the primary, the same differences are joined into one chain of four vertices instead of
    // bars.
    EXPECT_EQ(polyline(canvas, kBlack).size(), 4u);
}

TEST_F(GraphDrawingTest, ShowsOnlyTheChosenWindowOfTheHistory) {
    for (int i = 0; i < 6; ++i) {
        quote(day(2), Time(9, i), 100 + i);
    }
    GraphSeries& mid = useGraph(0);
    graphs().pointsShown = 3;
    graphs().pointsOffset = 2;
    RecordingCanvas canvas = draw();
    // Quotes run 100 to 105 with the newest first. An offset of 2 and three shown select 103, 102
    // and 101, and the range comes from those alone.
    EXPECT_DOUBLE_EQ(mid.minValue(), 101 * 0.998);
    EXPECT_DOUBLE_EQ(mid.maxValue(), 103 * 1.002);
    EXPECT_EQ(polyline(canvas, kBlack).size(), 3u);
}

TEST_F(GraphDrawingTest, GraphsWithoutExtentAreDrawnInTheMiddle) {
    // The centre of the plot area in canvas pixels.
    const Vertex centre{35 + kPlotWidth / 2, kHeight - 20 - kPlotHeight / 2};
    {
        SCOPED_TRACE("one Snapshot: a mark in the middle, labelled");
        clearHistory();
        quote(day(2), Time(11, 0), 100);
        useGraph(0);
        RecordingCanvas canvas = draw();
        std::vector<Line> mark = linesIn(canvas, kBlack);
        // A single point is drawn as a two-stroke mark at least two pixels across, not as a line
        // of no length.
        ASSERT_EQ(mark.size(), 2u);
        for (const Line& line : mark) {
            EXPECT_EQ((line.x1 + line.x2) / 2, centre.x);
            EXPECT_GE(std::max(line.x2 - line.x1, line.y2 - line.y1), 2);
        }
        EXPECT_EQ(mark[0].y1, centre.y);
        const Text* label = canvas.findText("Mid Price");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ((Vertex{label->x, label->y}), centre);
        // Its date line and label stand under the point.
        const Text* date = canvas.findText("02/03");
        ASSERT_NE(date, nullptr);
        // The five-character date label is centred at four pixels per character.
        EXPECT_EQ(date->x, centre.x - 20);
    }
    {
        SCOPED_TRACE("a constant 0: a flat line across the middle");
        clearHistory();
        for (int i = 0; i < 3; ++i) {
            addVolume(0);
        }
        useGraph(5);
        RecordingCanvas canvas = draw();
        // Three equal values are spread evenly across the plot at the vertical centre.
        EXPECT_EQ(polyline(canvas, kBlack),
                  (std::vector<Vertex>{
                      {35, centre.y}, {centre.x, centre.y}, {35 + kPlotWidth, centre.y}}));
        // No value lines for a single value; the date began before the plot.
        EXPECT_TRUE(linesIn(canvas, kLightGrey).empty());
    }
    {
        SCOPED_TRACE("one instant: an upright line through the middle");
        clearHistory();
        // Three quotes at one instant stack on a single vertical line that is still scaled by
        // value.
        for (double mid : {100.0, 104.0, 102.0}) {
            quote(day(2), Time(11, 0), mid);
        }
        GraphSeries& mid = useGraph(0);
        RecordingCanvas canvas = draw();
        std::vector<Vertex> vertices = polyline(canvas, kBlack);
        ASSERT_EQ(vertices.size(), 3u);
        for (const Vertex& vertex : vertices) {
            EXPECT_EQ(vertex.x, centre.x);
        }
        EXPECT_EQ(vertices[1].y, screenY(mid, 104));
    }
}

// Degenerate inputs must not put any line or text more than 100 pixels outside the canvas, and the
// title must still be drawn.
TEST_F(GraphDrawingTest, NoCoordinateStraysFarFromTheCanvas) {
    struct Case {
        const char* why;
        std::function<void()> setUp;
        Size size{kWidth, kHeight};
    };
    Case cases[] = {
        {"an unknown bid on a tight price axis",
         [&] {
             for (int i = 0; i < 5; ++i) {
                 // The middle quote has a zero bid inside a price range only 0.04 wide.
                 quote(day(2), Time(9, i), 100 + i * 0.01).setBid(i == 2 ? 0 : 99.9);
             }
             useGraph(0);
             add(kSeriesBidPrice);
         }},
        {"a quote far out of time order on a one-second axis",
         [&] {
             quote(day(2), Time(9, 0, 0), 100);
             quote(day(2), Time(15, 0, 0), 101);
             quote(day(2), Time(9, 0, 1), 102);
             useGraph(0);
         }},
        {"trading hours that end before they start",
         [&] {
             preferences.tradingStartTime = Time(17, 0);
             preferences.tradingEndTime = Time(9, 0);
             quote(day(2), Time(12, 0), 100);
             quote(day(3), Time(12, 0), 101);
             quote(day(4), Time(10, 0), 102);
             useGraph(0);
         }},
        {"a canvas smaller than the margins",
         [&] {
             quote(day(2), Time(12, 0), 100);
             quote(day(3), Time(12, 0), 101);
             useGraph(0);
         },
         {10, 10}},
        {"huge volumes",
         [&] {
             addVolume(4000000000u);
             addVolume(4000000001u);
             useGraph(5);
         }},
        {"no Snapshots", [&] { useGraph(0); }},
        {"no graph", [&] { quote(day(2), Time(12, 0), 100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        clearHistory();
        preferences = Preferences();
        // Each case starts from cleared history, default preferences and an empty graph set
        // showing up to 300 points, so no case inherits another's settings.
        GraphSetRecord noGraphs;
        noGraphs.pointsShown = 300;
        graphs().fromRecord(noGraphs);
        rebuild();
        c.setUp();
        RecordingCanvas canvas = draw(c.size);
        const int limit = 100;
        auto near = [&](int x, int y) {
            return x >= -limit && x <= c.size.width + limit && y >= -limit &&
                   y <= c.size.height + limit;
        };
        for (const Line& line : canvas.lines()) {
            EXPECT_TRUE(near(line.x1, line.y1) && near(line.x2, line.y2))
                << line.x1 << "," << line.y1 << " - " << line.x2 << "," << line.y2;
        }
        for (const Text& text : canvas.texts()) {
            EXPECT_TRUE(near(text.x, text.y)) << text.text << " at " << text.x << "," << text.y;
        }
        // The title is drawn even when there is nothing to plot.
        EXPECT_NE(canvas.findText(stock.title()), nullptr);
    }
}

}  // namespace
}  // namespace quotarium
