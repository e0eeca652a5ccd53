/*
 * Tests the two connection forms, editEsiConnection and editHswtConnection. ScriptedForms answers
 * each form by its title and ScriptedFileChooser hands back queued picker results, so each test
 * scripts its answers before it calls the edit function. The tests then check the value handed
 * back, the boolean result, and the form as it was first shown, read from forms(). The
 * Finance::Quote tests also pass a function that lists the installed methods, or that reports a
 * problem through its string argument.
 */
#include "update/connection_forms.h"

#include <gtest/gtest.h>

#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"

namespace quotarium {
namespace {

// The form first shows the values passed in, with service 0 shown as "Silver". The answers replace
// all four values: an empty page number is taken as it is, and "Free" comes back as service 2.
TEST(EsiConnectionForm, ShowsAndHandsBackAllFourValues) {
    ScriptedForms forms;
    forms.answer(kEsiConnectionTitle)
        .set("ESI Stockwatch Page No", "")
        .set("User Name", "investor")
        .set("User Password", "new secret")
        .set("ESI Service", "Free");
    // The four values in the order page, user, password, service, as the checks below read them.
    EsiConnection connection{"12", "old", "secret", 0};
    EXPECT_TRUE(editEsiConnection(forms, connection));
    EXPECT_EQ(connection.page, "");
    EXPECT_EQ(connection.user, "investor");
    EXPECT_EQ(connection.password, "new secret");
    EXPECT_EQ(connection.service, 2);

    // The form as shown keeps the old page "12" and the old password, so it reflects what was
    // passed in, not the scripted answers.
    const FormDescription& shown = forms.forms().at(0).shown;
    EXPECT_EQ(shown.text("ESI Stockwatch Page No"), "12");
    EXPECT_EQ(shown.text("User Password"), "secret");
    EXPECT_TRUE(shown.find("User Password")->secret);
    EXPECT_EQ(shown.text("ESI Service"), "Silver");
}

// Cancelling returns false and drops the user name typed into the form.
TEST(EsiConnectionForm, CancelHandsBackNothing) {
    ScriptedForms forms;
    forms.answer(kEsiConnectionTitle).set("User Name", "someone else").cancel();
    EsiConnection connection{"12", "investor", "secret", 1};
    EXPECT_FALSE(editEsiConnection(forms, connection));
    EXPECT_EQ(connection.user, "investor");
    EXPECT_EQ(connection.service, 1);
}

// Pressing "Browse" opens one picker for opening a file, starting at the current name, and the
// picked name replaces that name.
TEST(HswtConnectionForm, BrowseFillsTheFileName) {
    ScriptedForms forms;
    ScriptedFileChooser files;
    files.queue(std::string("/home/investor/quotes.htm"));
    forms.answer(kHswtConnectionTitle).press("Browse");
    std::string file = "/tmp/old.htm";
    EXPECT_TRUE(editHswtConnection(forms, files, file));
    EXPECT_EQ(file, "/home/investor/quotes.htm");
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].start, "/tmp/old.htm");
    // The filter alternates a label and its patterns, separated by '|', for four kinds of file.
    EXPECT_EQ(files.requests()[0].filter,
              "HTML files (*.htm; *.html)|*.htm; *.html|CSV files (*.csv)|*.csv|"
              "Text files (*.txt; *.tsv)|*.txt; *.tsv|JSON files (*.json)|*.json");
    EXPECT_EQ(files.requests()[0].defaultExtension, "htm");
    EXPECT_FALSE(files.requests()[0].toSave);
}

// A web address with a query and percent escapes is handed back exactly as typed.
TEST(HswtConnectionForm, TakesAWebAddressAsTyped) {
    ScriptedForms forms;
    ScriptedFileChooser files;
    const std::string address = "https://quotes.example/q.csv?epics=AZN,VOD&key=a%20b";
    forms.answer(kHswtConnectionTitle).set("Update file name", address);
    std::string file = "/tmp/old.htm";
    EXPECT_TRUE(editHswtConnection(forms, files, file));
    EXPECT_EQ(file, address);

    // Browsing from an address starts nowhere in particular, and still picks a file.
    files.queue(std::string("/home/investor/quotes.csv"));
    forms.answer(kHswtConnectionTitle).press("Browse");
    EXPECT_TRUE(editHswtConnection(forms, files, file));
    EXPECT_EQ(file, "/home/investor/quotes.csv");
    // The chooser records only its own requests, and the first edit never browsed, so this is the
    // only one.
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].start, "");
}

// A picker that returns nothing keeps the old name, yet the accepted form still returns true. A
// cancelled form returns false and keeps the old name as well.
TEST(HswtConnectionForm, ACancelledPickerOrFormKeepsTheName) {
    ScriptedForms forms;
    ScriptedFileChooser files;
    files.queue(std::nullopt);
    forms.answer(kHswtConnectionTitle).press("Browse");
    std::string file = "/tmp/old.htm";
    EXPECT_TRUE(editHswtConnection(forms, files, file));
    EXPECT_EQ(file, "/tmp/old.htm");

    forms.answer(kHswtConnectionTitle).set("Update file name", "/tmp/new.htm").cancel();
    EXPECT_FALSE(editHswtConnection(forms, files, file));
    EXPECT_EQ(file, "/tmp/old.htm");
}

