/*
 * Follows CQuotariumDoc through its life under a DocumentManager: creation, opening, closing,
 * Save, Save As and Serialize. Most tests check three things together: what the document holds,
 * its path and title, and the manager's open document list. Failures are checked too: a failed
 * open or save is reported through the scripted forms, and the document's state and the list stay
 * unchanged. The last tests cover the view listeners that redraw views, and the properties
 * command, which marks the document modified.
 */
#include "doc/quotarium_doc.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "doc/doc_fixture.h"
#include "persistence/archive.h"

namespace quotarium {
namespace {

using testing::DocFixture;
using Strings = std::vector<std::string>;

class DocumentLifecycle : public DocFixture {};

// A new document is untitled, so its path is empty and nothing is listed.
TEST_F(DocumentLifecycle, ANewDocumentHoldsOnlyTheFtseByNameWithoutSnapshots) {
    CQuotariumDoc& document = manager.newDocument();
    const Stockwatch& stockwatch = document.stockwatch();
    ASSERT_EQ(stockwatch.stockCount(), 1);
    EXPECT_EQ(stockwatch.stockAt(0)->epic, "UKX");
    EXPECT_EQ(stockwatch.stockAt(0)->name, "FTSE 100");
    EXPECT_EQ(stockwatch.stockAt(0)->snapshotCount(), 0);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.pathName(), "");
    EXPECT_TRUE(listed().empty());
}

TEST_F(DocumentLifecycle, AnUnnamedFtseInAFileStaysUnnamed) {
    CQuotariumDoc& made = manager.newDocument();
    // The FTSE's name is cleared before saving. Reopening must not put back the "FTSE 100" that a
    // new document gets.
    made.stockwatch().stockAt(0)->name.clear();  // as lists made before were saved
    const std::string path = folder.path("old.qtw");
    ASSERT_TRUE(made.OnSaveDocument(path));
    manager.closeDocument(made);
    CQuotariumDoc* opened = manager.openDocument(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->stockwatch().stockAt(0)->name, "");
}

TEST_F(DocumentLifecycle, OnNewDocumentStartsAFreshWatchList) {
    CQuotariumDoc& document = manager.newDocument();
    document.stockwatch().addStock("VOD");
    // A changed intra-day history and an added stock must both give way to the defaults of a fresh
    // Stockwatch, and the modified flag is cleared.
    document.stockwatch().setIntraDayHistory(5);
    document.setModified(true);
    EXPECT_TRUE(document.OnNewDocument());
    EXPECT_EQ(epicsOf(document.stockwatch()), Strings{"UKX"});
    EXPECT_EQ(document.stockwatch().intraDayHistory(), Stockwatch().intraDayHistory());
    EXPECT_FALSE(document.isModified());
}

// Each manager numbers its untitled documents from 1, and the fixture's manager is new for each
// test.
TEST_F(DocumentLifecycle, UntitledDocumentsAreNumberedInTurn) {
    EXPECT_EQ(manager.newDocument().title(), "Quotar1");
    EXPECT_EQ(manager.newDocument().title(), "Quotar2");
}

TEST_F(DocumentLifecycle, OpeningAndClosingLeavesTheOpenDocumentListAsItWas) {
    std::string path = writeWatchList("Shares.qtw", {"VOD", "BT"});
    // An entry that is already listed must stay first. The opened path is appended after it and is
    // the only entry that closing removes.
    manager.openDocumentList().append("/elsewhere/Other.qtw");
    CQuotariumDoc* document = manager.openDocument(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(epicsOf(document->stockwatch()), epicsOf(*readBack(path)));
    EXPECT_EQ(document->stockwatch().stockCount(), 3);
    EXPECT_EQ(document->title(), "Shares.qtw");
    EXPECT_EQ(document->pathName(), path);
    EXPECT_FALSE(document->isModified());
    EXPECT_EQ(listed(), (Strings{"/elsewhere/Other.qtw", path}));

    EXPECT_TRUE(manager.closeDocument(*document));
    EXPECT_EQ(listed(), Strings{"/elsewhere/Other.qtw"});
    EXPECT_EQ(manager.documentCount(), 0);
}

TEST_F(DocumentLifecycle, ClosingRemovesOnlyTheFirstEqualEntry) {
    std::string path = writeWatchList("Shares.qtw");
    // The path is listed twice: once by hand and once by the open. Closing removes one copy.
    manager.openDocumentList().append(path);
    CQuotariumDoc* document = manager.openDocument(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(listed(), (Strings{path, path}));
    manager.closeDocument(*document);
    EXPECT_EQ(listed(), Strings{path});
}

TEST_F(DocumentLifecycle, DocumentsKeepTheirFullNormalPath) {
    std::string path = writeWatchList("Shares.qtw");
    // The path reaches the file through "." and "sub/..". The document and the list must both hold
    // the plain folder path.
    std::string roundabout = (folder.path() / "." / "sub" / ".." / "Shares.qtw").string();
    std::filesystem::create_directory(folder.path() / "sub");
    CQuotariumDoc* document = manager.openDocument(roundabout);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->pathName(), path);
    EXPECT_EQ(listed(), Strings{path});
}

TEST_F(DocumentLifecycle, OpeningAFileAlreadyOpenGivesItsDocument) {
    std::string path = writeWatchList("Shares.qtw");
    CQuotariumDoc* first = manager.openDocument(path);
    // Opening the same path again gives back the open document, with no second copy and no second
    // list entry.
    CQuotariumDoc* again = manager.openDocument(path);
    EXPECT_EQ(again, first);
    EXPECT_EQ(manager.documentCount(), 1);
    EXPECT_EQ(listed(), Strings{path});
}

TEST_F(DocumentLifecycle, AFileThatCannotBeReadIsReportedAndNothingOpens) {
    std::string good = writeWatchList("Good.qtw", {"VOD"});
    std::string bytes;
    ASSERT_TRUE(readFileBytes(good, bytes));
    // The truncated copy drops the last 3 bytes of a valid file.
    ASSERT_TRUE(
        writeFileAtomically(folder.path("Truncated.qtw"), bytes.substr(0, bytes.size() - 3)));
    ASSERT_TRUE(writeFileAtomically(folder.path("Empty.qtw"), ""));
    ASSERT_TRUE(writeFileAtomically(folder.path("Text.qtw"), "Not a watch list at all\n"));
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"Missing.qtw", kFailedToOpenDocument},
        {"Truncated.qtw", kUnexpectedFileFormat},
        {"Empty.qtw", kUnexpectedFileFormat},
        {"Text.qtw", kUnexpectedFileFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager per case keeps each case's messages apart.
        ScriptedForms host;
        ScriptedFileChooser chooser;
        DocumentManager documents(host, chooser);
        EXPECT_EQ(documents.openDocument(folder.path(c.name)), nullptr);
        EXPECT_EQ(documents.documentCount(), 0);
        EXPECT_TRUE(documents.openDocumentList().paths().empty());
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, c.message);
    }
}

