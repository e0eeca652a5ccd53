/*
 * Checks how a written quote address is read and then filled in from a watch list.
 * readQuoteAddress splits a trailing price-unit mark off the text. fillQuoteAddress takes that
 * result and the Stockwatch, expands an {EPICS} or {EPIC} placeholder into one or more
 * FilledAddress values, and reports a refusal through its problem string. The fixture's watch list
 * holds the FTSE 100 at position 0, followed by VOD and AZN, so the expected lists name exactly
 * those two stocks and the index.
 */
#include "update/quote_address.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/stockwatch.h"
#include "quote/quote_columns.h"

namespace quotarium {
namespace {

using Strings = std::vector<std::string>;

// The mark is matched without regard to case: "#POUNDS" and "#Pounds" both give kPounds. An
// address with no mark, an empty address, or a fragment that is not exactly a unit mark at the
// very end keeps its whole text and reads as kUnmarked.
TEST(QuoteAddress, SplitsTheUnitMarkOffTheEnd) {
    struct {
        const char* written;
        const char* text;
        PriceUnit unit;
    } cases[] = {
        {"http://quotes.example/q.csv?s=VOD#pence", "http://quotes.example/q.csv?s=VOD",
         PriceUnit::kPence},
        {"C:\\Quotes\\today.csv#POUNDS", "C:\\Quotes\\today.csv", PriceUnit::kPounds},
        {"/home/me/quotes.csv#Pounds", "/home/me/quotes.csv", PriceUnit::kPounds},
        {"http://quotes.example/q.csv", "http://quotes.example/q.csv", PriceUnit::kUnmarked},
        // Only a mark at the very end counts; any other fragment is the address's own.
        {"http://quotes.example/q.csv#pence&x=1", "http://quotes.example/q.csv#pence&x=1",
         PriceUnit::kUnmarked},
        {"http://quotes.example/#top", "http://quotes.example/#top", PriceUnit::kUnmarked},
        {"", "", PriceUnit::kUnmarked},
    };
    // All cases share one loop, so the trace labels each failure with the address that produced
    // it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const QuoteAddress address = readQuoteAddress(c.written);
        EXPECT_EQ(address.text, c.text);
        EXPECT_EQ(address.unmarkedPrices, c.unit);
    }
}

class QuoteAddressFill : public ::testing::Test {
protected:
    // appendStock adds after the FTSE 100 that a new Stockwatch already holds, so VOD and AZN end
    // up at positions 1 and 2.
    QuoteAddressFill() {
        watch.appendStock("VOD");
        watch.appendStock("AZN");
    }

    // The addresses `written` stands for, each as "address" or
    // "address -> EPIC"; a problem fails the test.
    Strings filled(const std::string& written) {
        std::string problem;
        const std::vector<FilledAddress> addresses =
            fillQuoteAddress(readQuoteAddress(written), watch, problem);
        // Every test using this helper expects success, so any problem text fails at once and is
        // printed.
        EXPECT_TRUE(problem.empty()) << problem;
        Strings result;
        for (const FilledAddress& address : addresses) {
            // List addresses carry an empty epic, and per-stock addresses carry theirs. Folding
            // both into one string lets a whole expected vector be compared in one check.
            result.push_back(address.epic.empty() ? address.address
                                                  : address.address + " -> " + address.epic);
        }
        return result;
    }

