/*
 * Reads a symbol from a quote file as a London Stock Exchange EPIC. The text is trimmed and
 * upper-cased, then dropLondonMarket removes a London prefix or suffix, or reports that another
 * exchange is named. Any FTSE 100 alias that remains becomes kFtseEpic. Anything else is kept only
 * when isEpicText accepts it. Markers come off before the alias lookup, so "^FTSE.L" and "LSE:UKX"
 * both reach the index.
 */
#include "quote/london_symbol.h"

#include "model/ascii_text.h"
#include "model/ftse_index.h"

namespace quotarium {

namespace {

// A suffix is removed only when text is left in front of it, so ".L" on its own keeps its point
// and is judged by the checks below.
constexpr std::string_view kLondonSuffixes[] = {".L", ".LON", ".UK", ":LSE", ":LON"};
constexpr std::string_view kLondonPrefixes[] = {"LON:", "LSE:"};
constexpr std::string_view kIndexSymbols[] = {kFtseEpic, "^FTSE", "FTSE", "^UKX"};

// Accepts only the letters A to Z, because the symbol is already upper-cased by then. Empty text
// passes, but the only caller needs at least two characters.
bool isLetters(std::string_view text) {
    for (char c : text) {
        if (c < 'A' || c > 'Z') {
            return false;
        }
    }
    return true;
}

// Takes the London prefix or suffix off `symbol`; false when an exchange
// other than London is named instead.
bool dropLondonMarket(std::string& symbol) {
    // Prefixes are removed with no length check, so "LON:" alone becomes empty and isEpicText
    // later rejects it.
    for (std::string_view prefix : kLondonPrefixes) {
        if (symbol.starts_with(prefix)) {
            symbol.erase(0, prefix.size());
            return true;
        }
    }
    for (std::string_view suffix : kLondonSuffixes) {
        if (symbol.size() > suffix.size() && symbol.ends_with(suffix)) {
            symbol.resize(symbol.size() - suffix.size());
            return true;
        }
    }
    // Any colon left over names a market, as in "NASDAQ:AAPL", because no London form still has
    // one.
    if (const std::size_t colon = symbol.find(':'); colon != std::string::npos) {
        return false;
    }
    // With a point after the first character, "AAPL.US" has a two-letter ending and is another
    // market. "BT.A" (one letter) and "BP." (empty ending) stay whole, and so does "X.L2", whose
    // ending has a digit.
    const std::size_t point = symbol.rfind('.');
    if (point != std::string::npos && point > 0) {
        const std::string_view ending = std::string_view(symbol).substr(point + 1);
        if (ending.size() >= 2 && isLetters(ending)) {
            return false;
        }
    }
    return true;
}

// Rejects text that is empty, longer than kMaxEpicLength, or that holds a control byte, a space,
// DEL, a double quote or a colon. Bytes of 0x80 and above pass, because the compare is made on
// unsigned values.
bool isEpicText(std::string_view epic) {
    if (epic.empty() || epic.size() > kMaxEpicLength) {
        return false;
    }
    for (char c : epic) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F || c == '"' || c == ':') {
            return false;
        }
    }
    return true;
}

}  // namespace

LondonSymbol readLondonSymbol(std::string_view text) {
    LondonSymbol result;
    // Upper-casing first makes every compare against the fixed lists below case-insensitive.
    std::string symbol = asciiUpperCase(trimmedBlanks(text));
    if (!dropLondonMarket(symbol)) {
        result.kind = LondonSymbol::Kind::kOtherMarket;
        return result;
    }
    for (std::string_view index : kIndexSymbols) {
        if (symbol == index) {
            result.kind = LondonSymbol::Kind::kEpic;
            result.epic = kFtseEpic;
            return result;
        }
    }
    // A failed check leaves kind at its default, kNotASymbol.
    if (isEpicText(symbol)) {
        result.kind = LondonSymbol::Kind::kEpic;
        result.epic = std::move(symbol);
    }
    return result;
}

}  // namespace quotarium
