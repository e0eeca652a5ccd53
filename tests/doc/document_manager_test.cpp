/*
 * Tests DocumentManager's closing of documents: the save-changes question and what each answer
 * does to the file and to the open document list. It also covers saving or closing all documents,
 * the order of documents, the Open command's file request, and the recent files list with its
 * change callback. Two further tests cover ScriptedForms' answer queues and FormHost's
 * askYesNoCancel on a host that only answers Yes or No.
 */
#include "doc/document_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "doc/doc_fixture.h"

namespace quotarium {
namespace {

using testing::DocFixture;
using Strings = std::vector<std::string>;

class DocumentManagerTest : public DocFixture {
protected:
    // An open document of `name` with one stock added since it was saved.
    CQuotariumDoc& modifiedDocument(const std::string& name) {
        // The file holds only the FTSE 100, and one stock is added in memory. A saved count of 2
        // therefore means the changes were written, and 1 means they were not.
        CQuotariumDoc* document = manager.openDocument(writeWatchList(name));
        EXPECT_NE(document, nullptr);
        document->stockwatch().addStock("VOD");
        document->setModified(true);
        return *document;
    }
    int savedStocks(const std::string& name) {
        auto saved = readBack(folder.path(name));
        // -1 stands for a file that could not be read back.
        return saved ? saved->stockCount() : -1;
    }
};

TEST_F(DocumentManagerTest, ClosingAModifiedDocumentAsksWhetherToSaveIt) {
    struct Case {
        const char* name;
        YesNoCancel answer;
        bool closes;
        int savedStocks;
    } cases[] = {
        {"Yes", YesNoCancel::Yes, true, 2},
        {"No", YesNoCancel::No, true, 1},
        {"Cancel", YesNoCancel::Cancel, false, 1},
    };
    // Each case uses its own forms, chooser and manager, so exactly one question is recorded per
    // case. Yes saves (2 stocks) and closes, No closes unsaved (1), and Cancel keeps the document
    // open and listed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedForms host;
        ScriptedFileChooser chooser;
        DocumentManager documents(host, chooser);
        std::string file = std::string(c.name) + ".qtw";
        CQuotariumDoc* document = documents.openDocument(writeWatchList(file));
        ASSERT_NE(document, nullptr);
        document->stockwatch().addStock("VOD");
        document->setModified(true);
        host.queueYesNoCancel(c.answer);

        EXPECT_EQ(documents.closeDocument(*document), c.closes);
        ASSERT_EQ(host.questions().size(), 1u);
        EXPECT_EQ(host.questions()[0].question, "Save changes to " + file + "?");
        EXPECT_EQ(documents.documentCount(), c.closes ? 0 : 1);
        EXPECT_EQ(documents.openDocumentList().paths().size(), c.closes ? 0u : 1u);
        EXPECT_EQ(savedStocks(file), c.savedStocks);
    }
}

TEST_F(DocumentManagerTest, AnUnmodifiedDocumentClosesWithoutAQuestion) {
    CQuotariumDoc* document = manager.openDocument(writeWatchList("Shares.qtw"));
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(manager.closeDocument(*document));
    EXPECT_TRUE(forms.questions().empty());
}

TEST_F(DocumentManagerTest, YesForAnUntitledDocumentAsksForANameAndACancelKeepsItOpen) {
    CQuotariumDoc& document = manager.newDocument();
    document.setModified(true);
    forms.queueYesNoCancel(YesNoCancel::Yes);
    // An empty chooser answer stands for a cancelled save dialog, so Yes leads to no save and the
    // close is refused.
    files.queue(std::nullopt);
    EXPECT_FALSE(manager.closeDocument(document));
    EXPECT_EQ(forms.questions().at(0).question, "Save changes to Quotar1?");
    EXPECT_EQ(manager.documentCount(), 1);

    forms.queueYesNoCancel(YesNoCancel::Yes);
    // This time the name is given, so the document is saved and closed. An untitled document was
    // never listed, and closing leaves the list empty.
    files.queue(folder.path("Named.qtw"));
    EXPECT_TRUE(manager.closeDocument(document));
    EXPECT_EQ(savedStocks("Named.qtw"), 1);
    EXPECT_TRUE(listed().empty());
}

TEST_F(DocumentManagerTest, YesWithAFailedSaveKeepsTheDocumentOpen) {
    CQuotariumDoc& document = manager.newDocument();
    document.setModified(true);
    forms.queueYesNoCancel(YesNoCancel::Yes);
    // The missing subfolder makes the write fail. The failure is reported, and the close is
    // refused.
    files.queue(folder.path("missing/Named.qtw"));
    EXPECT_FALSE(manager.closeDocument(document));
    EXPECT_EQ(messageTexts(), Strings{kFailedToSaveDocument});
    EXPECT_EQ(manager.documentCount(), 1);
}

TEST_F(DocumentManagerTest, SaveAllModifiedStopsAtTheFirstDocumentThatMustStay) {
    modifiedDocument("A.qtw");
    modifiedDocument("B.qtw");
    modifiedDocument("C.qtw");
    // A gets Yes and is saved. B's Cancel ends the pass, so C is never asked and keeps its old
    // file. No document is closed.
    forms.queueYesNoCancel(YesNoCancel::Yes);
    forms.queueYesNoCancel(YesNoCancel::Cancel);
    EXPECT_FALSE(manager.saveAllModified());
    EXPECT_EQ(forms.questions().size(), 2u);
    EXPECT_EQ(savedStocks("A.qtw"), 2);
    EXPECT_EQ(savedStocks("C.qtw"), 1);
    EXPECT_EQ(manager.documentCount(), 3);
}

TEST_F(DocumentManagerTest, CloseAllClosesEveryDocumentWithoutAsking) {
    modifiedDocument("A.qtw");
    modifiedDocument("B.qtw");
    // None of the three is asked about, so A's file keeps its one stock.
    manager.closeAllDocuments();
    EXPECT_EQ(manager.documentCount(), 0);
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(forms.questions().empty());
    EXPECT_EQ(savedStocks("A.qtw"), 1);
}

TEST_F(DocumentManagerTest, SaveAllSavesEveryDocumentAndLeavesTheList) {
    CQuotariumDoc& a = modifiedDocument("A.qtw");
    CQuotariumDoc* b = manager.openDocument(writeWatchList("B.qtw"));
    ASSERT_NE(b, nullptr);
    // B is not modified, but is saved too: its file is rewritten from memory.
    b->stockwatch().addStock("BT");
    Strings before = listed();
    EXPECT_TRUE(manager.saveAll());
    EXPECT_EQ(savedStocks("A.qtw"), 2);
    EXPECT_EQ(savedStocks("B.qtw"), 2);
    EXPECT_FALSE(a.isModified());
    EXPECT_EQ(listed(), before);
}

// documents() keeps the order of opening and creation, untitled documents included. The open list
// has only the two paths, in opening order.
TEST_F(DocumentManagerTest, DocumentsComeInTheOrderTheyCame) {
    std::string a = writeWatchList("A.qtw");
    std::string b = writeWatchList("B.qtw");
    CQuotariumDoc* first = manager.openDocument(b);
    CQuotariumDoc& second = manager.newDocument();
    CQuotariumDoc* third = manager.openDocument(a);
    EXPECT_EQ(manager.documents(), (std::vector<CQuotariumDoc*>{first, &second, third}));
    EXPECT_EQ(manager.findByPath(a), third);
    EXPECT_EQ(manager.findByPath(folder.path("C.qtw")), nullptr);
    EXPECT_EQ(listed(), (Strings{b, a}));
}

TEST_F(DocumentManagerTest, OpenAsksForAWatchListFile) {
    std::string path = writeWatchList("Shares.qtw");
    files.queue(path);
    files.queue(std::nullopt);
    // The first request opens the queued file, and the second is cancelled and returns null. Both
    // asked for a file to open, not to save.
    EXPECT_NE(manager.openCommand(), nullptr);
    EXPECT_EQ(manager.openCommand(), nullptr);
    ASSERT_EQ(files.requests().size(), 2u);
    EXPECT_FALSE(files.requests()[0].toSave);
    EXPECT_EQ(files.requests()[0].filter, kDocumentFilter);
    EXPECT_EQ(files.requests()[0].defaultExtension, "qtw");
    EXPECT_EQ(manager.documentCount(), 1);
}

// The callback counts each change to the list. Opening a and opening b give 2, reopening a gives
// 3, and the save-as to C gives 4. The failed open adds nothing, and forgetting b gives 5.
TEST_F(DocumentManagerTest, FilesOpenedOrSavedComeFirstInTheRecentFiles) {
    int changes = 0;
    int owner = 0;
    manager.setRecentFilesChanged(&owner, [&changes] { ++changes; });
    const std::string a = writeWatchList("A.qtw");
    const std::string b = writeWatchList("B.qtw");
    CQuotariumDoc* first = manager.openDocument(a);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(manager.openDocument(b), nullptr);
    EXPECT_EQ(manager.recentFiles().paths(), (Strings{b, a}));

    manager.openDocument(a);  // already open: still the latest used
    EXPECT_EQ(manager.recentFiles().paths(), (Strings{a, b}));
    files.queue(folder.path("C.qtw"));
    ASSERT_TRUE(manager.newDocument().saveAsCommand());
    EXPECT_EQ(manager.recentFiles().paths(), (Strings{folder.path("C.qtw"), a, b}));

    EXPECT_EQ(manager.openDocument(folder.path("missing.qtw")), nullptr);
    EXPECT_EQ(manager.recentFiles().paths().size(), 3u) << "a file that did not open is not listed";
    manager.forgetRecentFile(b);
    EXPECT_EQ(manager.recentFiles().paths(), (Strings{folder.path("C.qtw"), a}));
    EXPECT_EQ(changes, 5);

    int other = 0;
    // Releasing with a key other than the registered owner leaves the callback in place, so
    // forgetting a brings it to 6. Releasing with the owner's key stops it, so noting a leaves 6.
    manager.releaseRecentFilesChanged(&other);  // not the owner: nothing changes
    manager.forgetRecentFile(a);
    EXPECT_EQ(changes, 6);
    manager.releaseRecentFilesChanged(&owner);
    manager.noteRecentFile(a);
    EXPECT_EQ(changes, 6);
}

// Queued three-way answers come first. Then the queued yes/no answer stands in, true becoming Yes.
// Once that is used up, the default false gives No.
TEST(ScriptedYesNoCancel, AnswersFromItsQueueThenFromTheYesNoAnswers) {
    ScriptedForms host;
    host.queueYesNoCancel(YesNoCancel::Cancel);
    host.queueYesNoCancel(YesNoCancel::No);
    host.queueYesNo(true);
    host.setDefaultYesNo(false);
    EXPECT_EQ(host.askYesNoCancel("First?"), YesNoCancel::Cancel);
    EXPECT_EQ(host.askYesNoCancel("Second?"), YesNoCancel::No);
    EXPECT_EQ(host.askYesNoCancel("Third?"), YesNoCancel::Yes);
    EXPECT_EQ(host.askYesNoCancel("Fourth?"), YesNoCancel::No);
    ASSERT_EQ(host.questions().size(), 4u);
    EXPECT_TRUE(host.questions()[0].cancelled);
    EXPECT_FALSE(host.questions()[1].cancelled);
    EXPECT_FALSE(host.questions()[1].yes);
    EXPECT_TRUE(host.questions()[2].yes);
    EXPECT_EQ(host.questions()[3].question, "Fourth?");
}

// The host overrides askYesNo but not askYesNoCancel. The base askYesNoCancel is expected to turn
// true into Yes and false into No. The other overrides only satisfy the interface.
TEST(ScriptedYesNoCancel, AHostWithoutCancelAsksYesOrNo) {
    // A host that only knows Yes and No.
    class YesNoHost : public FormHost {
    public:
        void messageBox(std::string_view, std::string_view, MessageKind) override {}
        bool askYesNo(std::string_view) override { return answer; }
        bool answer = false;

    protected:
        std::string showForm(FormDescription&) override { return std::string(kCancelButton); }
    } host;
    host.answer = true;
    EXPECT_EQ(host.askYesNoCancel("Save?"), YesNoCancel::Yes);
    host.answer = false;
    EXPECT_EQ(host.askYesNoCancel("Save?"), YesNoCancel::No);
}

}  // namespace
}  // namespace quotarium