TEST_F(DocumentLifecycle, AFailedOpenKeepsWhatTheDocumentHeld) {
    std::string path = writeWatchList("Shares.qtw", {"VOD"});
    CQuotariumDoc* document = manager.openDocument(path);
    ASSERT_NE(document, nullptr);
    // Opening over a document that is already open fails. Its stocks, its path and its list entry
    // stay as they were.
    EXPECT_FALSE(document->OnOpenDocument(folder.path("Missing.qtw")));
    EXPECT_EQ(epicsOf(document->stockwatch()), (Strings{"UKX", "VOD"}));
    EXPECT_EQ(document->pathName(), path);
    EXPECT_EQ(listed(), Strings{path});
}

TEST_F(DocumentLifecycle, SaveAsOfAnUntitledDocumentListsTheNewPath) {
    CQuotariumDoc& document = manager.newDocument();
    document.stockwatch().addStock("VOD");
    document.setModified(true);
    std::string path = folder.path("New.qtw");
    files.queue(path);

    EXPECT_TRUE(document.saveAsCommand());
    EXPECT_EQ(listed(), Strings{path});
    EXPECT_EQ(document.pathName(), path);
    EXPECT_EQ(document.title(), "New.qtw");
    EXPECT_FALSE(document.isModified());
    auto saved = readBack(path);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(epicsOf(*saved), (Strings{"UKX", "VOD"}));

    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_TRUE(files.requests()[0].toSave);
    // The dialog for an untitled document starts from its title, "Quotar1".
    EXPECT_EQ(files.requests()[0].start, "Quotar1");
    EXPECT_EQ(files.requests()[0].filter, "Quotar Files (*.qtw)|*.qtw");
    EXPECT_EQ(files.requests()[0].defaultExtension, "qtw");
}

