/*
 * Drives the watch list's properties form through scripted answers and checks what it shows, what
 * it stores and what it refuses. The fixture pairs a Stockwatch with a ScriptedForms host and a
 * file chooser. Each test queues answers by form title and then calls edit, which runs
 * editStockwatchProperties once. Pressing ESI or HSWT opens a connection form that is answered
 * under its own title, so the host's records mix form kinds and propertiesForms filters them back
 * out. Cancelling the properties form or entering a refused value makes edit return false, and the
 * watch list keeps its settings.
 */
#include "doc/stockwatch_properties.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/stock.h"
#include "model/stockwatch.h"
#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"
#include "support/history_builder.h"
#include "update/connection_forms.h"

namespace quotarium {
namespace {

using testing::addQuote;
using testing::day;

class StockwatchProperties : public ::testing::Test {
protected:
    bool edit() { return editStockwatchProperties(stockwatch, forms, files); }
    // Answers are keyed by form title, so the properties form and each connection form get their
    // own script.
    FormAnswer& answer() { return forms.answer(kStockwatchPropertiesTitle); }
    // The properties form as it was shown, and as it was when it closed.
    const FormDescription& shown(std::size_t i = 0) const { return propertiesForms().at(i)->shown; }
    const FormDescription& closed(std::size_t i = 0) const {
        return propertiesForms().at(i)->closed;
    }
    // The host records every form in the order shown, connection forms included. Index i here
    // counts only properties forms, so shown(1) is the second run of the properties form.
    std::vector<const FormRecord*> propertiesForms() const {
        std::vector<const FormRecord*> records;
        for (const FormRecord& record : forms.forms()) {
            if (record.title == kStockwatchPropertiesTitle) {
                records.push_back(&record);
            }
        }
        return records;
    }

