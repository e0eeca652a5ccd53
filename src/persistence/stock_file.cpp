/*
 * Saves the selected stock to a .qtk file and reads one back. encodeStockFile writes the version
 * chosen by versionToWrite, then the stock record. importStock reads the version, refuses
 * unreadable or later ones, and loads the record into a separate Stock. Only then does it replace
 * anything in the watch list.
 */
#include "persistence/stock_file.h"

#include <cmath>
#include <filesystem>

#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/file_io.h"
#include "persistence/file_source.h"
#include "persistence/watch_list_file.h"

namespace quotarium {

std::string encodeStockFile(const Stock& stock) {
    OutputArchive archive;
    float version = versionToWrite(stock);
    archive.writeF32(version);
    storeStock(archive, stock, version);
    return archive.bytes();
}

std::string exportStock(const Stockwatch& stockwatch, const std::string& folder) {
    const Stock* stock = stockwatch.stockAt(stockwatch.selectedStock);
    if (!stock) {
        return kPleaseSelectAStock;
    }
    std::string fileName = stock->epic + ".qtk";
    // An EPIC holding a separator would put the file outside `folder`. It is refused with the same
    // message as a failed write.
    if (!isPlainFileName(stock->epic)) {
        return "Unable to open " + fileName + " for writing";
    }
    std::string path =
        folder.empty() ? fileName : (std::filesystem::path(folder) / fileName).string();
    if (!writeFileAtomically(path, encodeStockFile(*stock))) {
        return "Unable to open " + fileName + " for writing";
    }
    return fileName + " created";
}

ImportOutcome importStock(Stockwatch& stockwatch, const std::string& path) {
    // Read as the records ask: a huge file is not read whole.
    FileSource file(path);
    if (!file.isOpen()) {
        return {false, "Unable to open " + path + " for reading"};
    }
    InputArchive archive(file);
    // The stock is loaded apart from the watch list, so a load that throws halfway leaves the list
    // as it was.
    Stock incoming(stockwatch, "", "");
    try {
        float version = archive.readF32();
        // A NaN, infinite or below-1.0 version means the bytes are not a stock file.
        if (!std::isfinite(version) || version < 1.0f) {
            throw FileFormatError("not a stock file version");
        }
        if (version > kCurrentFileVersion) {
            return {false, kLaterStockFileVersion};
        }
        // The record readers choose each field's layout by this version.
        archive.version = version;
        loadStock(archive, incoming);
    } catch (const FileFormatError&) {
        // A read that failed or found the file shortened is reported as unreadable, not as
        // malformed.
        if (file.failed()) {
            return {false, "Unable to open " + path + " for reading"};
        }
        return {false, kUnexpectedFileFormat};
    }
    stockwatch.replaceOrAddStock(incoming);
    return {true, ""};
}

}  // namespace quotarium