TEST_F(DocumentLifecycle, CancellingSaveAsOfATitledDocumentLeavesItsPathListedOnce) {
    std::string path = writeWatchList("Shares.qtw");
    CQuotariumDoc* document = manager.openDocument(path);
    ASSERT_NE(document, nullptr);
    files.queue(std::nullopt);
    EXPECT_FALSE(document->saveAsCommand());
    EXPECT_EQ(listed(), Strings{path});
    EXPECT_EQ(document->pathName(), path);
    // A titled document's dialog starts from its current path. Cancelling leaves that path as the
    // single list entry.
    EXPECT_EQ(files.requests().at(0).start, path);
}

TEST_F(DocumentLifecycle, SaveAsUnderANewNameReplacesTheListedPath) {
    std::string oldPath = writeWatchList("Old.qtw");
    std::string other = writeWatchList("Other.qtw");
    manager.openDocument(other);
    CQuotariumDoc* document = manager.openDocument(oldPath);
    ASSERT_NE(document, nullptr);
    std::string newPath = folder.path("New.qtw");
    files.queue(newPath);
    EXPECT_TRUE(document->saveAsCommand());
    // Other stays first, and New takes Old's place as the second entry.
    EXPECT_EQ(listed(), (Strings{other, newPath}));
    EXPECT_TRUE(std::filesystem::exists(newPath));
}

TEST_F(DocumentLifecycle, CancellingSaveAsOfAnUntitledDocumentListsNothing) {
    CQuotariumDoc& document = manager.newDocument();
    files.queue(std::nullopt);
    EXPECT_FALSE(document.saveAsCommand());
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(document.title(), "Quotar1");
}

TEST_F(DocumentLifecycle, AFailedSaveAsIsReportedAndKeepsTheOldName) {
    std::string path = writeWatchList("Shares.qtw");
    CQuotariumDoc* document = manager.openDocument(path);
    ASSERT_NE(document, nullptr);
    document->setModified(true);
    // The folder does not exist, so the write fails. The error is shown, and the old path, the
    // modified flag and the list entry are all kept.
    files.queue(folder.path("no such folder/New.qtw"));
    EXPECT_FALSE(document->saveAsCommand());
    EXPECT_EQ(messageTexts(), Strings{kFailedToSaveDocument});
    ASSERT_FALSE(forms.messages().empty());
    EXPECT_EQ(forms.messages().back().kind, MessageKind::Error);
    EXPECT_EQ(document->pathName(), path);
    EXPECT_TRUE(document->isModified());
    EXPECT_EQ(listed(), Strings{path});
}

TEST_F(DocumentLifecycle, PlainSaveWritesTheFileAndLeavesTheList) {
    std::string path = writeWatchList("Shares.qtw");
    CQuotariumDoc* document = manager.openDocument(path);
    ASSERT_NE(document, nullptr);
    document->stockwatch().addStock("VOD");
    document->setModified(true);
    EXPECT_TRUE(document->saveCommand());
    EXPECT_FALSE(document->isModified());
    EXPECT_EQ(listed(), Strings{path});
    // A titled document is saved to its own path without asking for a file.
    EXPECT_TRUE(files.requests().empty());
    auto saved = readBack(path);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(epicsOf(*saved), (Strings{"UKX", "VOD"}));
}

