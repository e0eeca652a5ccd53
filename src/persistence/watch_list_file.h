#pragma once

#include <memory>
#include <string>

#include "persistence/archive.h"

namespace quotarium {

class Stock;
class Stockwatch;
struct GraphSetRecord;
struct Snapshot;

// The version written to new files. Files of every earlier version are read.
inline constexpr float kCurrentFileVersion = 2.21f;
// The newest layout that stores prices and levels as floats rather than 16-bit
// deltas. Files whose deltas would not fit in 16 bits (shares or an index far
// above 8,192p) are written in it so that nothing wraps; every reader accepts it.
inline constexpr float kFloatPriceFileVersion = 2.17f;

// The version in which `stockwatch`, or a single `stock`, is written.
float versionToWrite(const Stockwatch& stockwatch);
float versionToWrite(const Stock& stock);

// Writes the whole watch list: the version, the settings, the memo and every
// stock with its history, graphs and notes.
void storeStockwatch(OutputArchive& archive, const Stockwatch& stockwatch);
// Reads a watch list of any version into `stockwatch`, replacing its stocks.
// Sets archive.version first; throws FileFormatError on a truncated or
// malformed file. `defaultRangeSize` is used by files too old to store one.
void loadStockwatch(InputArchive& archive, Stockwatch& stockwatch, int defaultRangeSize = 10);

// The stock and Snapshot records, written in `version`'s layout and read in
// that of archive.version.
void storeStock(OutputArchive& archive, const Stock& stock, float version);
void loadStock(InputArchive& archive, Stock& stock);
void storeSnapshot(OutputArchive& archive, const Snapshot& snapshot, float version);
Snapshot loadSnapshot(InputArchive& archive);

void storeGraphSet(OutputArchive& archive, const GraphSetRecord& record);
// `snapshotCount` stands in for the shown-points count of files that lack it.
GraphSetRecord loadGraphSet(InputArchive& archive, int snapshotCount);

inline constexpr const char* kFailedToOpenDocument = "Failed to open document.";
inline constexpr const char* kFailedToSaveDocument = "Failed to save document.";

// Reads the watch-list file at `path`. On failure returns nullptr and sets
// `error` to kFailedToOpenDocument (unreadable) or kUnexpectedFileFormat (not a
// whole watch list). `version`, when given, receives the file's version.
std::unique_ptr<Stockwatch> readStockwatchFile(const std::string& path, std::string& error,
                                               float* version = nullptr, int defaultRangeSize = 10);
// Saves `stockwatch` to `path` atomically; false (the old file untouched)
// when it cannot be written, the caller then reporting kFailedToSaveDocument.
bool writeStockwatchFile(const std::string& path, const Stockwatch& stockwatch);

}  // namespace quotarium
