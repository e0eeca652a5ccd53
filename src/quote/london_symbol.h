#pragma once

#include <string>
#include <string_view>

namespace quotarium {

// A stock symbol as quote files write it, read as an EPIC of the London
// Stock Exchange.
struct LondonSymbol {
    enum class Kind {
        kEpic,         // epic holds the EPIC, "UKX" for the FTSE 100
        kOtherMarket,  // a symbol of another exchange ("AAPL.US", "NASDAQ:AAPL")
        kNotASymbol,   // empty, too long, or holding blanks or control characters
    };
    Kind kind = Kind::kNotASymbol;
    std::string epic;
};

// EPICs are a few characters; longer text is no EPIC.
inline constexpr std::size_t kMaxEpicLength = 12;

// Reads `symbol`, ignoring case: the London forms "VOD.L", "VOD.LON",
// "VOD.UK", "VOD:LSE", "LON:VOD" and "LSE:VOD" are the EPIC "VOD"; "^FTSE",
// "FTSE", "UKX" and their London forms are the FTSE 100. An exchange prefix
// ("NASDAQ:") or a suffix of two or more letters (".US", ".DE") that is not
// London's names another market. A one-letter suffix is part of the EPIC
// ("BT.A"), as is a closing point ("BP.").
LondonSymbol readLondonSymbol(std::string_view symbol);

}  // namespace quotarium
