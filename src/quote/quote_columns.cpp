/*
 * Maps the names in a quote file's header row to the figures they hold. columnUnit splits each
 * name into a bare name and an optional bracketed unit, and quoteColumnKey reduces the bare name
 * to a key. quoteColumns then looks up each field's keys from kFieldNames, in list order, and
 * takes the first column that matches. The result holds each field's column index and unit, the
 * first non-sterling column as written, and whether an adjusted-close column appeared.
 * isQuoteHeader and isHistoryHeader then classify the header by which fields were found.
 */
#include "quote/quote_columns.h"

#include <algorithm>
#include <initializer_list>

#include "model/ascii_text.h"

namespace quotarium {

namespace {

// One figure and the keys, already in quoteColumnKey form, that can name it; the order of the list
// decides which column wins when several are present.
struct FieldNames {
    QuoteField field;
    std::initializer_list<std::string_view> keys;  // in order of precedence
};

// Each entry writes only its own field's slot, so the order of entries does not matter. Within an
// entry, keys are tried first to last: "mid", "last" and "close" all land in kMid, and "Mid" beats
// "Last", which beats "Close".
const FieldNames kFieldNames[] = {
    {QuoteField::kSymbol, {"epic", "symbol", "ticker", "code", "tidm", "instrument"}},
    {QuoteField::kName, {"name", "companyname", "company", "shortname", "longname", "security"}},
    {QuoteField::kBid, {"bid", "bidprice"}},
    {QuoteField::kOffer, {"offer", "offerprice", "ask", "askprice"}},
    {QuoteField::kMid,
     {"mid", "midprice", "lastprice", "last", "lasttrade", "lasttradeprice", "currentprice",
      "price", "close", "closeprice", "latestprice", "regularmarketprice"}},
    {QuoteField::kChange,
     {"change", "chg", "netchange", "netchg", "pricechange", "regularmarketchange"}},
    {QuoteField::kChangePercent,
     {"changepct", "pctchange", "changepercent", "percentchange", "chgpct", "pctchg",
      "netchangepct", "regularmarketchangepercent"}},
    {QuoteField::kHigh, {"high", "dayhigh", "dayshigh", "highprice", "regularmarketdayhigh"}},
    {QuoteField::kLow, {"low", "daylow", "dayslow", "lowprice", "regularmarketdaylow"}},
    {QuoteField::kOpen, {"open", "openprice", "regularmarketopen"}},
    {QuoteField::kVolume, {"volume", "vol", "totalvolume", "latestvolume", "regularmarketvolume"}},
    {QuoteField::kDate, {"date", "lasttradedate", "tradedate", "quotedate"}},
    {QuoteField::kTime, {"time", "lasttradetime", "tradetime", "quotetime"}},
    {QuoteField::kCurrency, {"currency", "ccy", "cur"}},
};

// This is compared with the key of each column's bare name, so "Adj Close", "adj_close" and "Adj
// Close (GBX)" all set adjustedClose.
constexpr std::string_view kAdjustedClose = "adjclose";

// The unit that `text`, the inside of a bracket, names; kUnmarked when it
// names none.
PriceUnit unitNamed(std::string_view text) {
    // "GBp" is pence and "GBP" pounds: only that one letter's case tells them apart.
    if (text == "GBp" || equalsIgnoringCase(text, "GBX") || equalsIgnoringCase(text, "p") ||
        equalsIgnoringCase(text, "pence")) {
        return PriceUnit::kPence;
    }
    if (equalsIgnoringCase(text, "GBP") || text == "\xC2\xA3" || text == "\xA3" ||
        equalsIgnoringCase(text, "pounds")) {
        return PriceUnit::kPounds;
    }
    // Any other three capital letters, such as "USD", count as a currency code. The sterling tests
    // above run first, so "GBP" never reaches this check; a lower-case "usd" is not matched.
    const bool currencyCode = text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) {
                                  return c >= 'A' && c <= 'Z';
                              });
    if (currencyCode || text == "$" || text == "\xE2\x82\xAC" || text == "\xC2\xA5") {
        return PriceUnit::kOther;
    }
    // Anything else, such as "(adj)" or "(1)", is not a unit, so the caller keeps the bracket as
    // part of the name.
    return PriceUnit::kUnmarked;
}

}  // namespace

