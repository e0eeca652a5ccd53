/*
 * Maps each column kind to its header text and its width in characters through a constant table
 * indexed by the kind's number. The two lookups check the kind first, so a value outside the table
 * gives an empty header or a width of 0 and never reads past the array.
 */
#include "display/column_catalogue.h"

#include <array>

namespace quotarium {

namespace {

// A header is a view of a string literal, held alongside its width.
struct ColumnSpec {
    std::string_view header;
    int width;
};

// Indexed by ColumnKind.
constexpr std::array<ColumnSpec, kColumnKindCount> kCatalogue = {{
    {"Name", 20},     // 0
    {"Bid", 8},       // 1
    {"Off", 8},       // 2
    {"%Sprd", 6},     // 3
    {"Mid", 8},       // 4
    {"Chng", 7},      // 5
    {"%Chng", 6},     // 6
    {"High", 8},      // 7
    {"Low", 8},       // 8
    {"Opn", 8},       // 9
    {"Vol", 10},      // 10
    {"Time", 8},      // 11
    {"Alert 1", 8},   // 12
    {"Alert 2", 8},   // 13
    {"SL %", 6},      // 14
    {"SR %", 6},      // 15
    {"SL", 8},        // 16
    {"SR", 8},        // 17
    {"Buy Prc", 8},   // 18
    {"Sell Prc", 8},  // 19
    {"Date", 8},      // 20
    {"Qty", 8},       // 21
    {"Costs", 7},     // 22
    {"Profit", 8},    // 23
    {"Profit %", 8},  // 24
    {"Annual %", 9},  // 25
    {"Sell Val", 8},  // 26
    {"Buy Val", 8},   // 27
    {"", 2},          // 28
    {"EPIC", 5},      // 29
}};

// Any kind below 0 or at or above kColumnKindCount would index past kCatalogue.
bool inCatalogue(int kind) {
    return kind >= 0 && kind < kColumnKindCount;
}

}  // namespace

// The marker kind (28) has an empty header, which reads the same as an out-of-range kind, so this
// result cannot tell the two apart.
std::string_view columnHeader(int kind) {
    return inCatalogue(kind) ? kCatalogue[static_cast<std::size_t>(kind)].header
                             : std::string_view();
}

int columnWidth(int kind) {
    return inCatalogue(kind) ? kCatalogue[static_cast<std::size_t>(kind)].width : 0;
}

}  // namespace quotarium
