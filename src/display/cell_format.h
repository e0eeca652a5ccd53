#pragma once

#include <string>

namespace quotarium {

struct Snapshot;

// Palette indexes a table cell can be drawn in (see paletteColour).
enum CellColour : int {
    kCellBlack = 0,
    kCellRed = 1,
    kCellGreen = 2,
    kCellBlue = 3,
    kCellGrey = 4,
};

// One cell of a table row: its text and the palette index of its colour.
struct Cell {
    std::string text;
    int colour = kCellBlack;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Red for a negative figure, green for zero, blue for a positive one.
int signColour(double value);

// Replaces `out` with `value` as "%.2f" (or with `decimals` places) would
// print it. A value that is not a finite number (only a damaged file can give
// one) prints as 0, so no cell ever reads "inf" or "nan"; a negative zero
// prints as 0 as well.
//
// Prices and changes are nearly always a whole number of hundredths: those are
// written from that number, and only the others take the general path.
void formatDecimal(std::string& out, double value, int decimals = 2);
// The general path of formatDecimal, for every value alike: slower, and the
// reference the quick path is held to.
void formatDecimalGeneral(std::string& out, double value, int decimals = 2);
std::string decimalText(double value, int decimals = 2);

// Replaces `out` with a whole number: with `separators`, its digits grouped by
// three from the right with "," (1,234,567 and -1,234), otherwise plain
// (1234567), as files need them.
void formatWhole(std::string& out, long long value, bool separators);
std::string wholeText(long long value, bool separators);

// `value` truncated toward zero, held within the range of long long; 0 for a
// value that is not a number.
long long truncateToWhole(double value);

// The label of a snapshot's moment: "dd/mm" for a daily snapshot, "dd-CL"
// for a closing quote, otherwise "dd-hh:mm", every number two digits.
void formatTimeLabel(std::string& out, const Snapshot& snapshot);
std::string timeLabel(const Snapshot& snapshot);

// change / (mid - change) x 100; 0 when mid - change is 0.
double changePercent(const Snapshot& snapshot);

// How a newer figure differs from an older one: newer - older, or with
// `asPercent` (newer - older) / older x 100, which is 0 unless both are above
// 0 (a percentage of a zero or negative base means nothing).
double difference(double newer, double older, bool asPercent);

}  // namespace quotarium
