/*
 * Tests readLondonSymbol, which sorts written stock symbol text into a London EPIC, a symbol of
 * another market, or text that is no symbol. Only the first kind carries an EPIC. Kinds are
 * compared through kindName, so a failure prints a readable name.
 */
#include "quote/london_symbol.h"

#include <string>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

using Kind = LondonSymbol::Kind;

// The final return is reached only if kind holds a value outside the three enumerators listed.
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::kEpic:
            return "EPIC";
        case Kind::kOtherMarket:
            return "other market";
        case Kind::kNotASymbol:
            return "not a symbol";
    }
    return "?";
}

// The cases expect the suffixes .L, .LON, .UK and :LSE and the prefixes LON: and LSE: to be
// stripped, letters raised to upper case, and surrounding blanks trimmed.
TEST(LondonSymbol, ReadsTheLondonFormsOfAnEpic) {
    struct {
        const char* symbol;
        const char* epic;
    } cases[] = {
        {"VOD", "VOD"},
        {"vod", "VOD"},
        {"VOD.L", "VOD"},
        {"vod.l", "VOD"},
        {"VOD.LON", "VOD"},
        {"VOD.UK", "VOD"},
        {"VOD:LSE", "VOD"},
        {"LON:VOD", "VOD"},
        {"LSE:VOD", "VOD"},
        {" VOD.L ", "VOD"},
        {"lse:vod", "VOD"},
        // A one-letter suffix is a share class, and a closing point belongs to
        // the EPIC: dropping either would quote another line of shares.
        {"BT.A", "BT.A"},
        {"bt.a", "BT.A"},
        {"BP.", "BP."},
        {"BT.A.L", "BT.A"},
        {"BP..L", "BP."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        const LondonSymbol symbol = readLondonSymbol(c.symbol);
        EXPECT_STREQ(kindName(symbol.kind), kindName(Kind::kEpic));
        EXPECT_EQ(symbol.epic, c.epic);
    }
}

// Each alias, with or without the caret, a London suffix or a London prefix, must give the one
// EPIC UKX.
TEST(LondonSymbol, ReadsEveryNameOfTheFtse100AsUkx) {
    for (const char* name :
         {"^FTSE", "^ftse", "FTSE", "ftse", "UKX", "ukx", "ukx.l", "LON:UKX", "UKX.L", "^FTSE.L"}) {
        SCOPED_TRACE(name);
        const LondonSymbol symbol = readLondonSymbol(name);
        EXPECT_STREQ(kindName(symbol.kind), kindName(Kind::kEpic));
        EXPECT_EQ(symbol.epic, "UKX");
    }
}

TEST(LondonSymbol, DoesNotTakeAStockOfAnotherMarketForALondonOne) {
    // Each of these has a namesake, or a near one, in London: taking it for
    // that EPIC would give the London stock another company's price.
    for (const char* name : {"AAPL.US", "NASDAQ:AAPL", "SAP.DE", "VOD.PA", "vod.pa", "NYSE:VOD",
                             "XETRA:SAP", "VOD:NASDAQ", "BP.TO"}) {
        SCOPED_TRACE(name);
        const LondonSymbol symbol = readLondonSymbol(name);
        EXPECT_STREQ(kindName(symbol.kind), kindName(Kind::kOtherMarket));
        EXPECT_TRUE(symbol.epic.empty());
    }
}

TEST(LondonSymbol, RefusesTextThatIsNoSymbol) {
    // Built with an explicit length because a literal read as const char* would stop at the
    // embedded NUL and give only "VO".
    const std::string withNul("VO\0D", 4);
    // Expected refusals: empty or blank text, fourteen characters, an inner blank or tab, quote
    // marks, a control byte, a NUL, and a prefix followed by nothing or by a blank.
    for (const std::string& text :
         {std::string(""), std::string("   "), std::string("TOOLONGSYMBOL1"), std::string("V D"),
          std::string("\"VOD\""), std::string("VO\tD"), std::string("VOD\x01"), withNul,
          std::string("LON:"), std::string("LON: VOD")}) {
        SCOPED_TRACE(text);
        const LondonSymbol symbol = readLondonSymbol(text);
        EXPECT_STREQ(kindName(symbol.kind), kindName(Kind::kNotASymbol));
        EXPECT_TRUE(symbol.epic.empty());
    }
}

// Exactly kMaxEpicLength characters are accepted, with or without .L, and one more is refused, so
// the suffix does not count toward the limit.
TEST(LondonSymbol, AnEpicMayBeAsLongAsTheLimitButNoLonger) {
    const std::string longest(kMaxEpicLength, 'A');
    EXPECT_EQ(readLondonSymbol(longest).epic, longest);
    EXPECT_EQ(readLondonSymbol(longest + ".L").epic, longest);
    EXPECT_STREQ(kindName(readLondonSymbol(longest + "A").kind), kindName(Kind::kNotASymbol));
}

}  // namespace
}  // namespace quotarium