    Stockwatch watch;  // the FTSE 100 at position 0, then VOD and AZN
};

// Without a placeholder there is exactly one address, and a unit mark is still stripped from it:
// "#pence" is gone from the second result.
TEST_F(QuoteAddressFill, GivesAnAddressWithoutAPlaceholderAsItIs) {
    EXPECT_EQ(filled("http://quotes.example/q.csv?s=all&f=csv"),
              (Strings{"http://quotes.example/q.csv?s=all&f=csv"}));
    EXPECT_EQ(filled("/home/me/quotes.csv#pence"), (Strings{"/home/me/quotes.csv"}));
}

// The options compose. sep replaces the default comma, prefix and suffix wrap each EPIC, lower
// lowercases it, and runs of spaces between options are accepted. index= puts the index symbol
// first. The last case shows that a placeholder may be the whole address.
TEST_F(QuoteAddressFill, FillsInEveryEpicWithTheOptionsAsked) {
    struct {
        const char* written;
        Strings addresses;
    } cases[] = {
        // Without index=, the FTSE 100 is not asked for.
        {"http://quotes.example/q.csv?s={EPICS}&f=csv",
         {"http://quotes.example/q.csv?s=VOD,AZN&f=csv"}},
        {"http://quotes.example/q.csv?s={EPICS sep=+ suffix=.uk lower}&f=csv#pence",
         {"http://quotes.example/q.csv?s=vod.uk+azn.uk&f=csv"}},
        {"http://quotes.example/q.csv?s={EPICS   prefix=LON:  sep=;}",
         {"http://quotes.example/q.csv?s=LON:VOD;LON:AZN"}},
        // A web address cannot hold "^" as it is; a file name can.
        {"http://quotes.example/q.csv?s={EPICS index=^FTSE}",
         {"http://quotes.example/q.csv?s=%5EFTSE,VOD,AZN"}},
        {"/home/me/{EPICS index=^FTSE}.csv", {"/home/me/^FTSE,VOD,AZN.csv"}},
        {"{EPICS}", {"VOD,AZN"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(filled(c.written), c.addresses);
    }
}

// With index=, the index gets its own address tagged UKX. suffix is applied only to the stocks:
// "^FTSE" gets no ".L", while VOD becomes "VOD.L".
TEST_F(QuoteAddressFill, GivesOneAddressPerStockWithItsEpic) {
    EXPECT_EQ(filled("http://quotes.example/quote/{EPIC prefix=LON:}.json"),
              (Strings{"http://quotes.example/quote/LON:VOD.json -> VOD",
                       "http://quotes.example/quote/LON:AZN.json -> AZN"}));
    EXPECT_EQ(filled("http://quotes.example/quote/{EPIC index=^FTSE suffix=.L}.json"),
              (Strings{"http://quotes.example/quote/%5EFTSE.json -> UKX",
                       "http://quotes.example/quote/VOD.L.json -> VOD",
                       "http://quotes.example/quote/AZN.L.json -> AZN"}));
}

// "&" becomes "%26" in both http and https addresses but stays raw in a file path. The epic tag
// keeps the raw "M&S", so only the address text is encoded.
TEST_F(QuoteAddressFill, EncodesAnEpicOnlyInAWebAddress) {
    watch.appendStock("M&S");
    EXPECT_EQ(filled("http://quotes.example/q.csv?s={EPICS}&f=csv"),
              (Strings{"http://quotes.example/q.csv?s=VOD,AZN,M%26S&f=csv"}));
    EXPECT_EQ(
        filled("https://quotes.example/{EPIC}.json"),
        (Strings{"https://quotes.example/VOD.json -> VOD", "https://quotes.example/AZN.json -> AZN",
                 "https://quotes.example/M%26S.json -> M&S"}));
    EXPECT_EQ(filled("/quotes/{EPICS}.csv"), (Strings{"/quotes/VOD,AZN,M&S.csv"}));
}

// 2000 EPICs of five characters each, plus their separating commas, force fillQuoteAddress to
// split the list across several addresses.
TEST(QuoteAddressLength, SplitsAListTooLongForOneAddress) {
    Stockwatch watch;
    Strings epics;
    for (int i = 1; i <= 2000; ++i) {
        const std::string number = std::to_string(i);
        // The number is zero-padded to four digits, so 7 gives "E0007" and 2000 gives "E2000".
        // String order then matches numeric order, so epics is already sorted for the comparison
        // at the end.
        const std::string epic = "E" + std::string(4 - number.size(), '0') + number;
        epics.push_back(epic);
        watch.appendStock(epic);
    }
    const std::string before = "http://quotes.example/q.csv?s=";
    const std::string after = "&f=csv";
    std::string problem;
    const std::vector<FilledAddress> addresses =
        fillQuoteAddress(readQuoteAddress(before + "{EPICS}" + after), watch, problem);
    EXPECT_TRUE(problem.empty()) << problem;
    EXPECT_GT(addresses.size(), 1u);

    Strings named;
    for (const FilledAddress& address : addresses) {
        SCOPED_TRACE(address.address.substr(0, 60));
        EXPECT_LE(address.address.size(), kMaxQuoteAddressLength);
        EXPECT_TRUE(address.epic.empty());
        // Every piece must repeat the same text around its share of the list, so only the middle
        // part holds EPICs.
        ASSERT_TRUE(address.address.starts_with(before));
        ASSERT_TRUE(address.address.ends_with(after));
        const std::string list = address.address.substr(
            before.size(), address.address.size() - before.size() - after.size());
        std::size_t start = 0;
        // Splits on commas, taking a final piece when none is left. For "E0001,E0002", the first
        // comma at 5 gives "E0001" and start 6. The next find fails, so comma is 11, which gives
        // "E0002", and start 12 ends the loop. An empty list would yield one empty name and fail
        // the comparison.
        while (start <= list.size()) {
            const std::size_t comma = std::min(list.find(',', start), list.size());
            named.push_back(list.substr(start, comma - start));
            start = comma + 1;
        }
    }
    // Every EPIC once, none lost at a split and none asked for twice.
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, epics);
}

// A fresh Stockwatch holds only the FTSE 100, which neither placeholder includes without index=.
// Both the list form and the per-stock form must return no address and report why.
TEST(QuoteAddressEmpty, RefusesAWatchListWithOnlyTheFtse100) {
    Stockwatch watch;
    ASSERT_EQ(watch.stockCount(), 1);
    std::string problem;
    EXPECT_TRUE(
        fillQuoteAddress(readQuoteAddress("http://quotes.example/q.csv?s={EPICS}"), watch, problem)
            .empty());
    EXPECT_FALSE(problem.empty());
    // Cleared so the second check cannot pass on the first call's message.
    problem.clear();
    EXPECT_TRUE(
        fillQuoteAddress(readQuoteAddress("http://quotes.example/{EPIC}.json"), watch, problem)
            .empty());
    EXPECT_FALSE(problem.empty());
}

// The refusals cover an unclosed brace, an unknown name, empty braces, an unknown option, sep on a
// per-stock placeholder, and more than one placeholder in an address, whether repeated or mixed.
TEST_F(QuoteAddressFill, RefusesAPlaceholderItCannotRead) {
    for (const char* written : {
             "http://quotes.example/q.csv?s={EPICS",
             "http://quotes.example/q.csv?s={FOO}",
             "http://quotes.example/q.csv?s={}",
             "http://quotes.example/q.csv?s={EPICS colour=red}",
             // One address per stock has no list to separate.
             "http://quotes.example/{EPIC sep=+}.json",
             "http://quotes.example/q.csv?s={EPICS}&n={EPICS}",
             "http://quotes.example/{EPIC}/{EPICS}",
         }) {
        SCOPED_TRACE(written);
        std::string problem;
        EXPECT_TRUE(fillQuoteAddress(readQuoteAddress(written), watch, problem).empty());
        EXPECT_FALSE(problem.empty());
    }
}

}  // namespace
}  // namespace quotarium