// A header counts as quotes only with a symbol column and at least one of bid, offer or mid; high,
// low or change alone do not qualify.
bool QuoteColumns::isQuoteHeader() const {
    return has(QuoteField::kSymbol) &&
           (has(QuoteField::kBid) || has(QuoteField::kOffer) || has(QuoteField::kMid));
}

// A symbol column must be absent, so a quote file that also has a date column is never taken for a
// history.
bool QuoteColumns::isHistoryHeader() const {
    return !has(QuoteField::kSymbol) && has(QuoteField::kDate) && has(QuoteField::kMid);
}

std::string quoteColumnKey(std::string_view name) {
    std::string key;
    for (char c : name) {
        // '%' becomes "pct" wherever it stands, so "% Change" and "Change %" give "pctchange" and
        // "changepct", and both are listed for kChangePercent.
        if (c == '%') {
            key += "pct";
        } else if ((asciiLower(c) >= 'a' && asciiLower(c) <= 'z') || isAsciiDigit(c)) {
            key += asciiLower(c);
        }
    }
    return key;
}

PriceUnit columnUnit(std::string_view name, std::string_view& bareName) {
    name = trimmedBlanks(name);
    bareName = name;
    // Only a closing bracket as the last character, after trimming, marks a unit: "Price (GBX) "
    // counts, but "(GBX) Price" does not.
    if (name.empty() || (name.back() != ')' && name.back() != ']')) {
        return PriceUnit::kUnmarked;
    }
    // rfind takes the last opening bracket of the matching kind, so in "Bid (x) (p)" only "p" is
    // read. A mismatched "Price (GBX]" searches for '[' and finds none.
    const char open = name.back() == ')' ? '(' : '[';
    const std::size_t start = name.rfind(open);
    if (start == std::string_view::npos) {
        return PriceUnit::kUnmarked;
    }
    // The substring lies strictly between the brackets: for "Bid (p)", start is 4 and the size is
    // 7, so the length is 7 - 4 - 2 = 1, giving "p".
    const PriceUnit unit =
        unitNamed(trimmedBlanks(name.substr(start + 1, name.size() - start - 2)));
    // The name loses its bracket only when the bracket named a unit, so "Close (adj)" keeps its
    // whole text and gives the key "closeadj".
    if (unit != PriceUnit::kUnmarked) {
        bareName = trimmedBlanks(name.substr(0, start));
    }
    return unit;
}

QuoteColumns quoteColumns(const std::vector<std::string>& header) {
    QuoteColumns columns;
    // The header's width, against which each record is later checked.
    columns.fieldCount = header.size();
    std::vector<std::string> keys;
    std::vector<PriceUnit> units;
    // The first pass builds one key and one unit per column in order, so keys[i] and units[i] stay
    // aligned with header[i].
    for (const std::string& name : header) {
        std::string_view bare;
        const PriceUnit unit = columnUnit(name, bare);
        keys.push_back(quoteColumnKey(bare));
        units.push_back(unit);
        // Only the first foreign column is recorded, and it is stored as the whole trimmed column
        // name, e.g. "Price (USD)", not as the bracket alone.
        if (unit == PriceUnit::kOther && columns.otherUnit.empty()) {
            columns.otherUnit = std::string(trimmedBlanks(name));
        }
        columns.adjustedClose = columns.adjustedClose || keys.back() == kAdjustedClose;
    }
    for (const FieldNames& names : kFieldNames) {
        const auto slot = static_cast<std::size_t>(names.field);
        for (std::string_view key : names.keys) {
            // The loop stops once the slot is filled, so among duplicate names the first column
            // wins and later keys are skipped. With "Close" at column 3 and "Last" at column 5,
            // "last" comes earlier in the kMid list, so the index becomes 5.
            for (std::size_t i = 0; i < keys.size() && columns.index[slot] < 0; ++i) {
                if (keys[i] == key) {
                    columns.index[slot] = static_cast<int>(i);
                    columns.unit[slot] = units[i];
                }
            }
        }
    }
    return columns;
}

}  // namespace quotarium
