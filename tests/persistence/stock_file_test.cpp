/*
 * Tests exporting one stock of a watch list to a file of its own and importing such a file into
 * another list. The StockFiles fixture builds a source list with a named BARC and a TSCO that has
 * a name, a note, a quantity and three quotes, selects TSCO, and gives each test a fresh temporary
 * folder. Exports go through exportStock, and the message it returns is checked; imports go
 * through importStock, whose ImportOutcome says whether the target changed and why not. A stock
 * file begins with an f32 version, so refused files are made by putting other bytes in front of an
 * encoded stock, and a version 2.0 file is laid out field by field with LayoutBuilder.
 */
#include "persistence/stock_file.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout_builder.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/file_io.h"
#include "persistence/watch_list_file.h"
#include "support/history_builder.h"
#include "support/temp_folder.h"

namespace quotarium {
namespace {

using testing::day;
using testing::LayoutBuilder;

class StockFiles : public ::testing::Test {
protected:
    void SetUp() override {
        source.addStock("BARC").name = "Barclays";
        Stock& tesco = source.addStock("TSCO");
        tesco.name = "Tesco";
        tesco.notes = {"Supermarket"};
        tesco.quantity = 500;
        for (int d = 1; d <= 3; ++d) {
            testing::addQuote(tesco, day(d), Time(12, 0), 300 + d, 302 + d);
        }
        // A new Stockwatch already holds UKX at position 0, so the list reads UKX, BARC, TSCO and
        // the selection set here is 2.
        source.selectedStock = positionOf("TSCO");
    }

    // Returns the position of the first stock with that EPIC, or -1 when none has it; exportStock
    // treats -1 as no selection.
    int positionOf(const std::string& epic) const {
        for (int i = 0; i < source.stockCount(); ++i) {
            if (source.stockAt(i)->epic == epic) {
                return i;
            }
        }
        return -1;
    }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    // Joins the EPICs in list order with single blanks, so one string comparison checks both which
    // stocks are present and their order.
    std::string epics(const Stockwatch& stockwatch) const {
        std::string out;
        for (int i = 0; i < stockwatch.stockCount(); ++i) {
            out += (i ? " " : "") + stockwatch.stockAt(i)->epic;
        }
        return out;
    }

    testing::TempFolder temp;
    // A reference into temp; it is valid because temp is declared, and so constructed, before it.
    const std::filesystem::path& folder = temp.path();
    Stockwatch source;
};

TEST_F(StockFiles, ExportsTheSelectedStockUnderItsEpic) {
    EXPECT_EQ(exportStock(source, folder.string()), "TSCO.qtk created");
    std::string bytes;
    ASSERT_TRUE(readFileBytes(path("TSCO.qtk"), bytes));
    EXPECT_EQ(bytes, encodeStockFile(*source.findByEpic("TSCO")));
    // The file opens with its version as a little-endian f32, the same four bytes a watch list
    // starts with.
    EXPECT_EQ(bytes.substr(0, 4), LayoutBuilder().f32(2.21f).bytes());
}

TEST_F(StockFiles, ExportNeedsASelectionAndAWritablePlace) {
    source.selectedStock = -1;
    EXPECT_EQ(exportStock(source, folder.string()), kPleaseSelectAStock);
    // Position 7 lies past the three stocks and is refused with the same message as -1, and
    // neither attempt writes a file.
    source.selectedStock = 7;
    EXPECT_EQ(exportStock(source, folder.string()), kPleaseSelectAStock);
    EXPECT_TRUE(std::filesystem::is_empty(folder));

    source.selectedStock = positionOf("TSCO");
    // A missing folder gives the open failure, and the message names only the file, not the
    // folder.
    EXPECT_EQ(exportStock(source, (folder / "no-such-folder").string()),
              "Unable to open TSCO.qtk for writing");
}

// An EPIC comes from files and pages; one that is a path must not put the
// export outside the folder.
TEST_F(StockFiles, AnEpicThatIsNoPlainFileNameIsNotExported) {
    std::filesystem::create_directory(folder / "inner");
    // Parent references, both kinds of separator and an embedded NUL each fail to open, and the
    // message repeats the EPIC exactly as given.
    const std::vector<std::string> epics = {"../TSCO", "sub/TSCO", "..\\TSCO",
                                            std::string("TS\0CO", 5)};
    for (const std::string& epic : epics) {
        SCOPED_TRACE(epic);
        source.addStock(epic);
        source.selectedStock = positionOf(epic);
        EXPECT_EQ(exportStock(source, (folder / "inner").string()),
                  "Unable to open " + epic + ".qtk for writing");
        // The stock is deleted again so that each case starts from the same three stocks.
        source.deleteStockAt(source.selectedStock);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder / "inner"));
    // The parent folder holds only inner afterwards, so no export landed beside it through a ../
    // EPIC.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(StockFiles, ImportReplacesTheStockWithThatEpic) {
    ASSERT_EQ(exportStock(source, folder.string()), "TSCO.qtk created");
    Stockwatch target;
    Stock& old = target.addStock("TSCO");
    old.name = "Tesco (old)";
    target.addStock("AAL").name = "Anglo American";
    // Stocks added as TSCO then AAL still read in EPIC order after UKX.
    ASSERT_EQ(epics(target), "UKX AAL TSCO");

