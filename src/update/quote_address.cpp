/*
 * Expands a watch list's quote address into the files or web addresses to fetch. readQuoteAddress
 * first splits off a trailing unit mark; fillQuoteAddress and fillQuoteAddressFor then find the
 * single brace placeholder, read its options into a Placeholder, turn each EPIC into the symbol
 * the address wants, and splice those symbols between the text before and after the braces. {EPIC}
 * gives one address per stock, while {EPICS} joins symbols with its separator and starts a new
 * address when the next would pass kMaxQuoteAddressLength.
 */
#include "update/quote_address.h"

#include <algorithm>
#include <optional>

#include "model/ascii_text.h"
#include "model/ftse_index.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "update/local_update.h"
#include "update/percent_encoding.h"

namespace quotarium {

namespace {

// Where the placeholder sits and the options read from inside its braces; by default a {EPICS}
// list joined by ",", in capitals, with no prefix, suffix or index symbol.
struct Placeholder {
    std::size_t start = 0;  // of "{"
    std::size_t end = 0;    // past "}"
    bool perStock = false;
    std::string separator = ",";
    std::string prefix;
    std::string suffix;
    bool lower = false;
    std::string index;
};

// Splits on spaces only, so runs of spaces give no empty words, and a tab stays inside its word.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', position);
        if (start == std::string_view::npos) {
            break;
        }
        // For the last word find gives npos, which min turns into the end of the text.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        result.push_back(text.substr(start, end - start));
        position = end;
    }
    return result;
}

// Option names match in any case, values are kept as written. A bare word must be lower or upper,
// and upper restores capitals. Any other name, sep inside an {EPIC} placeholder, or an empty
// index= makes the caller refuse the word.
bool readOption(std::string_view word, Placeholder& placeholder) {
    const std::size_t equals = word.find('=');
    const std::string name = asciiUpperCase(word.substr(0, equals));
    if (equals == std::string_view::npos) {
        if (name != "LOWER" && name != "UPPER") {
            return false;
        }
        placeholder.lower = name == "LOWER";
        return true;
    }
    const std::string value(word.substr(equals + 1));
    if (name == "SEP" && !placeholder.perStock) {
        placeholder.separator = value;
    } else if (name == "PREFIX") {
        placeholder.prefix = value;
    } else if (name == "SUFFIX") {
        placeholder.suffix = value;
    } else if (name == "INDEX" && !value.empty()) {
        placeholder.index = value;
    } else {
        return false;
    }
    return true;
}

// The placeholder in `text`; none when it has none. False, with `problem`
// set, when what stands in braces cannot be read.
bool findPlaceholder(std::string_view text, std::optional<Placeholder>& found,
                     std::string& problem) {
    // Only the first "{" starts a placeholder, and the first "}" after it closes it.
    const std::size_t start = text.find('{');
    if (start == std::string_view::npos) {
        return true;
    }
    const std::size_t close = text.find('}', start);
    if (close == std::string_view::npos) {
        problem = "its \"{\" is not closed by \"}\"";
        return false;
    }
    Placeholder placeholder;
    placeholder.start = start;
    placeholder.end = close + 1;
    // "{EPIC prefix=LON:}" gives the words "EPIC" and "prefix=LON:"; the first names the
    // placeholder, the rest are options.
    const std::vector<std::string_view> parts = words(text.substr(start + 1, close - start - 1));
    const std::string name = parts.empty() ? "" : asciiUpperCase(parts.front());
    if (name != "EPICS" && name != "EPIC") {
        problem = "its placeholder must be {EPICS} or {EPIC}";
        return false;
    }
    placeholder.perStock = name == "EPIC";
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (!readOption(parts[i], placeholder)) {
            problem = "its placeholder has an option it does not know: " + std::string(parts[i]);
            return false;
        }
    }
    // A second "{" after the closing brace is refused rather than left as plain text.
    if (text.find('{', placeholder.end) != std::string_view::npos) {
        problem = "it holds more than one placeholder";
        return false;
    }
    found = placeholder;
    return true;
}

struct Symbol {
    std::string text;
    std::string epic;
};

