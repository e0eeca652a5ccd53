/*
 * Drives the purchase, sale and averaging commands against a Stockwatch, a FixedClock and a
 * ScriptedForms host that plays queued answers to forms by title. Each test builds stocks with
 * quoted(), queues answers, and runs a command. It then checks the command's return value, the
 * form it showed, the messages it raised and the stock fields it changed. Answers are consumed in
 * order, so a refused entry needs a second answer for the form shown again.
 */
#include "portfolio/holding_commands.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/stock.h"
#include "model/stock_order.h"
#include "model/stockwatch.h"
#include "platform/forms.h"
#include "scripted/fixed_clock.h"
#include "scripted/scripted_forms.h"
#include "support/form_records.h"
#include "support/history_builder.h"

namespace quotarium {
namespace {

using testing::day;

constexpr const char* kPrice = "Price";
constexpr const char* kDate = "Date dd/mm/yy(yyyy)";
constexpr const char* kQuantity = "Quantity";

using Command = std::function<bool(Stockwatch&, FormHost&, const Clock&)>;

class HoldingCommands : public ::testing::Test {
protected:
    HoldingCommands() {
        // Fixes today at 31/03/26. Here day() given only a day, or a day and a month, falls in
        // March or that month of 2026, as the typed and shown dates show.
        clock.set(2026, 3, 31, 12, 0);
        // A form left unanswered is cancelled, so a test that forgets an answer
        // ends instead of offering the same refused values for ever.
        forms.whenUnanswered(Unanswered::Cancel);
    }

    // A stock quoted today, selected.
    Stock& quoted(const std::string& epic, double bid, double offer) {
        // A fresh Stockwatch already holds a UKX stock at index 0. So the first stock added here
        // sits at index 1, and stockCount() - 1 always selects the newest.
        Stock& stock = stockwatch.appendStock(epic);
        stock.name = epic + " plc";
        // Quoting on today's date gives the forms a current bid and offer to show.
        testing::addQuote(stock, day(31), Time(10, 0), bid, offer);
        stockwatch.selectedStock = stockwatch.stockCount() - 1;
        return stock;
    }

    // Returns every message text the shared host has shown since the test began, across all
    // commands run so far.
    std::vector<std::string> messages() const { return testing::messageTexts(forms); }

    static std::vector<std::string> fixedTexts(const FormDescription& form) {
        return testing::fixedTexts(form);
    }

    using Texts = std::vector<std::string>;