// The library as a machine might have it: the London methods not first.
std::vector<std::string> installedMethods(std::string&) {
    return {"aex", "alphavantage", "ukfunds", "yahoo_json", "zz_local"};
}

// ".L" writes the same address as no suffix. The key "K 1&2" is percent-encoded, with the space as
// %20 and '&' as %26. ":LSE" is written unescaped after "suffix=".
TEST(HswtConnectionForm, FinanceQuoteWritesTheAddressOfTheChosenMethod) {
    struct Case {
        const char* method;
        const char* suffix;
        const char* key;
        const char* address;
    } cases[] = {
        {"yahoo_json", "", "", "finance-quote:yahoo_json"},
        {"yahoo_json", ".L", "", "finance-quote:yahoo_json"},
        {"alphavantage", "", "K 1&2", "finance-quote:alphavantage?key=K%201%262"},
        {"zz_local", ":LSE", "", "finance-quote:zz_local?suffix=:LSE"},
        {"aex", "", "", "finance-quote:aex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        ScriptedForms forms;
        ScriptedFileChooser files;
        // Pressing "Finance::Quote" on the update form opens the Finance::Quote form, which is
        // answered next.
        forms.answer(kHswtConnectionTitle).press("Finance::Quote");
        forms.answer(kFinanceQuoteTitle)
            .set("Method", c.method)
            .set("London suffix", c.suffix)
            .set("API key", c.key);
        std::string file = "/tmp/old.csv";
        EXPECT_TRUE(editHswtConnection(forms, files, file, installedMethods));
        EXPECT_EQ(file, c.address);
    }
}

// The current address is split back into method, suffix and key. It is written out again with the
// suffix before the key, so the string changes while the values stay the same.
TEST(HswtConnectionForm, FinanceQuoteOffersTheLondonMethodsFirstAndShowsTheCurrentSource) {
    ScriptedForms forms;
    ScriptedFileChooser files;
    forms.answer(kHswtConnectionTitle).press("Finance::Quote");
    forms.answer(kFinanceQuoteTitle);
    std::string file = "finance-quote:alphavantage?key=abc&suffix=.UK";
    EXPECT_TRUE(editHswtConnection(forms, files, file, installedMethods));
    // forms() lists the forms in the order they closed, so the inner Finance::Quote form comes
    // before the update form.
    ASSERT_EQ(forms.forms().size(), 2u);
    ASSERT_EQ(forms.forms()[0].title, kFinanceQuoteTitle) << "it closes first";
    const FormDescription& shown = forms.forms()[0].shown;
    // yahoo_json, alphavantage and ukfunds come first, and the other methods follow in the order
    // the lister gave them.
    EXPECT_EQ(shown.items("Method"), (std::vector<std::string>{"yahoo_json", "alphavantage",
                                                               "ukfunds", "aex", "zz_local"}));
    EXPECT_EQ(shown.text("Method"), "alphavantage");
    EXPECT_EQ(shown.text("London suffix"), ".UK");
    EXPECT_EQ(shown.text("API key"), "abc");
    EXPECT_TRUE(shown.find("API key")->secret);
    EXPECT_EQ(file, "finance-quote:alphavantage?suffix=.UK&key=abc");
}

TEST(HswtConnectionForm, FinanceQuoteThatCannotBeAskedSaysHowToInstallIt) {
    ScriptedForms forms;
    ScriptedFileChooser files;
    forms.answer(kHswtConnectionTitle).press("Finance::Quote");
    std::string file = "/tmp/old.csv";
    // An empty list together with a problem text stands for a library that cannot be asked.
    auto missing = [](std::string& problem) {
        problem = "Finance::Quote is not installed: apt install libfinance-quote-perl";
        return std::vector<std::string>{};
    };
    // The problem text is shown as a message, the file name stays as it was, and the update form
    // is still accepted.
    EXPECT_TRUE(editHswtConnection(forms, files, file, missing));
    EXPECT_EQ(file, "/tmp/old.csv");
    ASSERT_EQ(forms.messages().size(), 1u);
    EXPECT_EQ(forms.messages()[0].text,
              "Finance::Quote is not installed: apt install libfinance-quote-perl");

    // Without the library's helper the button is not offered at all.
    ScriptedForms plain;
    plain.answer(kHswtConnectionTitle);
    EXPECT_TRUE(editHswtConnection(plain, files, file));
    EXPECT_EQ(plain.forms().at(0).shown.findButton("Finance::Quote"), nullptr);
}

}  // namespace
}  // namespace quotarium
