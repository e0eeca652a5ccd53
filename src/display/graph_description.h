#pragma once

#include <string>

namespace quotarium {

class Stock;

// One paragraph that says what the current graph of `stock` shows, for those
// who cannot see it (assistive technology) and for a terminal: "Graph of "
// and the stock's title (and that it has alerted), then each series in the
// order the graph lists them, primary first, with its first and last shown
// values and when each was quoted ("Mid Price goes from 100.00 (09/12/26
// 12:00) to 110.00 (10/12/26 12:00)."). Values are those the graph plots:
// prices in pence with two decimals, the spread in percent, volumes whole;
// a level or average not yet set (0) is no value. Runs one pass over each
// series, as drawing does, and changes nothing the drawing keeps.
std::string graphDescription(Stock& stock);

}  // namespace quotarium
