#pragma once

#include "platform/canvas.h"

namespace quotarium {

class Graph;
struct Preferences;
class Stock;

// The plot inside the canvas: this far from the left and right edges, and
// from the top (room for the title) and the bottom (room for the dates).
inline constexpr int kPlotSideMargin = 35;
inline constexpr int kPlotTopMargin = 20;
inline constexpr int kPlotBottomMargin = 20;
// The value labels stand at these distances from the left and right edges.
inline constexpr int kValueLabelLeft = 2;
inline constexpr int kValueLabelRight = 33;
// The dates stand this far above the bottom edge.
inline constexpr int kDateLabelRise = 16;

// The font of the title and the labels, the same in a window, on paper and in
// a file.
FontSpec graphFont();

// Draws the current graph of `stock` over the whole of `canvas`: the frame,
// the stock's title (red while it is alerted), a date line for every date,
// week or month, value lines labelled on both sides, then every secondary
// series and the primary on top, each labelled at its first point. The time
// axis counts only the trading hours of `preferences` on each date. A graph
// with one shown instant or one constant value is drawn in the middle of the
// plot; no coordinate handed to the canvas lies more than a little beyond its
// edges. The series are built afresh from the stock's graph settings for each
// drawing (see Graph). The canvas's font and text colour are restored
// afterwards.
void drawGraph(Canvas& canvas, Stock& stock, const Preferences& preferences);
// The same for a graph already built, whose series keep the layout they are
// drawn with (see GraphSeries) until it is drawn again.
void drawGraph(Canvas& canvas, Graph& graph, const Preferences& preferences);

}  // namespace quotarium
