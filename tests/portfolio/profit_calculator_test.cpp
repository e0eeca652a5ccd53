/*
 * Drives the profit calculator form through ScriptedForms, which replays queued answers (typed
 * fields, button presses and a closing button) and records each closed form and each message; some
 * cases call calculateProfit directly. The form takes a quantity and two of buy price, sell price
 * and profit %, and Calculate solves the one left at zero and fills seven read-only pound figures.
 * Costs follow the watch's commission and stamp duty, set in the fixture to 1% and 0.5%. Tests
 * cover the layout, each solved field with worked numbers, rounding between presses, and refusals
 * that leave every field unchanged.
 */
#include "portfolio/profit_calculator.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/stockwatch.h"
#include "platform/forms.h"
#include "scripted/scripted_forms.h"
#include "support/form_records.h"

namespace quotarium {
namespace {

// The read-only results, shown in pounds with two decimals and starting at 0.00.
const char* const kCalculatedFields[] = {"Buy value",  "Buy costs",  "Total purchase", "Sell value",
                                         "Sell costs", "Total sale", "Profit value"};

class ProfitCalculator : public ::testing::Test {
protected:
    ProfitCalculator() {
        stockwatch.commission = 1.0f;
        stockwatch.commissionIsPercent = true;
        stockwatch.stampDutyPercent = 0.5f;
    }

    // With commissionIsPercent false the commission is a fixed charge in pence on each deal, so
    // 1000 is £10 on the buy and £10 on the sell.
    void useFixedCommission(float pence) {
        stockwatch.commission = pence;
        stockwatch.commissionIsPercent = false;
    }

    // Queues an answer that enters the four figures; the test adds presses and the close.
    FormAnswer& enter(const char* quantity, const char* buyPrice, const char* sellPrice,
                      const char* profitPercent) {
        // Values are entered as text, as typed; a "0" marks the figure to be solved.
        return forms.answer("Profit Calculator")
            .set("Quantity", quantity)
            .set("Buy Price", buyPrice)
            .set("Sell Price", sellPrice)
            .set("Profit %", profitPercent);
    }

    // Runs the calculator with the queued answers; returns the form as it closed.
    const FormDescription& run() {
        showProfitCalculator(stockwatch, forms);
        // Exactly one form is expected, since showProfitCalculator shows the calculator once.
        EXPECT_EQ(forms.forms().size(), 1u);
        if (forms.forms().empty()) {
            throw std::runtime_error("the calculator showed no form");  // fails this test alone
        }
        EXPECT_EQ(forms.forms().back().result, "Close");
        return forms.forms().back().closed;
    }

    std::vector<std::string> messages() const { return testing::messageTexts(forms); }

    // Every field's text, to see that nothing changed.
    static std::vector<std::string> allTexts(const FormDescription& form) {
        std::vector<std::string> texts;
        for (const FormField& field : form.fields()) {
            // Key and text are paired in field order, so comparing two lists also checks which
            // field holds which text.
            texts.push_back(field.key + "=" + form.text(field.key));
        }
        return texts;
    }

    using Texts = std::vector<std::string>;

