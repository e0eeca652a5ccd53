#pragma once

#include "model/display_mode.h"

namespace quotarium {

class Stockwatch;

// What a table layout takes from its view when it is built: the range the
// view shows and the stock the Single table is about. The view owns the
// range position (it is not saved); the rest comes from the Stockwatch.
//
// The two difference toggles (diffAsPercent, historyAsDiffs) are not here: a
// toggle changes the table without rebuilding its layout, so layouts read them
// from the Stockwatch each time they produce a row.
struct TableViewState {
    int rangeStart = 0;      // snapshots back from the newest; 0 the newest
    int rangeSize = 10;      // value columns of the History and Single tables
    int selectedStock = -1;  // position of the Single table's stock; -1 none

    // The Stockwatch's saved range size and selected stock, at `rangeStart`.
    static TableViewState of(const Stockwatch& stockwatch, int rangeStart = 0);
};

}  // namespace quotarium
