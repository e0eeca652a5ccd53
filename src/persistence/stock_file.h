#pragma once

#include <string>

namespace quotarium {

class Stock;
class Stockwatch;

// A single stock with its whole history, holding, alerts, notes and graphs,
// saved as "<EPIC>.qtk" to be read into another watch list.

inline constexpr const char* kPleaseSelectAStock = "Please select a stock first";
inline constexpr const char* kLaterStockFileVersion =
    "Stock file was created by a later version of Quotarium";

// The file's bytes: the version, then the stock record.
std::string encodeStockFile(const Stock& stock);

// Writes the stock at the Stockwatch's selectedStock to "<EPIC>.qtk" in
// `folder` (empty: the working directory), replacing any such file. Returns the
// message to show: the file name followed by " created", kPleaseSelectAStock,
// or "Unable to open <file name> for writing".
std::string exportStock(const Stockwatch& stockwatch, const std::string& folder = "");

struct ImportOutcome {
    bool imported = false;
    std::string message;  // empty after a successful import
};

// Reads the stock file at `path` and puts its stock into `stockwatch` in place
// of any stock with the same EPIC, then sorts. A file that cannot be read, of a
// later version, or not a whole stock record changes nothing and says why.
ImportOutcome importStock(Stockwatch& stockwatch, const std::string& path);

}  // namespace quotarium
