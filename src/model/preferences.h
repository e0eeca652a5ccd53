#pragma once

#include "model/time.h"

namespace quotarium {

// The program-wide preferences that the watch-list logic reads. The
// application owns them and hands them in, so tests can fix them.
struct Preferences {
    Time tradingStartTime{8, 0};       // start of the trading day
    Time tradingEndTime{17, 30};       // end of the trading day
    bool autoAddStocks = true;         // "Auto Add Stocks (ESI only)"
    bool autoSaveAfterUpdate = false;  // "Auto save files after update"
};

}  // namespace quotarium
