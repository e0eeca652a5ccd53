/*
 * Reads and writes the two kinds of Finance::Quote address. The first is a source the user gives:
 * the method name with optional suffix, index and key options. The second is a request that
 * carries the method, the key and epic=symbol pairs, which FinanceQuoteClient reads back to run
 * the helper. readFinanceQuoteSource starts from a known method's defaults and then applies the
 * options. financeQuoteRequestFor maps each stock of a watch list to a symbol for that source. The
 * request is percent-encoded into an address and decoded back.
 */
#include "update/finance_quote_source.h"

#include <algorithm>
#include <array>

#include "model/ascii_text.h"
#include "model/ftse_index.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "update/percent_encoding.h"

namespace quotarium {

namespace {

// Yahoo spells a class of shares with a dash ("BT-A.L"); the fund methods
// know funds by their own codes, which a watch list keeps as its EPICs.
constexpr std::array<KnownFinanceQuoteMethod, 6> kKnownMethods = {{
    {"yahoo_json", ".L", "^FTSE", true, false},
    {"alphavantage", ".LON", "", false, true},
    {"bloomberg", ":LN", "UKX:IND", false, false},
    {"mstaruk", "", "", false, false},
    {"ukfunds", "", "", false, false},
    {"ftfunds", "", "", false, false},
}};

// Method names are 1 to 40 characters of lower-case letters, digits and '_'.
// readFinanceQuoteSource lower-cases the name before this check; readFinanceQuoteRequestAddress
// checks it as written.
constexpr std::size_t kMaxMethodLength = 40;

bool isMethodName(std::string_view method) {
    return !method.empty() && method.size() <= kMaxMethodLength &&
           std::all_of(method.begin(), method.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
           });
}

// Reads one "name=value" option into `source`; false, with `problem` set,
// for one it does not know.
bool readOption(std::string_view option, FinanceQuoteSource& source, std::string& problem) {
    // Option names match without regard to case and values are percent-decoded. An option with no
    // '=' is decoded from an empty value.
    const std::size_t equals = option.find('=');
    const std::string name = asciiLowerCase(option.substr(0, equals));
    const std::optional<std::string> value =
        percentDecoded(equals == std::string_view::npos ? "" : option.substr(equals + 1));
    if (!value) {
        problem = "the option " + name + " holds a \"%\" that is no %XX";
        return false;
    }
    if (name == "suffix") {
        source.suffix = *value;
    } else if (name == "index") {
        source.indexSymbol = *value;
    } else if (name == "key") {
        source.key = *value;
    } else {
        problem = "it has no option \"" + std::string(option.substr(0, equals)) +
                  "\" (suffix, index and key are known)";
        return false;
    }
    return true;
}

// With dotAsDash, every '.' of the EPIC becomes '-' before the suffix is added: BT.A under
// yahoo_json gives BT-A.L.
std::string symbolOf(const FinanceQuoteSource& source, const std::string& epic) {
    std::string name = epic;
    if (source.dotAsDash) {
        std::replace(name.begin(), name.end(), '.', '-');
    }
    return name + source.suffix;
}

// Keeps empty parts: "a,,b" gives three parts and empty text gives one empty part, so callers skip
// or reject empties themselves.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::span<const KnownFinanceQuoteMethod> knownFinanceQuoteMethods() {
    return kKnownMethods;
}

// Returns nullptr for any method not in the table.
const KnownFinanceQuoteMethod* findKnownFinanceQuoteMethod(std::string_view method) {
    for (const KnownFinanceQuoteMethod& known : kKnownMethods) {
        if (method == known.method) {
            return &known;
        }
    }
    return nullptr;
}

bool isFinanceQuoteAddress(std::string_view text) {
    return startsWithIgnoringCase(trimmedBlanks(text), kFinanceQuoteScheme);
}

std::optional<FinanceQuoteSource> readFinanceQuoteSource(std::string_view text,
                                                         std::string& problem) {
    text = trimmedBlanks(text);
    // Expects text that isFinanceQuoteAddress accepted: the scheme's length is removed without
    // checking the prefix again.
    text.remove_prefix(kFinanceQuoteScheme.size());
    const std::size_t question = text.find('?');
    FinanceQuoteSource source;
    source.method = asciiLowerCase(text.substr(0, question));
    if (!isMethodName(source.method)) {
        // An empty method and an invalid one get different messages; an invalid name is quoted cut
        // to kMaxMessageLength characters.
        problem = source.method.empty()
                      ? "it names no Finance::Quote method (finance-quote:yahoo_json)"
                      : "\"" + source.method.substr(0, kMaxMethodLength) +
                            "\" is no Finance::Quote method name";
        return std::nullopt;
    }
    // A known method supplies its suffix, index symbol and dot rule, and options read afterwards
    // override them: bloomberg?suffix=.L gives suffix .L with index UKX:IND.
    if (const KnownFinanceQuoteMethod* known = findKnownFinanceQuoteMethod(source.method)) {
        source.suffix = known->londonSuffix;
        source.indexSymbol = known->ftseSymbol;
        source.dotAsDash = known->dotAsDash;
    }
    if (question != std::string_view::npos) {
        for (std::string_view option : split(text.substr(question + 1), '&')) {
            // Empty options, as from a bare "?" or from "&&", are skipped; the first bad option
            // ends the read.
            if (!option.empty() && !readOption(option, source, problem)) {
                return std::nullopt;
            }
        }
    }
    return source;
}