    ImportOutcome outcome = importStock(target, path("TSCO.qtk"));
    EXPECT_TRUE(outcome.imported);
    EXPECT_EQ(outcome.message, "");
    // The replacement keeps the stock's position and adds no second TSCO.
    EXPECT_EQ(epics(target), "UKX AAL TSCO");
    const Stock& imported = *target.findByEpic("TSCO");
    EXPECT_EQ(imported.name, "Tesco");
    EXPECT_EQ(imported.quantity, 500u);
    EXPECT_EQ(imported.notes, std::vector<std::string>{"Supermarket"});
    ASSERT_EQ(imported.snapshotCount(), 3);
    // The loaded Snapshots point at the replacing Stock, and that Stock at the target list rather
    // than at the source.
    EXPECT_EQ(imported.newest()->stock, &imported);
    EXPECT_EQ(&imported.stockwatch(), &target);
}

TEST_F(StockFiles, ImportOfTheFtseReplacesItInTheFirstPlace) {
    Stock& index = *source.stockAt(0);
    index.name = "FTSE 100";
    testing::addQuote(index, day(1), Time(12, 0), 0, 0, 7000);
    testing::addQuote(index, day(2), Time(12, 0), 0, 0, 7100);
    source.selectedStock = 0;
    ASSERT_EQ(exportStock(source, folder.string()), "UKX.qtk created");

    Stockwatch target;
    target.addStock("ZZZ").name = "Zinc";
    target.addStock("AAA").name = "Alpha";
    ASSERT_TRUE(importStock(target, path("UKX.qtk")).imported);
    // UKX keeps position 0 even though AAA sorts before it; only the other stocks are ordered by
    // EPIC.
    EXPECT_EQ(epics(target), "UKX AAA ZZZ");
    EXPECT_EQ(target.stockAt(0)->name, "FTSE 100");
    EXPECT_EQ(target.stockAt(0)->snapshotCount(), 2);
}

TEST_F(StockFiles, ImportAddsAndSortsANewStock) {
    ASSERT_EQ(exportStock(source, folder.string()), "TSCO.qtk created");
    Stockwatch target;
    target.addStock("ZZZ").name = "Zinc";
    target.addStock("AAA").name = "Alpha";
    ASSERT_TRUE(importStock(target, path("TSCO.qtk")).imported);
    EXPECT_EQ(epics(target), "UKX AAA TSCO ZZZ");
}

TEST_F(StockFiles, RefusedImportsChangeNothing) {
    // substr(4) drops the version, leaving the stock's records to go behind whichever version each
    // case writes.
    std::string stock = encodeStockFile(*source.findByEpic("TSCO")).substr(4);
    std::ofstream(path("later.qtk"), std::ios::binary)
        << LayoutBuilder().f32(2.22f).bytes() + stock;
    std::ofstream(path("short.qtk"), std::ios::binary)
        << LayoutBuilder().f32(2.21f).bytes() + stock.substr(0, stock.size() / 2);
    std::ofstream(path("nan.qtk"), std::ios::binary)
        << LayoutBuilder().f32(std::nanf("")).bytes() + stock;
    // A later version, a file cut in half, a NaN version and a file that does not exist each give
    // their own message.
    struct {
        std::string file;
        std::string message;
    } cases[] = {
        {"later.qtk", kLaterStockFileVersion},
        {"short.qtk", kUnexpectedFileFormat},
        {"nan.qtk", kUnexpectedFileFormat},
        {"missing.qtk", "Unable to open " + path("missing.qtk") + " for reading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Stockwatch target;
        target.addStock("TSCO").name = "Untouched";
        ImportOutcome outcome = importStock(target, path(c.file));
        EXPECT_FALSE(outcome.imported);
        EXPECT_EQ(outcome.message, c.message);
        // After each refusal the target still holds exactly UKX and the untouched TSCO.
        EXPECT_EQ(epics(target), "UKX TSCO");
        EXPECT_EQ(target.findByEpic("TSCO")->name, "Untouched");
    }
}

TEST_F(StockFiles, ReadsAnOldStockFileDerivingItsEpic) {
    // Version 2.0: f64 alert and purchase prices, no EPIC, no sale, f32 prices.
    LayoutBuilder b;
    // Version 2.0 layout: the version, an f64 alert price of 99.5, a Snapshot count of one, then a
    // name that carries the EPIC in brackets.
    b.f32(2.0f).f64(99.5).u32(1).str("Rolls-Royce Holdings (RR.)").f32(5).f32(0).boolean(false);
    b.f64(80).u16(0).u32(0);
    b.f32(95).f32(96).f32(95.5f).f32(1).f32(97).f32(94).f32(94.5f).u32(1000);
    // The date packs day, month from bit 5 and year less 1990 from bit 9, here 3 March 2026, as in
    // the 42-byte record test; the time holds hour 10 from bit 12.
    b.u16(3 | (3 << 5) | (36 << 9)).u32(10u << 12).boolean(false).f32(90).f32(0).boolean(false);
    for (int slot = 0; slot < 7; ++slot) {
        b.i32(0);
    }
    b.i32(0).i32(0).i32(1).u32(0);
    std::ofstream(path("old.qtk"), std::ios::binary) << b.bytes();

    Stockwatch target;
    ASSERT_TRUE(importStock(target, path("old.qtk")).imported);
    const Stock* rolls = target.findByEpic("RR.");
    ASSERT_NE(rolls, nullptr);
    // The EPIC is taken out of the brackets and removed from the name, leaving the blank before
    // them at its end.
    EXPECT_EQ(rolls->name, "Rolls-Royce Holdings ");
    EXPECT_EQ(rolls->alertPrice, 99.5f);
    EXPECT_EQ(rolls->purchasePrice, 80);
    ASSERT_EQ(rolls->snapshotCount(), 1);
    // The f32 bid of 95 and stop-loss level of 90 are read back as prices of the new Snapshot.
    EXPECT_DOUBLE_EQ(rolls->newest()->bid(), 95);
    EXPECT_DOUBLE_EQ(rolls->newest()->stopLossLevel(), 90);
}

}  // namespace
}  // namespace quotarium