TEST_F(DocumentLifecycle, TheFirstSaveOfAnUntitledDocumentNamesItAsSaveAsDoes) {
    CQuotariumDoc& document = manager.newDocument();
    std::string path = folder.path("First.qtw");
    files.queue(path);
    // save() on an untitled document asks for a name, as Save As does, then takes that path and
    // lists it.
    EXPECT_TRUE(document.save());
    EXPECT_EQ(document.pathName(), path);
    EXPECT_EQ(listed(), Strings{path});
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(DocumentLifecycle, AFailedSaveIsReportedAndLeavesTheDocumentModified) {
    // The document is first saved into "gone", and then the folder is deleted, so the next plain
    // save to the same path must fail.
    std::filesystem::create_directory(folder.path() / "gone");
    std::string path = folder.path("gone/Shares.qtw");
    files.queue(path);
    CQuotariumDoc& document = manager.newDocument();
    ASSERT_TRUE(document.saveAsCommand());
    std::filesystem::remove_all(folder.path() / "gone");
    document.setModified(true);
    EXPECT_FALSE(document.saveCommand());
    EXPECT_EQ(messageTexts(), Strings{kFailedToSaveDocument});
    EXPECT_TRUE(document.isModified());
}

TEST_F(DocumentLifecycle, SerializeStoresAndLoadsTheWatchListAlone) {
    CQuotariumDoc& source = manager.newDocument();
    source.stockwatch().addStock("VOD");
    source.stockwatch().esiUser = "investor";
    OutputArchive out;
    // Serialize writes exactly the bytes that storeStockwatch writes for the same watch list.
    // Loading those bytes back must use up the whole archive.
    source.Serialize(out);

    OutputArchive direct;
    storeStockwatch(direct, source.stockwatch());
    EXPECT_EQ(out.bytes(), direct.bytes());

    CQuotariumDoc& target = manager.newDocument();
    InputArchive in(out.bytes());
    target.Serialize(in);
    EXPECT_EQ(epicsOf(target.stockwatch()), (Strings{"UKX", "VOD"}));
    EXPECT_EQ(target.stockwatch().esiUser, "investor");
    EXPECT_TRUE(in.atEnd());
}

TEST_F(DocumentLifecycle, SerializeOfABrokenArchiveThrowsAndChangesNothing) {
    CQuotariumDoc& source = manager.newDocument();
    source.stockwatch().addStock("VOD");
    OutputArchive out;
    source.Serialize(out);
    // Keeping only the first half of the bytes breaks the archive. The load must throw
    // FileFormatError and leave the target's own stocks as they were.
    std::string truncated = out.bytes().substr(0, out.bytes().size() / 2);

    CQuotariumDoc& target = manager.newDocument();
    target.stockwatch().addStock("BT");
    InputArchive in(truncated);
    EXPECT_THROW(target.Serialize(in), FileFormatError);
    EXPECT_EQ(epicsOf(target.stockwatch()), (Strings{"UKX", "BT"}));
}

TEST_F(DocumentLifecycle, ViewsRedrawUntilRemovedOrClosed) {
    std::string path = writeWatchList("Shares.qtw");
    CQuotariumDoc* document = manager.openDocument(path);
    ASSERT_NE(document, nullptr);
    int first = 0;
    int second = 0;
    // addViewListener returns an id that removeViewListener takes. The first listener runs once,
    // before it is removed, and the second runs on both redraws.
    int firstId = document->addViewListener([&first] { ++first; });
    document->addViewListener([&second] { ++second; });
    document->redrawAllViews();
    document->removeViewListener(firstId);
    document->redrawAllViews();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    // Once the document is closed, redrawing calls no listener.
    document->OnCloseDocument();
    document->redrawAllViews();
    EXPECT_EQ(second, 2);
}

TEST_F(DocumentLifecycle, ThePropertiesCommandMarksModifiedAndRedrawsEvenWhenCancelled) {
    CQuotariumDoc& document = manager.newDocument();
    int redraws = 0;
    document.addViewListener([&redraws] { ++redraws; });
    // Cancelling the form keeps the default history. The document is still marked modified, and
    // the views are still redrawn once.
    forms.answer("Edit Stockwatch Properties").set("Intra Day History", "50").cancel();
    document.propertiesCommand();
    EXPECT_EQ(document.stockwatch().intraDayHistory(), Stockwatch().intraDayHistory());
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(redraws, 1);

    document.setModified(false);
    // Accepting the form sets the history to 50, marks the document modified again and redraws a
    // second time.
    forms.answer("Edit Stockwatch Properties").set("Intra Day History", "50");
    document.propertiesCommand();
    EXPECT_EQ(document.stockwatch().intraDayHistory(), 50);
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(redraws, 2);
}

}  // namespace
}  // namespace quotarium