// Builds symbols in watch-list order. The FTSE 100 gets the index symbol as written, untouched by
// prefix, suffix or lower, and is left out without one; an empty EPIC is left out too. With prefix
// "LON:" and lower, "VOD" becomes "LON:vod".
std::vector<Symbol> symbolsOf(const Placeholder& placeholder, const std::vector<std::string>& epics,
                              bool web) {
    std::vector<Symbol> symbols;
    for (const std::string& epic : epics) {
        std::string text;
        if (epic == kFtseEpic) {
            if (placeholder.index.empty()) {
                continue;
            }
            text = placeholder.index;
        } else if (!epic.empty()) {
            std::string name = epic;
            if (placeholder.lower) {
                for (char& c : name) {
                    c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
                }
            }
            text = placeholder.prefix + name + placeholder.suffix;
        } else {
            continue;
        }
        // In a web address the whole symbol is encoded but ":" is kept, so "LON:VOD" goes out
        // unchanged while "^FTSE" becomes "%5EFTSE".
        symbols.push_back({web ? percentEncoded(text, ":") : text, epic});
    }
    return symbols;
}

std::vector<std::string> epicsOf(const Stockwatch& stockwatch) {
    std::vector<std::string> epics;
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        epics.push_back(stockwatch.stockAt(i)->epic);
    }
    return epics;
}

}  // namespace

QuoteAddress readQuoteAddress(std::string_view written) {
    QuoteAddress address;
    // The mark is matched in any case and only at the very end; 6 and 7 are the lengths of
    // "#pence" and "#pounds".
    if (endsWithIgnoringCase(written, "#pence")) {
        address.unmarkedPrices = PriceUnit::kPence;
        written.remove_suffix(6);
    } else if (endsWithIgnoringCase(written, "#pounds")) {
        address.unmarkedPrices = PriceUnit::kPounds;
        written.remove_suffix(7);
    }
    address.text = std::string(written);
    return address;
}

std::vector<FilledAddress> fillQuoteAddress(const QuoteAddress& address,
                                            const Stockwatch& stockwatch, std::string& problem) {
    std::optional<Placeholder> placeholder;
    if (!findPlaceholder(address.text, placeholder, problem)) {
        return {};
    }
    if (!placeholder) {
        // With no placeholder the text is read once, for no particular stock.
        return {{address.text, ""}};
    }
    const std::string before = address.text.substr(0, placeholder->start);
    const std::string after = address.text.substr(placeholder->end);
    const std::vector<Symbol> symbols =
        symbolsOf(*placeholder, epicsOf(stockwatch), isWebAddress(address.text));
    if (symbols.empty()) {
        problem = "the watch list has no stock to ask about";
        return {};
    }
    std::vector<FilledAddress> filled;
    if (placeholder->perStock) {
        for (const Symbol& symbol : symbols) {
            filled.push_back({before + symbol.text + after, symbol.epic});
        }
        return filled;
    }
    std::string list;
    for (const Symbol& symbol : symbols) {
        const std::size_t grown = before.size() + list.size() + placeholder->separator.size() +
                                  symbol.text.size() + after.size();
        // Each symbol is checked before it is added: once the length would pass the limit, the
        // list so far becomes an address and the symbol starts the next. An empty list always
        // takes the symbol, so none is dropped even when one alone is longer than the limit.
        if (!list.empty() && grown > kMaxQuoteAddressLength) {
            filled.push_back({before + list + after, ""});
            list.clear();
        }
        list += (list.empty() ? "" : placeholder->separator) + symbol.text;
    }
    // The last list is always written; symbols held at least one entry, so it is never empty.
    filled.push_back({before + list + after, ""});
    return filled;
}

std::string fillQuoteAddressFor(const QuoteAddress& address, const std::string& epic,
                                std::string& problem) {
    std::optional<Placeholder> placeholder;
    if (!findPlaceholder(address.text, placeholder, problem)) {
        return {};
    }
    if (!placeholder) {
        return address.text;
    }
    // For this one EPIC, symbolsOf gives nothing for the FTSE 100 without index= or for an empty
    // EPIC.
    const std::vector<Symbol> symbols = symbolsOf(*placeholder, {epic}, isWebAddress(address.text));
    if (symbols.empty()) {
        // The index= hint is added only for the FTSE 100, the one case an option can mend.
        problem = "its placeholder names no symbol for " + epic +
                  (epic == kFtseEpic ? " (give it index=)" : "");
        return {};
    }
    return address.text.substr(0, placeholder->start) + symbols.front().text +
           address.text.substr(placeholder->end);
}

}  // namespace quotarium
