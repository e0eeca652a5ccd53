#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quotarium {

class Stockwatch;

// The local update may take its quotes from the Finance::Quote library,
// through the helper program installed beside Quotarium, instead of from a
// file or an address:
//
//   finance-quote:METHOD[?suffix=TEXT][&index=SYMBOL][&key=KEY]
//
// METHOD is one of the library's methods ("yahoo_json"); suffix is put after
// each EPIC to make the symbol the method knows ("VOD" is asked as "VOD.L"),
// index is the method's symbol for the FTSE 100 (without one the index is
// not asked for), and key an API key for methods that need one. A method of
// the table below has its usual suffix and index symbol unless they are
// given; "suffix=" (empty) asks for the EPICs as they are.
inline constexpr std::string_view kFinanceQuoteScheme = "finance-quote:";

struct KnownFinanceQuoteMethod {
    const char* method;
    const char* londonSuffix;  // after an EPIC, for a London share
    const char* ftseSymbol;    // the FTSE 100; "" when the method has none
    bool dotAsDash;            // "BT.A" is asked as "BT-A"
    bool needsKey;
};

// The methods whose London symbols are known, the most useful first.
std::span<const KnownFinanceQuoteMethod> knownFinanceQuoteMethods();
const KnownFinanceQuoteMethod* findKnownFinanceQuoteMethod(std::string_view method);

struct FinanceQuoteSource {
    std::string method;
    std::string suffix;
    std::string indexSymbol;
    std::string key;
    bool dotAsDash = false;
};

// Whether the local update file `text` names the library.
bool isFinanceQuoteAddress(std::string_view text);

// Reads `text` (which isFinanceQuoteAddress); none, with the reason in
// `problem`, for a method that is no method name or an option it does not know.
std::optional<FinanceQuoteSource> readFinanceQuoteSource(std::string_view text,
                                                         std::string& problem);

// The text that reads back as `source`'s method, suffix and key, leaving out
// what the method's usual values give.
std::string financeQuoteAddress(const std::string& method, const std::string& suffix,
                                const std::string& key);

// One call of the library: the method, its key and, for each EPIC asked
// about, the symbol the method knows it by.
struct FinanceQuoteRequest {
    struct Symbol {
        std::string epic;
        std::string symbol;
    };
    std::string method;
    std::string key;
    std::vector<Symbol> symbols;
};

// The request for every stock of `stockwatch`, the FTSE 100 only when the
// source has a symbol for it.
FinanceQuoteRequest financeQuoteRequestFor(const FinanceQuoteSource& source,
                                           const Stockwatch& stockwatch);

// A request written as the address of a fetch, and read back from it. The
// update hands it to its network like any address; the network runs the
// helper for it (see FinanceQuoteClient).
std::string financeQuoteRequestAddress(const FinanceQuoteRequest& request);
std::optional<FinanceQuoteRequest> readFinanceQuoteRequestAddress(std::string_view address);

}  // namespace quotarium
