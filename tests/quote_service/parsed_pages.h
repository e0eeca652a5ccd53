#pragma once

// Reading the quote service's pages with the program's own parsers, so that the tests check
// what the program makes of them, not what they look like.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "model/preferences.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "quote/esi_page.h"
#include "quote/quote_file.h"
#include "quote/quote_scanner.h"
#include "quote/yahoo_page.h"
#include "scripted/fixed_clock.h"
#include "stock_quote.h"
#include "support/temp_folder.h"

namespace quotarium::service {

// A folder of its own for the running test, removed with it.
class TestFolder : public quotarium::testing::TempFolder {
public:
    std::filesystem::path file(const std::string& name) const { return path() / name; }

    // Writes `text` to the file `name`, byte for byte.
    std::string write(const std::string& name, const std::string& text) const {
        const std::filesystem::path target = file(name);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        EXPECT_TRUE(out.good()) << target;
        return target.string();
    }
};

// A Stockwatch with the program's default preferences and a clock, to apply pages to.
struct PageReader {
    // The evening of the services' day, so that none of its quotes is dated
    // after today.
    PageReader() { clock.set(2026, 12, 9, 18, 0); }

    Stockwatch watch;
    Preferences preferences;
    FixedClock clock;
    TestFolder folder;

    bool applyEsi(const std::string& page) {
        return applyEsiPage(watch, folder.write("stkwtch.tmp", page), preferences, clock);
    }
    // Applies a CSV quote file; false when it is none or a line of it cannot be read.
    bool applyCsv(const std::string& text) {
        QuoteFileOutcome outcome = applyQuoteFiles(
            watch, {{folder.write("quotes.csv", text), "Quote file", ""}}, {}, preferences, clock);
        EXPECT_EQ(outcome.rowsRefused, 0) << (outcome.notes.empty() ? "" : outcome.notes.front());
        return outcome.applied && outcome.rowsRefused == 0;
    }

    Stock& stock(const std::string& epic) {
        Stock* found = watch.findByEpic(epic);
        if (!found) {
            ADD_FAILURE() << "no stock " << epic;
            return watch.appendStock("missing " + epic);
        }
        return *found;
    }

    const Snapshot& newest(const std::string& epic) {
        static const Snapshot none;
        const Snapshot* snapshot = stock(epic).newest();
        if (!snapshot) {
            ADD_FAILURE() << "no Snapshot for " << epic;
            return none;
        }
        return *snapshot;
    }
};

inline std::unique_ptr<Snapshot> readYahooQuoteText(const std::string& page, std::string& name,
                                                    const Snapshot* previous = nullptr) {
    std::istringstream input(page);
    QuoteScanner scanner(input);
    return readYahooQuote(scanner, previous, name);
}

inline std::unique_ptr<Snapshot> readYahooIndexText(const std::string& page) {
    std::istringstream input(page);
    QuoteScanner scanner(input);
    return readYahooIndex(scanner);
}

inline StockQuote quoteOf(std::string epic, std::string name, double bid, double offer, double mid,
                          double change, double high, double low, double open,
                          std::uint32_t volume) {
    StockQuote quote{std::move(epic), std::move(name), bid, offer, mid, change, high, low, open};
    quote.previousClose = mid - change;
    quote.volume = volume;
    return quote;
}

// Quotes of every shape a page must carry: a falling quarter-penny price with a nine-digit
// volume, a price above 10,000p, a name longer than 22 characters that holds the words
// "London Stock Exchange", an EPIC with a point and no change.
inline const StockQuote kLloyds =
    quoteOf("LLOY", "Lloyds Banking Group", 74.5, 75, 74.75, -0.25, 75.5, 74.25, 75, 123456789);
inline const StockQuote kAstra =
    quoteOf("AZN", "AstraZeneca", 11474, 11490, 11482, 64, 11551, 11402, 11420, 500000);
inline const StockQuote kExchange =
    quoteOf("LSEG", "London Stock Exchange Group", 9523, 9537, 9530, -46, 9587, 9463, 9576, 4000);
inline const StockQuote kBt =
    quoteOf("BT.A", "BT Group", 189.75, 190.75, 190.25, 0, 191, 188.25, 190.25, 7);

// The prices of `snapshot` are those of `quote`.
inline void expectPrices(const Snapshot& snapshot, const StockQuote& quote) {
    EXPECT_DOUBLE_EQ(snapshot.bid(), quote.bid);
    EXPECT_DOUBLE_EQ(snapshot.offer(), quote.offer);
    EXPECT_DOUBLE_EQ(snapshot.midPrice, quote.mid);
    EXPECT_DOUBLE_EQ(snapshot.change(), quote.change);
    EXPECT_DOUBLE_EQ(snapshot.high(), quote.high);
    EXPECT_DOUBLE_EQ(snapshot.low(), quote.low);
    EXPECT_DOUBLE_EQ(snapshot.open(), quote.open);
    EXPECT_EQ(snapshot.volume, quote.volume);
}

// The name an ESI row gives a new stock: what stands before the bracket, blank included, cut
// to 22 characters.
inline std::string esiStockName(const std::string& name) {
    return (name + " ").substr(0, 22);
}

}  // namespace quotarium::service