    Stockwatch stockwatch;
    FixedClock clock;
    ScriptedForms forms;
};

TEST_F(HoldingCommands, EveryCommandNeedsASelectedStock) {
    quoted("ABC", 110, 112).purchasePrice = 100;
    struct {
        const char* name;
        Command command;
    } commands[] = {{"purchase", stockPurchase}, {"sale", stockSale}, {"average", averageUpDown}};
    for (const auto& c : commands) {
        // -1 and stockCount() lie just outside the valid indices, one on each side.
        for (int selected : {-1, stockwatch.stockCount()}) {
            SCOPED_TRACE(::testing::Message() << c.name << " with " << selected);
            // A host per case keeps each check to that case's single message and no forms.
            ScriptedForms host;
            stockwatch.selectedStock = selected;
            EXPECT_FALSE(c.command(stockwatch, host, clock));
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_EQ(host.messages()[0].text, "Please select a stock first");
            EXPECT_TRUE(host.forms().empty());
        }
    }
}

TEST_F(HoldingCommands, PurchaseFormOffersTheOfferTodayAndTheQuantity) {
    Stock& stock = quoted("ABC", 110, 112.5);
    stock.quantity = 250;
    EXPECT_FALSE(stockPurchase(stockwatch, forms, clock));  // cancelled unanswered

    ASSERT_EQ(forms.forms().size(), 1u);
    const FormDescription& form = forms.forms()[0].shown;
    EXPECT_EQ(form.title(), "Stock Purchase");
    EXPECT_EQ(fixedTexts(form), (Texts{"Edit Stock Purchase details for", "ABC plc (ABC)"}));
    // A purchase offers today's offer of 112.5, not the bid.
    EXPECT_EQ(form.number(kPrice), 112.5);
    EXPECT_EQ(form.find(kPrice)->numberMin, 0);
    EXPECT_EQ(form.find(kPrice)->numberMax, 99999);
    // The date is offered as dd/mm/yy, though the field takes ten characters, enough for a typed
    // four-digit year.
    EXPECT_EQ(form.text(kDate), "31/03/26");
    EXPECT_EQ(form.find(kDate)->kind, FieldKind::Text);
    EXPECT_EQ(form.find(kDate)->maxLength, 10u);
    EXPECT_EQ(form.integer(kQuantity), 250);
    EXPECT_EQ(form.find(kQuantity)->integerMin, 0);
    EXPECT_EQ(form.find(kQuantity)->integerMax, 9999999);
    EXPECT_NE(form.findButton("OK"), nullptr);
    EXPECT_NE(form.findButton("Cancel"), nullptr);
}

TEST_F(HoldingCommands, FormsShowTheRecordedDealAsEntered) {
    Stock& stock = quoted("ABC", 110, 112);
    stock.purchasePrice = 110.01f;
    stock.purchaseDate = day(1, 2, 1999);
    stock.salePrice = 123.45f;
    stock.saleDate = day(15, 3);
    // Both forms go unanswered and are cancelled, so these calls only record what was shown.
    stockPurchase(stockwatch, forms, clock);
    stockSale(stockwatch, forms, clock);
    ASSERT_EQ(forms.forms().size(), 2u);
    // Stored floats are shown to two decimals, and a 1999 date keeps a two-digit year.
    EXPECT_EQ(forms.forms()[0].shown.text(kPrice), "110.01");
    EXPECT_EQ(forms.forms()[0].shown.text(kDate), "01/02/99");
    EXPECT_EQ(forms.forms()[1].shown.text(kPrice), "123.45");
    EXPECT_EQ(forms.forms()[1].shown.text(kDate), "15/03/26");
}

TEST_F(HoldingCommands, FormsOfferZeroForAStockWithNoSnapshot) {
    // No quote is added, so there is no bid or offer and both prices fall back to 0. Index 1 is
    // selected because UKX sits at 0.
    stockwatch.appendStock("NEW");
    stockwatch.selectedStock = 1;
    stockPurchase(stockwatch, forms, clock);
    stockSale(stockwatch, forms, clock);
    ASSERT_EQ(forms.forms().size(), 2u);
    EXPECT_EQ(forms.forms()[0].shown.number(kPrice), 0);
    EXPECT_EQ(forms.forms()[1].shown.number(kPrice), 0);
}

// Joins the epics in list order with single spaces, e.g. "UKX AAA BBB", so a sort result compares
// as one string.
std::string epics(const Stockwatch& stockwatch) {
    std::string out;
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        out += (i ? " " : "") + stockwatch.stockAt(i)->epic;
    }
    return out;
}

TEST_F(HoldingCommands, PurchaseStoresTheDealAndResortsTheStocks) {
    stockwatch.sortCriterion = kSortByBuyDate;
    quoted("AAA", 50, 52).purchaseDate = day(1, 1);
    quoted("BBB", 60, 62).purchaseDate = day(1, 2);
    Stock& stock = quoted("CCC", 110, 112);
    stockwatch.sortStocks();
    ASSERT_EQ(epics(stockwatch), "UKX CCC AAA BBB") << "never bought: the empty date is earliest";
    // After the sort, index 1 is CCC, the stock the purchase below applies to.
    stockwatch.selectedStock = 1;

    forms.answer("Stock Purchase")
        .set(kPrice, "99.5")
        .set(kDate, "15/01/2026")
        .set(kQuantity, "2000");
    EXPECT_TRUE(stockPurchase(stockwatch, forms, clock));
    EXPECT_EQ(stock.purchasePrice, 99.5f);
    EXPECT_EQ(stock.purchaseDate, day(15, 1));
    EXPECT_EQ(stock.quantity, 2000u);
    EXPECT_EQ(stock.salePrice, 0);
    // Bought on 15 January, CCC now sorts between AAA, bought on 1 January, and BBB, bought on 1
    // February.
    EXPECT_EQ(epics(stockwatch), "UKX AAA CCC BBB");
    EXPECT_TRUE(messages().empty());
}

TEST_F(HoldingCommands, SaleStoresTheDealSharesTheQuantityAndResorts) {
    stockwatch.sortCriterion = kSortBySellDate;
    quoted("AAA", 50, 52).saleDate = day(1, 1);
    quoted("BBB", 60, 62).saleDate = day(1, 2);
    Stock& stock = quoted("CCC", 110, 112.5);
    stock.purchasePrice = 100;
    stock.quantity = 1000;
    stockwatch.sortStocks();
    ASSERT_EQ(epics(stockwatch), "UKX CCC AAA BBB");
    stockwatch.selectedStock = 1;

    // The price is left as offered, so the stored sale price is the bid of 110.
    forms.answer("Stock Sale").set(kDate, "20/3/26").set(kQuantity, "600");
    EXPECT_TRUE(stockSale(stockwatch, forms, clock));

    const FormDescription& shown = forms.forms().at(0).shown;
    EXPECT_EQ(fixedTexts(shown), (Texts{"Edit Stock Sale details for", "CCC plc (CCC)"}));
    EXPECT_EQ(shown.number(kPrice), 110) << "the bid it would fetch now";
    EXPECT_EQ(shown.text(kDate), "31/03/26");
    EXPECT_EQ(shown.integer(kQuantity), 1000);
    EXPECT_EQ(stock.salePrice, 110);
    EXPECT_EQ(stock.saleDate, day(20));
    EXPECT_EQ(stock.quantity, 600u) << "one quantity for both deals";
    EXPECT_EQ(stock.purchasePrice, 100);
    // Sold on 20 March, later than the sale dates of AAA and BBB, CCC moves to the end.
    EXPECT_EQ(epics(stockwatch), "UKX AAA BBB CCC");
}

TEST_F(HoldingCommands, DatesAreReadAsDayMonthYear) {
    struct {
        const char* typed;
        Date stored;
    } cases[] = {
        {"1/2/3", day(1, 2, 2003)},
        {"1/2/99", day(1, 2, 1999)},
        {"01/02/50", day(1, 2, 2050)},
        {"1/2/90", day(1, 2, 1990)},
        {"  5/6/2026", day(5, 6, 2026)},
        {"29/2/24", day(29, 2, 2024)},
        {"", Date()},  // no date at all is allowed
    };
    Stock& stock = quoted("ABC", 110, 112);
    // In these cases two-digit years read as 2003, 2050, 1999 and 1990. Leading spaces are
    // skipped, and 29 February is accepted in the leap year 2024.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        // Resetting to 2009 each time shows that an empty entry clears the date rather than
        // keeping the old one.
        stock.purchaseDate = day(9, 9, 2009);
        forms.answer("Stock Purchase").set(kDate, c.typed);
        EXPECT_TRUE(stockPurchase(stockwatch, forms, clock));
        EXPECT_EQ(stock.purchaseDate, c.stored);
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(HoldingCommands, ABadDateIsRefusedAndTheFormShownAgainAsEntered) {
    struct {
        const char* name;
        Command command;
        const char* title;
    } commands[] = {
        {"purchase", stockPurchase, "Stock Purchase"},
        {"sale", stockSale, "Stock Sale"},
        {"average", averageUpDown, "Stock Average Up/Down"},
    };
    for (const auto& c : commands) {
        // An impossible day, a month of 13, plain text and a 1989 date are each refused, while
        // 1/2/90 above is accepted as 1990.
        for (const char* bad : {"31/2/99", "1/13/26", "junk", "1/1/1989"}) {
            SCOPED_TRACE(::testing::Message() << c.name << " \"" << bad << "\"");
            Stockwatch watch;
            Stock& stock = watch.appendStock("ABC");
            testing::addQuote(stock, day(31), Time(10, 0), 110, 112);
            stock.purchasePrice = 80;
            stock.purchaseDate = day(1, 1);
            stock.quantity = 10;
            // The watch starts with UKX, so index 1 is the stock added above.
            watch.selectedStock = 1;
            ScriptedForms host;
            host.whenUnanswered(Unanswered::Cancel);
            // The first answer carries the bad date. The second cancels the form shown again, so
            // the command returns false.
            host.answer(c.title).set(kPrice, "95").set(kDate, bad).set(kQuantity, "20");
            host.answer(c.title).cancel();

            EXPECT_FALSE(c.command(watch, host, clock));
            ASSERT_EQ(host.messages().size(), 1u);
            EXPECT_EQ(host.messages()[0].text, "Bad date entered, please try again");
            ASSERT_EQ(host.forms().size(), 2u);
            // The form shown again keeps all three typed values, the bad date included, so they
            // can be corrected.
            const FormDescription& again = host.forms()[1].shown;
            EXPECT_EQ(again.number(kPrice), 95);
            EXPECT_EQ(again.text(kDate), bad);
            EXPECT_EQ(again.integer(kQuantity), 20);
            // Nothing from a refused entry is stored, not even its valid price or quantity.
            EXPECT_EQ(stock.purchasePrice, 80);
            EXPECT_EQ(stock.purchaseDate, day(1, 1));
            EXPECT_EQ(stock.salePrice, 0);
            EXPECT_TRUE(stock.saleDate.isEmpty());
            EXPECT_EQ(stock.quantity, 10u);
        }
    }
}

TEST_F(HoldingCommands, ACorrectedDateIsStored) {
    Stock& stock = quoted("ABC", 110, 112);
    forms.answer("Stock Purchase").set(kDate, "31/2/99").set(kQuantity, "20");
    // Only the date is retyped, so the quantity 20 and the offered price 112 carry over from the
    // first attempt.
    forms.answer("Stock Purchase").set(kDate, "28/2/99");
    EXPECT_TRUE(stockPurchase(stockwatch, forms, clock));
    EXPECT_EQ(messages(), Texts{"Bad date entered, please try again"});
    EXPECT_EQ(stock.purchaseDate, day(28, 2, 1999));
    EXPECT_EQ(stock.quantity, 20u);
    EXPECT_EQ(stock.purchasePrice, 112.0f);
}

TEST_F(HoldingCommands, CancelChangesNothing) {
    Stock& stock = quoted("ABC", 110, 112);
    stock.purchasePrice = 80;
    stock.quantity = 10;
    forms.answer("Stock Purchase").set(kPrice, "95").set(kQuantity, "20").cancel();
    forms.answer("Stock Sale").set(kPrice, "95").set(kQuantity, "20").cancel();
    forms.answer("Stock Average Up/Down").set(kQuantity, "20").cancel();
    EXPECT_FALSE(stockPurchase(stockwatch, forms, clock));
    EXPECT_FALSE(stockSale(stockwatch, forms, clock));
    EXPECT_FALSE(averageUpDown(stockwatch, forms, clock));
    EXPECT_EQ(stock.purchasePrice, 80);
    EXPECT_TRUE(stock.purchaseDate.isEmpty());
    EXPECT_EQ(stock.salePrice, 0);
    EXPECT_EQ(stock.quantity, 10u);
    // Zero unused answers shows that each command consumed exactly its own answer, the cancel
    // included.
    EXPECT_EQ(forms.unusedAnswers(), 0u);
}

TEST_F(HoldingCommands, PurchaseLimitsAreCheckedBeforeOk) {
    Stock& stock = quoted("ABC", 110, 112);
    // The first answer fails on the price ceiling and the second on the quantity ceiling. The
    // third sets only the quantity and keeps the 99999 price from before.
    forms.answer("Stock Purchase").set(kPrice, "100000").set(kQuantity, "20");
    forms.answer("Stock Purchase").set(kPrice, "99999").set(kQuantity, "10000000");
    forms.answer("Stock Purchase").set(kQuantity, "9999999");
    EXPECT_TRUE(stockPurchase(stockwatch, forms, clock));
    EXPECT_EQ(messages(), (Texts{"Please enter a number between 0 and 99999.",
                                 "Please enter an integer between 0 and 9999999."}));
    EXPECT_EQ(stock.purchasePrice, 99999);
    EXPECT_EQ(stock.quantity, 9999999u);
}

TEST_F(HoldingCommands, PurchaseTakesASharePricedAboveNinetyNinePounds) {
    Stock& stock = quoted("AZN", 12340, 12346);
    // 12345.5 is within the 99999 ceiling, and its half penny is kept.
    forms.answer("Stock Purchase").set(kPrice, "12345.5").set(kQuantity, "10");
    EXPECT_TRUE(stockPurchase(stockwatch, forms, clock));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(stock.purchasePrice, 12345.5f);
}

TEST_F(HoldingCommands, SaleTakesPricesAndQuantitiesBeyondThePurchaseLimits) {
    Stock& stock = quoted("ABC", 110, 112);
    // 12000000 exceeds the purchase form's 9999999 ceiling, yet it is stored without a message.
    forms.answer("Stock Sale").set(kPrice, "25000").set(kQuantity, "12000000");
    EXPECT_TRUE(stockSale(stockwatch, forms, clock));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(stock.salePrice, 25000);
    EXPECT_EQ(stock.quantity, 12000000u);
}

TEST_F(HoldingCommands, SalePriceTakesAnyFiniteNumberAndKeepsAnAbsurdOneAsNotKnown) {
    struct {
        const char* typed;
        const char* message;  // empty: accepted
        float stored;
    } cases[] = {
        {"-5", "", -5},
        {"123456.5", "", 123456.5f},
        {"1e12", "", 0},   // beyond any share's price: not known
        {"1e308", "", 0},  // not even a float
        {"inf", "Please enter a number.", 7},
        {"1e400", "Please enter a number.", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets a fresh stock, deleted at the end, so every case starts from a sale price
        // of 7 on a newly selected stock.
        Stock& stock = quoted("ABC", 110, 112);
        stock.salePrice = 7;
        // The shared host keeps messages from earlier cases, so only those after this count are
        // compared.
        const std::size_t messagesBefore = forms.messages().size();
        forms.answer("Stock Sale").set(kPrice, c.typed);
        // An accepted entry returns true. A refused one returns false and leaves the 7 in place.
        EXPECT_EQ(stockSale(stockwatch, forms, clock), std::string(c.message).empty());
        EXPECT_EQ(stock.salePrice, c.stored);
        const Texts all = messages();
        const Texts shown(all.begin() + static_cast<long>(messagesBefore), all.end());
        EXPECT_EQ(shown, std::string(c.message).empty() ? Texts{} : Texts{c.message});
        stockwatch.deleteStockAt(stockwatch.selectedStock);
    }
}

TEST_F(HoldingCommands, AveragingNeedsAPurchase) {
    Stock& stock = quoted("ABC", 110, 112);
    // A quantity and a sale price alone do not count as a purchase, since no purchase price or
    // date is set.
    stock.quantity = 100;
    stock.salePrice = 120;
    EXPECT_FALSE(averageUpDown(stockwatch, forms, clock));
    EXPECT_EQ(messages(),
              Texts{"Averaging can only be done on a stock that has already been bought"});
    EXPECT_TRUE(forms.forms().empty());
    EXPECT_EQ(stock.quantity, 100u);
}

TEST_F(HoldingCommands, AveragingWorkedExample) {
    Stock& stock = quoted("ABC", 118, 121.5);
    stock.purchasePrice = 100;
    stock.purchaseDate = day(1, 1);
    stock.quantity = 1000;
    forms.answer("Stock Average Up/Down")
        .set(kPrice, "120")
        .set(kDate, "11/01/26")
        .set(kQuantity, "1000");
    // This adds 1000 at 120 on 11 January to 1000 at 100 on 1 January. (100000 + 120000) / 2000
    // gives 110, the equally weighted dates meet at 6 January, and the total is 2000.
    EXPECT_TRUE(averageUpDown(stockwatch, forms, clock));

    const FormDescription& shown = forms.forms().at(0).shown;
    EXPECT_EQ(fixedTexts(shown), (Texts{"Edit additional purchase details for", "ABC plc (ABC)"}));
    EXPECT_EQ(shown.number(kPrice), 121.5) << "today's offer";
    EXPECT_EQ(shown.find(kPrice)->numberMax, 99999);
    EXPECT_EQ(shown.text(kDate), "31/03/26");
    // The quantity offered is 0 rather than the 1000 held.
    EXPECT_EQ(shown.integer(kQuantity), 0);
    EXPECT_EQ(shown.find(kQuantity)->integerMax, 9999999);

    EXPECT_EQ(stock.purchasePrice, 110.0f);
    EXPECT_EQ(stock.quantity, 2000u);
    EXPECT_EQ(stock.purchaseDate, day(6, 1));
    EXPECT_TRUE(messages().empty());
}

TEST_F(HoldingCommands, AveragingWeighsPriceAndDateByQuantity) {
    struct {
        const char* what;
        float price;
        Date date;
        std::uint32_t quantity;
        const char* addedPrice;
        const char* addedDate;
        const char* addedQuantity;
        float averagePrice;
        Date averageDate;
        std::uint32_t total;
    } cases[] = {
        {"a quarter of the shares", 100, day(1, 1), 3, "101", "11/1/26", "1", 100.25f, day(3, 1),
         4},
        {"to a hundredth of a penny", 100, day(1, 1), 300, "100.01", "1/1/26", "100", 100.0f,
         day(1, 1), 400},
        {"rounded half up", 100, day(1, 1), 1, "100.01", "1/1/26", "1", 100.01f, day(1, 1), 2},
        {"an earlier date rounds down", 100, day(11, 1), 1, "100", "2/1/26", "1", 100.0f, day(6, 1),
         2},
        {"no date recorded", 100, Date(), 1, "120", "2/1/26", "1", 110.0f, Date(), 2},
        {"no date entered", 100, day(11, 1), 1, "120", "", "3", 115.0f, day(11, 1), 4},
        {"averaging down", 200, day(1, 3), 100, "50", "31/3/26", "300", 87.5f, day(23, 3), 400},
        {"nothing added", 100, day(1, 1), 10, "500", "31/3/26", "0", 100.0f, day(1, 1), 10},
        {"onto a holding of no shares", 100, day(1, 1), 0, "90", "11/1/26", "5", 90.0f, day(11, 1),
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Stock& stock = quoted("ABC", 110, 112);
        stock.purchasePrice = c.price;
        stock.purchaseDate = c.date;
        stock.quantity = c.quantity;
        forms.answer("Stock Average Up/Down")
            .set(kPrice, c.addedPrice)
            .set(kDate, c.addedDate)
            .set(kQuantity, c.addedQuantity);
        EXPECT_TRUE(averageUpDown(stockwatch, forms, clock));
        // Prices are weighted by quantity and rounded to a hundredth. 3 at 100 and 1 at 101 give
        // 401 / 4 = 100.25. 300 at 100 and 100 at 100.01 give 100.0025, stored as 100.00. 1 each
        // at 100 and 100.01 give 100.005, rounded up to 100.01. 100 at 200 and 300 at 50 give
        // 87.5.
        EXPECT_EQ(stock.purchasePrice, c.averagePrice);
        // Dates are weighted the same way and rounded down. 3 on 1 January and 1 on 11 January
        // give day 3.5, stored as 3 January. 100 on 1 March and 300 on 31 March give 23.5, stored
        // as 23 March. A missing date on either side leaves the recorded date as it was.
        EXPECT_EQ(stock.purchaseDate, c.averageDate);
        // Adding 0 leaves the price and date untouched, and adding to 0 shares takes the added
        // price and date outright.
        EXPECT_EQ(stock.quantity, c.total);
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(HoldingCommands, AveragingDoesNotResort) {
    stockwatch.sortCriterion = kSortByBuyDate;
    Stock& first = quoted("AAA", 50, 52);
    first.purchasePrice = 50;
    first.purchaseDate = day(1, 1);
    first.quantity = 10;
    Stock& second = quoted("BBB", 60, 62);
    second.purchasePrice = 60;
    second.purchaseDate = day(3, 1);
    stockwatch.selectedStock = 1;
    forms.answer("Stock Average Up/Down").set(kDate, "31/1/26").set(kQuantity, "90");
    EXPECT_TRUE(averageUpDown(stockwatch, forms, clock));
    // 10 on 1 January and 90 on 31 January give (10 + 2790) / 100 = 28. AAA's date moves past
    // BBB's 3 January, yet the order stays.
    EXPECT_EQ(first.purchaseDate, day(28, 1));
    EXPECT_EQ(epics(stockwatch), "UKX AAA BBB");
}

TEST_F(HoldingCommands, AveragingToNoSharesIsRefusedAndChangesNothing) {
    Stock& stock = quoted("ABC", 110, 112);
    stock.purchasePrice = 100;
    stock.purchaseDate = day(1, 1);
    stock.quantity = 0;
    forms.answer("Stock Average Up/Down").set(kPrice, "120").set(kQuantity, "0");
    // The cancel answers the form shown again after the zero total is refused.
    forms.answer("Stock Average Up/Down").cancel();
    EXPECT_FALSE(averageUpDown(stockwatch, forms, clock));
    EXPECT_EQ(messages(),
              Texts{"The total quantity after averaging would be 0, please enter the quantity "
                    "bought"});
    ASSERT_EQ(forms.forms().size(), 2u) << "shown again to correct";
    EXPECT_EQ(forms.forms()[1].shown.number(kPrice), 120);
    EXPECT_EQ(stock.purchasePrice, 100);
    EXPECT_EQ(stock.purchaseDate, day(1, 1));
    EXPECT_EQ(stock.quantity, 0u);

    forms.answer("Stock Average Up/Down").set(kPrice, "120").set(kQuantity, "0");
    // Retyping just the quantity keeps the 120 price, and with no shares held before, the average
    // is that price.
    forms.answer("Stock Average Up/Down").set(kQuantity, "50");
    EXPECT_TRUE(averageUpDown(stockwatch, forms, clock));
    EXPECT_EQ(stock.purchasePrice, 120);
    EXPECT_EQ(stock.quantity, 50u);
}

TEST_F(HoldingCommands, AveragingBeyondWhatAHoldingRecordsIsRefused) {
    Stock& stock = quoted("ABC", 110, 112);
    stock.purchasePrice = 100;
    // This is the largest 32-bit unsigned value, so adding even 1 would not fit.
    stock.quantity = 4294967295u;
    forms.answer("Stock Average Up/Down").set(kQuantity, "1");
    EXPECT_FALSE(averageUpDown(stockwatch, forms, clock));
    EXPECT_EQ(messages(), Texts{"The total quantity after averaging would be too large, please "
                                "enter a smaller quantity"});
    EXPECT_EQ(stock.quantity, 4294967295u);
    EXPECT_EQ(stock.purchasePrice, 100);
}

TEST_F(HoldingCommands, CommandsActOnTheSelectedStock) {
    Stock& first = quoted("AAA", 50, 52);
    Stock& second = quoted("BBB", 60, 62);
    stockwatch.selectedStock = 1;
    forms.answer("Stock Purchase").set(kQuantity, "7");
    EXPECT_TRUE(stockPurchase(stockwatch, forms, clock));
    EXPECT_EQ(first.quantity, 7u);
    // Index 1 is AAA, bought at its offer of 52.
    EXPECT_EQ(first.purchasePrice, 52);
    EXPECT_EQ(second.quantity, 0u);

    forms.answer("Stock Sale").set(kQuantity, "3");
    // editSale takes the stock's index directly and works on BBB at index 2, whatever stock is
    // selected.
    EXPECT_TRUE(editSale(stockwatch, 2, forms, clock));
    EXPECT_EQ(second.quantity, 3u);
    // The sale price defaults to BBB's bid of 60.
    EXPECT_EQ(second.salePrice, 60);
    EXPECT_EQ(first.quantity, 7u);
}

}  // namespace
}  // namespace quotarium