std::string financeQuoteAddress(const std::string& method, const std::string& suffix,
                                const std::string& key) {
    const KnownFinanceQuoteMethod* known = findKnownFinanceQuoteMethod(method);
    const std::string usualSuffix = known ? known->londonSuffix : "";
    std::string options;
    // The suffix is written only when it differs from the method's usual one (empty for an unknown
    // method). Only suffix and key are ever written.
    if (suffix != usualSuffix) {
        options += "&suffix=" + percentEncoded(suffix, ":^");
    }
    if (!key.empty()) {
        options += "&key=" + percentEncoded(key);
    }
    if (!options.empty()) {
        // The first option's leading '&' becomes '?': "&suffix=…&key=…" becomes "?suffix=…&key=…".
        options[0] = '?';
    }
    return std::string(kFinanceQuoteScheme) + method + options;
}

FinanceQuoteRequest financeQuoteRequestFor(const FinanceQuoteSource& source,
                                           const Stockwatch& stockwatch) {
    FinanceQuoteRequest request;
    request.method = source.method;
    request.key = source.key;
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        const std::string& epic = stockwatch.stockAt(i)->epic;
        // The FTSE entry is sent under the source's index symbol, or left out when the source has
        // none. Every other EPIC is sent as symbolOf gives it.
        if (epic != kFtseEpic) {
            request.symbols.push_back({epic, symbolOf(source, epic)});
        } else if (!source.indexSymbol.empty()) {
            request.symbols.push_back({epic, source.indexSymbol});
        }
    }
    return request;
}

std::string financeQuoteRequestAddress(const FinanceQuoteRequest& request) {
    // The key option is always written, even when empty, ahead of the symbols. The pairs are
    // joined by ',' with each side percent-encoded.
    std::string address = std::string(kFinanceQuoteScheme) + request.method +
                          "?key=" + percentEncoded(request.key) + "&symbols=";
    for (std::size_t i = 0; i < request.symbols.size(); ++i) {
        address += (i == 0 ? "" : ",") + percentEncoded(request.symbols[i].epic) + "=" +
                   percentEncoded(request.symbols[i].symbol);
    }
    return address;
}

std::optional<FinanceQuoteRequest> readFinanceQuoteRequestAddress(std::string_view address) {
    if (!address.starts_with(kFinanceQuoteScheme)) {
        return std::nullopt;
    }
    address.remove_prefix(kFinanceQuoteScheme.size());
    const std::size_t question = address.find('?');
    // An address without '?' carries no options and is rejected.
    if (question == std::string_view::npos) {
        return std::nullopt;
    }
    FinanceQuoteRequest request;
    request.method = std::string(address.substr(0, question));
    // Options other than key and symbols are ignored. A symbols option with nothing after its '='
    // leaves the list empty.
    for (std::string_view option : split(address.substr(question + 1), '&')) {
        if (option.starts_with("key=")) {
            const auto key = percentDecoded(option.substr(4));
            if (!key) {
                return std::nullopt;
            }
            request.key = *key;
        } else if (option.starts_with("symbols=") && option.size() > 8) {
            for (std::string_view pair : split(option.substr(8), ',')) {
                const std::size_t equals = pair.find('=');
                // A pair without '=', or with a bad %-escape on either side, rejects the whole
                // address.
                if (equals == std::string_view::npos) {
                    return std::nullopt;
                }
                auto epic = percentDecoded(pair.substr(0, equals));
                auto symbol = percentDecoded(pair.substr(equals + 1));
                if (!epic || !symbol) {
                    return std::nullopt;
                }
                request.symbols.push_back({std::move(*epic), std::move(*symbol)});
            }
        }
    }
    // The method is checked last and as written, so a name with capitals is rejected here.
    if (!isMethodName(request.method)) {
        return std::nullopt;
    }
    return request;
}

}  // namespace quotarium
