/*
 * Checks that parseQuoteSymbol turns the many ways a London listing can be typed into one
 * upper-case EPIC: any case, a bare code, a .L, .LON or .UK suffix, or an LSE: or LON: prefix on
 * either side. FTSE index forms become UKX. Foreign exchanges, over-long codes, a caret form with
 * a suffix and text with spaces give kUnknown with an empty epic.
 */
#include "quote_symbol.h"

#include <string>

#include <gtest/gtest.h>

namespace quotarium::service {
namespace {

TEST(QuoteSymbolTest, LondonFormsGiveTheEpic) {
    struct {
        const char* asked;
        SymbolKind kind;
        std::string epic;
    } cases[] = {
        {"VOD", SymbolKind::kStock, "VOD"},
        {"vod", SymbolKind::kStock, "VOD"},
        {"BT.A", SymbolKind::kStock, "BT.A"},
        {"VOD.L", SymbolKind::kStock, "VOD"},
        {"vod.l", SymbolKind::kStock, "VOD"},
        {"VOD.LON", SymbolKind::kStock, "VOD"},
        {"Vod.Uk", SymbolKind::kStock, "VOD"},
        {"VOD:LSE", SymbolKind::kStock, "VOD"},
        {"LON:VOD", SymbolKind::kStock, "VOD"},
        {"lse:vod", SymbolKind::kStock, "VOD"},
        {"BT.A.L", SymbolKind::kStock, "BT.A"},
        {"LON:BP.", SymbolKind::kStock, "BP."},
        // The suffix is read before the four-character EPIC it would also make.
        {"BP.L", SymbolKind::kStock, "BP"},
        {"^FTSE", SymbolKind::kIndex, "UKX"},
        {"^ftse", SymbolKind::kIndex, "UKX"},
        {"UKX", SymbolKind::kIndex, "UKX"},
        {"UKX.L", SymbolKind::kIndex, "UKX"},
        {"LON:UKX", SymbolKind::kIndex, "UKX"},
        {"FTSE", SymbolKind::kIndex, "UKX"},
        {"ftse.uk", SymbolKind::kIndex, "UKX"},
        {"AAPL.US", SymbolKind::kUnknown, ""},
        {"NASDAQ:AAPL", SymbolKind::kUnknown, ""},
        {"SAP.DE", SymbolKind::kUnknown, ""},
        {"^FTSE.L", SymbolKind::kUnknown, ""},
        {"TOOLONG", SymbolKind::kUnknown, ""},
        {"TOOLONG.L", SymbolKind::kUnknown, ""},
        {"LON:", SymbolKind::kUnknown, ""},
        {"VOD L", SymbolKind::kUnknown, ""},
    };
    // Each row must also keep the text exactly as asked, case and suffix included, even when the
    // kind is unknown.
    for (const auto& c : cases) {
        // SCOPED_TRACE labels a failure with the asked text, so the failing row can be found in
        // the table.
        SCOPED_TRACE(c.asked);
        const QuoteSymbol symbol = parseQuoteSymbol(c.asked);
        EXPECT_EQ(symbol.asked, c.asked);
        EXPECT_EQ(symbol.kind, c.kind);
        EXPECT_EQ(symbol.epic, c.epic);
    }
}

}  // namespace
}  // namespace quotarium::service
