#pragma once

#include <string>

#include "symbol_quotes.h"

namespace quotarium::service {

// How the JSON quotes come: a bare array, or an object {"quotes":[...]} as some APIs wrap it.
enum class JsonWrapping { kArray, kQuotesObject };

// The quotes as a JSON quote API answers, one object per known symbol in the order asked
// (unknown symbols left out):
//
//     [{"symbol":"VOD.L","name":"Vodafone Group","bid":71.5,"ask":72,"price":71.75,
//       "change":-0.25,"changePercent":-0.35,"high":72.25,"low":70.75,"open":71,
//       "volume":1234567,"date":"2026-12-09","time":"12:05:00","currency":"GBp"}]
//
// Numbers are pence (the index in points) in at most two decimals. The FTSE 100 has no bid,
// ask or volume, and a null currency.
std::string buildJsonQuotes(const SymbolQuotes& quotes,
                            JsonWrapping wrapping = JsonWrapping::kArray);

}  // namespace quotarium::service
