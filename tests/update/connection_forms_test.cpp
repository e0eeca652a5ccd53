#include "update/connection_forms.h"

#include <gtest/gtest.h>

#include "scripted/scripted_file_chooser.h"
#include "scripted/scripted_forms.h"

namespace quotarium {
namespace {

TEST(EsiConnectionForm, ShowsAndHandsBackAllFourValues) {
    ScriptedForms forms;
    forms.answer(kEsiConnectionTitle)
        .set("ESI Stockwatch Page No", "")
        .set("User Name", "investor")
        .set("User Password", "new secret")
        .set("ESI Service", "Free");
    EsiConnection connection{"12", "old", "secret", 0};
    EXPECT_TRUE(editEsiConnection(forms, connection));
    EXPECT_EQ(connection.page, "");
    EXPECT_EQ(connection.user, "investor");
    EXPECT_EQ(connection.password, "new secret");
    EXPECT_EQ(connection.service, 2);

    const FormDescription& shown = forms.forms().at(0).shown;
    EXPECT_EQ(shown.text("ESI Stockwatch Page No"), "12");
    EXPECT_EQ(shown.text("User Password"), "secret");
    EXPECT_TRUE(shown.find("User Password")->secret);
    EXPECT_EQ(shown.text("ESI Service"), "Silver");
}

TEST(EsiConnectionForm, CancelHandsBackNothing) {
    ScriptedForms forms;
    forms.answer(kEsiConnectionTitle).set("User Name", "someone else").cancel();
    EsiConnection connection{"12", "investor", "secret", 1};
    EXPECT_FALSE(editEsiConnection(forms, connection));
    EXPECT_EQ(connection.user, "investor");
    EXPECT_EQ(connection.service, 1);
}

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
    EXPECT_EQ(files.requests()[0].filter,
              "HTML files (*.htm; *.html)|*.htm; *.html|CSV files (*.csv)|*.csv|"
              "Text files (*.txt; *.tsv)|*.txt; *.tsv|JSON files (*.json)|*.json");
    EXPECT_EQ(files.requests()[0].defaultExtension, "htm");
    EXPECT_FALSE(files.requests()[0].toSave);
}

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
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].start, "");
}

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

}  // namespace
}  // namespace quotarium