    Stockwatch stockwatch;
    ScriptedForms forms;
    ScriptedFileChooser files;
};

TEST_F(StockwatchProperties, TheFormShowsTheWatchListsSettings) {
    stockwatch.setIntraDayHistory(150);
    stockwatch.setDailyHistoryDays(30);
    stockwatch.commission = 0.1f;
    stockwatch.stampDutyPercent = 0.5f;
    stockwatch.updateType = kUpdateHswt;
    // Cancelling lets the test read the form as it was shown without storing anything, and edit
    // then returns false.
    answer().cancel();
    EXPECT_FALSE(edit());
    const FormDescription& form = shown();
    EXPECT_EQ(form.integer("Intra Day History"), 150);
    EXPECT_EQ(form.integer("Daily Extended History"), 30);
    // Float settings are shown in their shortest form, so 0.1f reads "0.1".
    EXPECT_EQ(form.text("Commission"), "0.1");
    EXPECT_EQ(form.text("Stamp Duty"), "0.5");
    // commissionIsPercent is never set in this test, and the form shows the percentage kind.
    EXPECT_EQ(form.text("Commission type"), "Percentage");
    EXPECT_EQ(form.text("Currently selected:"), "HSWT");
    EXPECT_EQ(form.find("Commission")->group, "Dealing Costs");
    EXPECT_EQ(form.find("Currently selected:")->group, "Select Update Type");
    // Every source is an action button rather than one that closes the form, which is why later
    // tests can press several in one pass.
    for (const char* button : {"None", "ESI", "HSWT", "Yahoo"}) {
        SCOPED_TRACE(button);
        ASSERT_NE(form.findButton(button), nullptr);
        EXPECT_EQ(form.findButton(button)->role, ButtonRole::Action);
    }
}

// The fixed kind is typed in pounds and stored in pence, so 12.50 becomes 1250. Showing it again
// divides back to 12.5 and drops the trailing zero.
TEST_F(StockwatchProperties, AFixedCommissionIsTakenInPoundsAndKeptInPence) {
    answer().set("Commission type", "Fixed Price \xa3").set("Commission", "12.50");
    EXPECT_TRUE(edit());
    EXPECT_FLOAT_EQ(stockwatch.commission, 1250.0f);
    EXPECT_FALSE(stockwatch.commissionIsPercent);

    // A second, cancelled pass reads back what the first pass stored.
    answer().cancel();
    edit();
    EXPECT_EQ(shown(1).text("Commission"), "12.5");
    EXPECT_EQ(shown(1).text("Commission type"), "Fixed Price \xa3");
}

TEST_F(StockwatchProperties, TheCommissionIsStoredAsItsKindWants) {
    struct Case {
        const char* kind;
        const char* typed;
        float stored;
        bool percent;
    } cases[] = {
        {"Percentage", "1.5", 1.5f, true},
        {"Percentage", "0", 0.0f, true},
        {"Fixed Price \xa3", "9.99", 999.0f, false},
        {"Fixed Price \xa3", "0.1", 10.0f, false},
        {"Fixed Price \xa3", "100", 10000.0f, false},
    };
    // Each case uses a fresh watch list and host, so answers and records from one case cannot
    // reach the next. For the fixed kind, 9.99 gives 999 pence and 0.1 gives 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.typed);
        Stockwatch watchList;
        ScriptedForms host;
        host.answer(kStockwatchPropertiesTitle)
            .set("Commission type", c.kind)
            .set("Commission", c.typed);
        ASSERT_TRUE(editStockwatchProperties(watchList, host, files));
        EXPECT_FLOAT_EQ(watchList.commission, c.stored);
        EXPECT_EQ(watchList.commissionIsPercent, c.percent);

        host.answer(kStockwatchPropertiesTitle).cancel();
        editStockwatchProperties(watchList, host, files);
        // Compared as a number, the redisplayed commission equals what was typed, so the round
        // trip through pence loses nothing for these inputs.
        EXPECT_EQ(host.forms().back().shown.number("Commission"), std::stod(c.typed));
    }
}

TEST_F(StockwatchProperties, NoneAndYahooChooseTheirSourceAtOnce) {
    struct Case {
        const char* button;
        int source;
    } cases[] = {{"None", kUpdateNone}, {"Yahoo", kUpdateYahoo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Stockwatch watchList;
        watchList.updateType = kUpdateEsi;
        ScriptedForms host;
        // These two buttons open no connection form. The source changes at once and no message is
        // raised.
        host.answer(kStockwatchPropertiesTitle).press(c.button);
        ASSERT_TRUE(editStockwatchProperties(watchList, host, files));
        EXPECT_EQ(watchList.updateType, c.source);
        // Pressing updates the form's "Currently selected:" field while the form is open, so the
        // closed form shows the pressed button's name.
        EXPECT_EQ(host.forms().back().closed.text("Currently selected:"), c.button);
        EXPECT_TRUE(host.messages().empty());
    }
}

TEST_F(StockwatchProperties, EsiOpensTheConnectionFormWithTheWatchListsDetails) {
    // The last argument is the service as a number. The connection form shows 1 as "Bronze", and
    // choosing "Free" stores 2.
    stockwatch.setEsiSettings("12", "investor", "secret", 1);
    answer().press("ESI");
    forms.answer(kEsiConnectionTitle)
        .set("ESI Stockwatch Page No", "7")
        .set("User Name", "other")
        .set("User Password", "word")
        .set("ESI Service", "Free");
    EXPECT_TRUE(edit());

    // The connection form opens while the properties form is still open, so it is recorded first.
    const FormRecord& esi = forms.forms().at(0);
    ASSERT_EQ(esi.title, kEsiConnectionTitle);
    EXPECT_EQ(esi.shown.text("ESI Stockwatch Page No"), "12");
    EXPECT_EQ(esi.shown.text("User Name"), "investor");
    EXPECT_EQ(esi.shown.text("User Password"), "secret");
    EXPECT_EQ(esi.shown.text("ESI Service"), "Bronze");

    EXPECT_EQ(stockwatch.updateType, kUpdateEsi);
    EXPECT_EQ(stockwatch.esiPage, "7");
    EXPECT_EQ(stockwatch.esiUser, "other");
    EXPECT_EQ(stockwatch.esiPassword, "word");
    EXPECT_EQ(stockwatch.esiService, 2);
    EXPECT_EQ(closed().text("Currently selected:"), "ESI");
}

// Both connection forms are cancelled, so the source and every detail typed into them stay as they
// were. The label falls back to the source already in force.
TEST_F(StockwatchProperties, ACancelledConnectionFormLeavesTheSourceAndDetails) {
    stockwatch.updateType = kUpdateYahoo;
    stockwatch.setEsiSettings("12", "investor", "secret", 1);
    stockwatch.hswtFile = "/quotes/old.htm";
    // Presses are replayed in order, so the ESI form is answered before the HSWT form.
    answer().press("ESI").press("HSWT");
    forms.answer(kEsiConnectionTitle).set("User Name", "other").cancel();
    forms.answer(kHswtConnectionTitle).set("Update file name", "/quotes/new.htm").cancel();
    EXPECT_TRUE(edit());
    EXPECT_EQ(stockwatch.updateType, kUpdateYahoo);
    EXPECT_EQ(stockwatch.esiUser, "investor");
    EXPECT_EQ(stockwatch.hswtFile, "/quotes/old.htm");
    EXPECT_EQ(closed().text("Currently selected:"), "Yahoo");
}

// The connection form is prefilled with the current file, and its answer replaces that file.
TEST_F(StockwatchProperties, HswtTakesTheFileFromItsConnectionForm) {
    stockwatch.hswtFile = "/quotes/old.htm";
    answer().press("HSWT");
    forms.answer(kHswtConnectionTitle).set("Update file name", "/quotes/new.htm");
    EXPECT_TRUE(edit());
    EXPECT_EQ(forms.forms().at(0).shown.text("Update file name"), "/quotes/old.htm");
    EXPECT_EQ(stockwatch.hswtFile, "/quotes/new.htm");
    EXPECT_EQ(stockwatch.updateType, kUpdateHswt);
}

// Pressing None after ESI leaves the source at None, yet the ESI details accepted in the
// connection form are still stored.
TEST_F(StockwatchProperties, DetailsTakenByTheConnectionFormsAreStoredWhateverTheSource) {
    answer().press("ESI").press("None");
    forms.answer(kEsiConnectionTitle).set("User Name", "investor").set("User Password", "secret");
    EXPECT_TRUE(edit());
    EXPECT_EQ(stockwatch.updateType, kUpdateNone);
    EXPECT_EQ(stockwatch.esiUser, "investor");
    EXPECT_EQ(stockwatch.esiPassword, "secret");
}

// Cancelling the properties form discards everything, including connection details accepted from
// the ESI form opened in the same pass.
TEST_F(StockwatchProperties, CancelChangesNothingWhateverWasChosen) {
    stockwatch.updateType = kUpdateYahoo;
    answer()
        .set("Intra Day History", "5")
        .set("Commission", "3")
        .set("Stamp Duty", "1")
        .press("ESI")
        .cancel();
    forms.answer(kEsiConnectionTitle).set("User Name", "investor").set("User Password", "secret");
    EXPECT_FALSE(edit());
    // A fresh Stockwatch supplies the defaults that the cancelled values are compared with.
    Stockwatch defaults;
    EXPECT_EQ(stockwatch.intraDayHistory(), defaults.intraDayHistory());
    EXPECT_FLOAT_EQ(stockwatch.commission, defaults.commission);
    EXPECT_FLOAT_EQ(stockwatch.stampDutyPercent, defaults.stampDutyPercent);
    EXPECT_EQ(stockwatch.updateType, kUpdateYahoo);
    EXPECT_EQ(stockwatch.esiUser, "");
}

// Each stock gets five quotes from 10:00 to 10:04. Lowering the intra-day history to 2 must trim
// every stock to its two newest, with snapshotAt(0) the newest at 10:04.
TEST_F(StockwatchProperties, LoweringTheIntraDayHistoryRetrimsEveryStockAtOnce) {
    for (const char* epic : {"VOD", "BT"}) {
        Stock& stock = stockwatch.addStock(epic);
        for (int minute = 0; minute < 5; ++minute) {
            addQuote(stock, day(3), Time(10, minute), 100, 102);
        }
    }
    answer().set("Intra Day History", "2").set("Daily Extended History", "7");
    EXPECT_TRUE(edit());
    EXPECT_EQ(stockwatch.intraDayHistory(), 2);
    EXPECT_EQ(stockwatch.dailyHistoryDays(), 7);
    for (const char* epic : {"VOD", "BT"}) {
        SCOPED_TRACE(epic);
        const Stock& stock = *stockwatch.findByEpic(epic);
        ASSERT_EQ(stock.snapshotCount(), 2);
        EXPECT_EQ(stock.snapshotAt(0)->time, Time(10, 4));
    }
}

// Each bad value is refused with exactly one framework message and edit returns false. The ranges
// are 1 to 9999 for intra-day history, 0 to 999 for daily history and 0 to 100 for both costs, and
// the history fields take integers only.
TEST_F(StockwatchProperties, ValuesOutOfRangeAreRefusedWithTheFrameworksMessage) {
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"Intra Day History", "0", "Please enter an integer between 1 and 9999."},
        {"Intra Day History", "10000", "Please enter an integer between 1 and 9999."},
        {"Daily Extended History", "1000", "Please enter an integer between 0 and 999."},
        {"Commission", "100.5", "Please enter a number between 0 and 100."},
        {"Stamp Duty", "-1", "Please enter a number between 0 and 100."},
        {"Intra Day History", "ten", "Please enter an integer."},
        {"Daily Extended History", "7.5", "Please enter an integer."},
        {"Commission", "1.2.3", "Please enter a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        Stockwatch watchList;
        ScriptedForms host;
        host.answer(kStockwatchPropertiesTitle).set(c.field, c.typed);
        EXPECT_FALSE(editStockwatchProperties(watchList, host, files));
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, c.message);
        // Only the intra-day history is checked, and it keeps a fresh watch list's value even when
        // another field held the bad value.
        EXPECT_EQ(watchList.intraDayHistory(), Stockwatch().intraDayHistory());
    }
}

}  // namespace
}  // namespace quotarium