    Stockwatch stockwatch;
    ScriptedForms forms;
};

TEST_F(ProfitCalculator, FormStartsAtZeroWithItsTextsAndButtons) {
    FormDescription form = profitCalculatorForm(stockwatch, forms);
    EXPECT_EQ(form.title(), "Profit Calculator");
    Texts fixed;
    Texts units;  // each after the field it belongs to
    std::string before;
    for (const FormField& field : form.fields()) {
        if (field.kind == FieldKind::FixedText && field.unit) {
            units.push_back(before + " " + field.text);
        } else if (field.kind == FieldKind::FixedText) {
            fixed.push_back(field.text);
        }
        // A unit label is paired with the key of the last field that was not a unit, so each unit
        // is checked against the field it follows.
        before = field.unit ? before : field.key;
    }
    EXPECT_EQ(fixed,
              (Texts{"Enter figures into all bar one of the edit boxes in pence",
                     "Click the calculate button and the empty figure will be calculated",
                     "The quantity must have a value entered", "If all fields have values in",
                     "then a new percentage", "profit is calculated.",
                     "Note: costs are calculated based on the figures for the currently",
                     "open stockwatch"}));
    EXPECT_EQ(units, (Texts{"Buy Price p", "Sell Price p", "Buy value \xa3", "Buy costs \xa3",
                            "Total purchase \xa3", "Sell value \xa3", "Sell costs \xa3",
                            "Total sale \xa3", "Profit value \xa3"}));
    // Quantity is an integer field limited to 1..9999999 although it starts at 0, so a typed 0
    // draws the range message.
    EXPECT_EQ(form.integer("Quantity"), 0);
    EXPECT_EQ(form.find("Quantity")->integerMin, 1);
    EXPECT_EQ(form.find("Quantity")->integerMax, 9999999);
    for (const char* entered : {"Buy Price", "Sell Price", "Profit %"}) {
        SCOPED_TRACE(entered);
        ASSERT_NE(form.find(entered), nullptr);
        EXPECT_EQ(form.find(entered)->kind, FieldKind::Number);
        EXPECT_EQ(form.number(entered), 0);
    }
    for (const char* calculated : kCalculatedFields) {
        SCOPED_TRACE(calculated);
        ASSERT_NE(form.find(calculated), nullptr);
        EXPECT_EQ(form.find(calculated)->kind, FieldKind::ReadOnlyText);
        EXPECT_EQ(form.text(calculated), "0.00");
    }
    ASSERT_NE(form.findButton("Calculate"), nullptr);
    EXPECT_EQ(form.findButton("Calculate")->role, ButtonRole::Action);
    ASSERT_NE(form.findButton("Close"), nullptr);
    EXPECT_EQ(form.findButton("Close")->role, ButtonRole::Close);
    // Enter works the figures out; the form still closes with Close when accepted.
    EXPECT_EQ(form.enterButton(), form.findButton("Calculate"));
    EXPECT_EQ(form.defaultButton(), form.findButton("Close"));
}

// Buy value 1000 × 100p = £1000, costs 1% + 0.5% = £15, total purchase £1015; 10% of that is
// £101.50, so the sale must net £1116.50. The sell value grosses that up for the 1% commission,
// 1116.50 / 0.99 = 1127.78, whose costs are 11.28, and 1127.78 over 1000 shares is 112.78p.
TEST_F(ProfitCalculator, FindsTheSellPriceForAProfit) {
    enter("1000", "100", "0", "10").press("Calculate").close("Close");
    const FormDescription& form = run();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(form.integer("Quantity"), 1000);
    EXPECT_EQ(form.number("Buy Price"), 100);
    EXPECT_EQ(form.number("Profit %"), 10);
    EXPECT_EQ(form.text("Buy value"), "1000.00");
    EXPECT_EQ(form.text("Buy costs"), "15.00");
    EXPECT_EQ(form.text("Total purchase"), "1015.00");
    EXPECT_EQ(form.text("Profit value"), "101.50");
    EXPECT_EQ(form.text("Total sale"), "1116.50");
    EXPECT_EQ(form.text("Sell value"), "1127.78");
    EXPECT_EQ(form.text("Sell costs"), "11.28");
    EXPECT_EQ(form.number("Sell Price"), 112.78);
    EXPECT_EQ(form.text("Sell Price"), "112.78");
}

// 112.78p sells for £1127.80; less 11.28 costs that is 1116.52, a profit of 101.52 on 1015.00,
// just over 10%.
TEST_F(ProfitCalculator, FindsTheProfitFromBothPrices) {
    enter("1000", "100", "112.78", "0").press("Calculate").close("Close");
    const FormDescription& form = run();
    EXPECT_TRUE(messages().empty());
    EXPECT_NEAR(form.number("Profit %"), 10.00, 0.01);
    EXPECT_EQ(form.text("Total purchase"), "1015.00");
    EXPECT_EQ(form.text("Sell value"), "1127.80");
}

// Three non-zero figures are not an error: the profit % is recalculated from the prices, replacing
// the 50 typed.
TEST_F(ProfitCalculator, RecalculatesTheProfitWhenAllThreeAreGiven) {
    enter("1000", "100", "112.78", "50").press("Calculate").close("Close");
    const FormDescription& form = run();
    EXPECT_TRUE(messages().empty());
    EXPECT_NEAR(form.number("Profit %"), 10.00, 0.01);
    EXPECT_EQ(form.number("Buy Price"), 100);
    EXPECT_EQ(form.number("Sell Price"), 112.78);
}

// The sell-price case reversed: the total sale 1116.52 divided by 1.10 is a total purchase of
// 1015.02, and dividing out the 1.5% costs gives a buy value of 1000.02, so the buy price returns
// to 100 within a penny.
TEST_F(ProfitCalculator, FindsTheBuyPriceForAProfit) {
    enter("1000", "0", "112.78", "10").press("Calculate").close("Close");
    const FormDescription& form = run();
    EXPECT_TRUE(messages().empty());
    EXPECT_NEAR(form.number("Buy Price"), 100, 0.01) << "the sell price found above, reversed";
    EXPECT_EQ(form.text("Sell value"), "1127.80");
    EXPECT_EQ(form.text("Sell costs"), "11.28");
    EXPECT_EQ(form.text("Total sale"), "1116.52");
    EXPECT_EQ(form.text("Total purchase"), "1015.02");
    EXPECT_EQ(form.text("Buy value"), "1000.02");
    EXPECT_EQ(form.text("Buy costs"), "15.00");
    EXPECT_EQ(form.text("Profit value"), "101.50");
}

// With a £10 fixed commission and 0.5% stamp duty a £1000 buy still costs 15.00, but the sale
// carries a flat 10.00: 1116.50 + 10.00 = 1126.50, or 112.65p a share.
TEST_F(ProfitCalculator, FixedCommissionIsChargedOnEachDeal) {
    useFixedCommission(1000);  // entered as £10
    enter("1000", "100", "0", "10").press("Calculate").close("Close");
    const FormDescription& form = run();
    EXPECT_EQ(form.text("Buy costs"), "15.00") << "10.00 commission and 5.00 stamp duty";
    EXPECT_EQ(form.text("Total purchase"), "1015.00");
    EXPECT_EQ(form.text("Total sale"), "1116.50");
    EXPECT_EQ(form.text("Sell costs"), "10.00");
    EXPECT_EQ(form.text("Sell value"), "1126.50");
    EXPECT_EQ(form.number("Sell Price"), 112.65);
}

// Reversed, 1126.50 less 10.00 is 1116.50, over 1.10 is 1015.00, and less 10.00 then over 1.005 is
// exactly 1000.00, so the buy price is exactly 100.
TEST_F(ProfitCalculator, FixedCommissionBuyPriceReversesTheSale) {
    useFixedCommission(1000);
    enter("1000", "0", "112.65", "10").press("Calculate").close("Close");
    const FormDescription& form = run();
    EXPECT_EQ(form.number("Buy Price"), 100);
    EXPECT_EQ(form.text("Buy costs"), "15.00");
    EXPECT_EQ(form.text("Total purchase"), "1015.00");
}

TEST_F(ProfitCalculator, ASecondCalculateWorksOnTheRoundedResults) {
    // At a penny a share the rounding of the sell price moves the profit.
    enter("1000", "1", "0", "10").press("Calculate").press("Calculate").close("Close");
    const FormDescription& form = run();
    EXPECT_EQ(form.number("Sell Price"), 1.13) << "1.1278 rounded";
    // The second press finds all three prices non-zero, so it recalculates the profit from the
    // 1.13 shown: £10 bought plus £0.15 costs, £11.30 sold less £0.113, a profit of 1.037 on
    // 10.15, about 10.22%. Calculating the same figures directly gives the value to compare with.
    const ProfitCalculation fromRounded =
        calculateProfit(stockwatch, ProfitFigures{1000, 1, 1.13, 0});
    ASSERT_TRUE(fromRounded.calculated);
    EXPECT_EQ(form.number("Profit %"), fromRounded.figures.profitPercent);
    EXPECT_GT(form.number("Profit %"), 10.1) << "not the 10 that the unrounded price gives";
    EXPECT_TRUE(messages().empty());
}

// Two zeros draw the message, then the sell price is solved with the profit % taken as 0, which is
// the break-even price: total sale 1015.00, sell value 1015 / 0.99 = 1025.25, or 102.53p.
TEST_F(ProfitCalculator, MoreThanOneZeroIsReportedThenTheFirstIsFound) {
    enter("1000", "100", "0", "0").press("Calculate").close("Close");
    const FormDescription& form = run();
    EXPECT_EQ(messages(), Texts{"Only one field must be set to zero - this is then calculated"});
    EXPECT_EQ(form.number("Profit %"), 0);
    EXPECT_EQ(form.text("Total purchase"), "1015.00");
    EXPECT_EQ(form.text("Total sale"), "1015.00") << "the price that breaks even";
    EXPECT_EQ(form.number("Sell Price"), 102.53);
}

// The form refuses the typed 0 with its range message and nothing is calculated; calculateProfit
// called directly has its own quantity check, message and calculated flag.
TEST_F(ProfitCalculator, AQuantityIsRequiredByTheForm) {
    enter("0", "100", "0", "10").press("Calculate").close("Close");
    const FormDescription& form = run();
    EXPECT_EQ(messages(), Texts{"Please enter an integer between 1 and 9999999."});
    EXPECT_EQ(form.number("Sell Price"), 0);
    EXPECT_EQ(form.text("Sell value"), "0.00");

    const ProfitCalculation direct = calculateProfit(stockwatch, ProfitFigures{0, 100, 0, 10});
    EXPECT_FALSE(direct.calculated);
    EXPECT_EQ(direct.messages, Texts{"The quantity must have a value entered"});
}

// Each case makes a divisor zero: a -100% profit when solving the buy price, 100% commission when
// grossing up the sale, a £10 fixed commission on a -£10 buy value giving a total purchase of 0,
// and -100% stamp duty with a fixed commission when solving the buy value. The refusal must show
// one message and leave every field as it was just before the refused press, with no inf or nan
// text.
TEST_F(ProfitCalculator, AZeroDivisorIsRefusedAndLeavesTheFields) {
    struct {
        const char* what;
        bool percent;
        float commission;
        float stampDuty;
        const char* buyPrice;
        const char* sellPrice;
        const char* profitPercent;
        const char* message;
    } cases[] = {
        {"a profit of -100% finding the buy price", true, 1, 0.5f, "0", "112.78", "-100",
         "The buy price cannot be calculated for a profit of -100%, please change the Profit %"},
        {"a commission of 100% finding the sell price", true, 100, 0.5f, "100", "0", "10",
         "The sell price cannot be calculated with a commission of 100%"},
        {"a total purchase of 0 finding the profit", false, 1000, 0, "-1", "50", "0",
         "The profit % cannot be calculated when the total purchase is 0, please change the Buy "
         "Price"},
        {"stamp duty of -100% finding the buy price", false, 1000, -100, "0", "112.78", "10",
         "The buy price cannot be calculated with dealing costs of -100%, please check the "
         "stockwatch's dealing costs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh watch and host per case keep costs and queued answers from carrying over.
        Stockwatch watch;
        watch.commissionIsPercent = c.percent;
        watch.commission = c.commission;
        watch.stampDutyPercent = c.stampDuty;
        ScriptedForms host;
        // A first calculation fills every field, so that "unchanged" means something.
        host.answer("Profit Calculator")
            .set("Quantity", "1000")
            .set("Buy Price", "100")
            .set("Sell Price", "120")
            .press("Calculate")
            .set("Buy Price", c.buyPrice)
            .set("Sell Price", c.sellPrice)
            .set("Profit %", c.profitPercent)
            .press("Calculate")
            .close("Close");
        FormDescription form = profitCalculatorForm(watch, host);
        host.runForm(form);
        ASSERT_EQ(host.forms().size(), 1u);
        const FormDescription& closed = host.forms()[0].closed;

        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, c.message);

        // Before the refused press: the first results with the new figures typed in.
        FormDescription expected = profitCalculatorForm(watch, host);
        ASSERT_EQ(expected.enter("Quantity", "1000"), "");
        expected.enter("Buy Price", "100");
        expected.enter("Sell Price", "120");
        expected.press("Calculate");
        expected.enter("Buy Price", c.buyPrice);
        expected.enter("Sell Price", c.sellPrice);
        expected.enter("Profit %", c.profitPercent);
        // The first calculation must have filled the totals, or an unchanged form would prove
        // nothing.
        EXPECT_NE(expected.text("Total purchase"), "0.00");
        EXPECT_EQ(allTexts(closed), allTexts(expected));
        for (const std::string& text : allTexts(closed)) {
            EXPECT_EQ(text.find("inf"), std::string::npos) << text;
            EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        }
    }
}

TEST_F(ProfitCalculator, PercentageDealingCostsOfMinus100PercentAreRefused) {
    // Only a damaged watch-list file can hold such costs; the form refuses them.
    stockwatch.commission = -100.5f;
    stockwatch.stampDutyPercent = 0.5f;
    const ProfitFigures entered{1000, 0, 112.78, 10};
    const ProfitCalculation result = calculateProfit(stockwatch, entered);
    EXPECT_FALSE(result.calculated);
    EXPECT_EQ(result.messages,
              Texts{"The buy price cannot be calculated with dealing costs of -100%, please check "
                    "the stockwatch's dealing costs"});
    // The returned figures are the entered ones, with the buy price and total purchase still 0.
    EXPECT_EQ(result.figures.buyPrice, 0);
    EXPECT_EQ(result.figures.sellPrice, 112.78);
    EXPECT_EQ(result.figures.totalPurchase, 0);
}

}  // namespace
}  // namespace quotarium
