#include "persistence/watch_list_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "model/ftse_index.h"
#include "model/graph_settings.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "persistence/byte_order.h"
#include "persistence/file_io.h"
#include "persistence/file_source.h"

namespace quotarium {

namespace {

// The layouts of older files differ by version. Each threshold is the version
// a field appeared after ("After": present when the file's version is above
// it), before ("Before": present below it) or from ("From": present at it and
// above); docs/file-formats.md gives the same layouts.
constexpr float kOldestReadableVersion = 1.0f;

// The Stockwatch record.
constexpr float kEsiSettingsAfter = 1.1f;
constexpr float kRangeSizeAfter = 1.21f;
constexpr float kViewStateAfter = 1.22f;
constexpr float kSelectedStockAfter = 1.23f;
constexpr float kDealingCostsAfter = 1.32f;
constexpr float kFloatDealingCostsAfter = 1.5f;  // f64 up to it; the percent flag after it
constexpr float kPreviousDisplayModeAfter = 1.55f;
constexpr float kUpdateTypeAfter = 2.02f;
constexpr float kMemoAfter = 2.03f;
constexpr float kSortCriterionAfter = 2.04f;
constexpr float kUpdateTypeNumberingFrom = 2.13f;  // one lower before it
constexpr float kDailyHistoryAfter = 2.15f;

// The stock record.
constexpr float kAlertPriceAfter = 1.2f;
constexpr float kAlertPercentsAfter = 1.3f;
constexpr float kAlertedAfter = 1.31f;
constexpr float kPurchaseAfter = 1.32f;
constexpr float kEarlyGraphsAfter = 1.53f;  // the graph block before the Snapshots...
constexpr float kEarlyGraphsBefore = 1.57f;
constexpr float kGraphsAfter = 1.56f;  // ...and after them
constexpr float kNotesAfter = 1.6f;
constexpr float kEpicAfter = 2.01f;  // up to it the EPIC stood in the name
constexpr float kSaleAfter = 2.12f;
constexpr float kFloatMoneyFrom = 2.13f;    // alert and purchase prices as f64 before it
constexpr float kUnusedWordAfter = 2.13f;   // a word after the Snapshot count...
constexpr float kUnusedWordBefore = 2.17f;  // ...in the versions between

// The Snapshot record.
constexpr float kSnapshotLevelsAfter = 1.3f;
constexpr float kMarkerAfter = 1.4f;
constexpr float kSnapshotDateAfter = 1.41f;       // up to it a time text alone
constexpr float kFirstFloatPriceVersion = 1.42f;  // prices as f32 above it, f64 up to it
constexpr float kUnusedTextBefore = 1.44f;
constexpr float kIsDailyAfter = 2.16f;
constexpr float kFirstDeltaVersion = 2.18f;  // the 42-byte record from it on

// The graph properties block.
constexpr float kCurrentGraphAfter = 1.54f;
constexpr float kGraphWindowAfter = 1.56f;
constexpr float kSecondaryOptionAfter = 1.57f;
constexpr float kPrimaryOptionAfter = 2.07f;
constexpr float kOverlayEpicAfter = 2.11f;

// Oldest and newest layouts that can follow: bounds for hostile counts.
std::size_t minimumSnapshotSize(float version) {
    if (version >= kFirstDeltaVersion) {
        return 42;
    }
    return version > kFirstFloatPriceVersion ? 32 : 60;
}
constexpr std::size_t kMinimumStockSize = 5;  // a Snapshot count and an empty name
constexpr std::size_t kMinimumStringSize = 1;
constexpr std::size_t kMinimumSeriesSize = 4;  // a kind

bool fitsSixteenBits(std::int32_t delta) {
    return delta >= -32768 && delta <= 32767;
}

bool fitsSixteenBits(const Snapshot& s) {
    for (std::int32_t delta : {s.bidDelta, s.offerDelta, s.changeDelta, s.highDelta, s.lowDelta,
                               s.openDelta, s.stopLossDelta, s.startRiseDelta}) {
        if (!fitsSixteenBits(delta)) {
            return false;
        }
    }
    return true;
}

bool fitsSixteenBits(const Stock& stock) {
    for (int i = 0; i < stock.snapshotCount(); ++i) {
        if (!fitsSixteenBits(*stock.snapshotAt(i))) {
            return false;
        }
    }
    return true;
}

// The f32 price that the float layouts' reader turns back into exactly
// `delta` against the Snapshot's mid, so that a save and load loses nothing.
float storedPrice(const Snapshot& snapshot, std::int32_t delta) {
    double price = snapshot.price(delta);
    if (price == 0) {
        return 0;
    }
    float candidate = static_cast<float>(price);
    for (int step = 0; step < 8; ++step) {
        std::int32_t readBack = snapshot.deltaOf(candidate);
        if (readBack == delta) {
            return candidate;
        }
        // Truncation moved the delta toward zero: shift the price to meet it.
        float target = readBack < delta ? -std::numeric_limits<float>::infinity()
                                        : std::numeric_limits<float>::infinity();
        candidate = std::nextafter(candidate, target);
    }
    return static_cast<float>(price);
}

// A mid price from a file: a value that is not a number counts as not known.
float saneMid(double mid) {
    return static_cast<float>(sanePrice(mid));
}

// The same for a mid stored as a float, compared without widening: loading
// checks one for every Snapshot. Not a number and infinity both fail.
float saneMid(float mid) {
    constexpr float kMaxPrice = static_cast<float>(Snapshot::kMaxPrice);  // exact
    static_assert(static_cast<double>(kMaxPrice) == Snapshot::kMaxPrice);
    return std::fabs(mid) <= kMaxPrice ? mid : 0.0f;
}

void storeStrings(OutputArchive& archive, const std::vector<std::string>& lines) {
    archive.writeU32(static_cast<std::uint32_t>(lines.size()));
    for (const std::string& line : lines) {
        archive.writeString(line);
    }
}

std::vector<std::string> loadStrings(InputArchive& archive) {
    std::uint32_t count = archive.readU32();
    archive.expectRecords(count, kMinimumStringSize);
    std::vector<std::string> lines;
    lines.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        lines.push_back(archive.readString());
    }
    return lines;
}

// Older files stored the update source one below today's numbering, or not at
// all, in which case the connection settings tell.
int loadedUpdateType(InputArchive& archive, const Stockwatch& stockwatch) {
    float v = archive.version;
    if (v > kUpdateTypeAfter) {
        std::int32_t stored = archive.readI32();
        return v >= kUpdateTypeNumberingFrom ? stored : stored + 1;
    }
    if (!stockwatch.esiPage.empty()) {
        return kUpdateEsi;
    }
    return stockwatch.hswtFile.empty() ? kUpdateYahoo : kUpdateHswt;
}

// Older files name the FTSE 100 pseudo-stock in several ways, and the oldest
// kept the EPIC inside the name.
void repairNameAndEpic(Stock& stock, float version) {
    if (stock.name == " FTSE 100") {
        stock.name = kFtseName;
    }
    if (version <= kEpicAfter) {
        if (stock.name == kFtseName) {
            stock.epic = kFtseEpic;
        } else {
            std::string stored = stock.name;
            splitNameAndEpic(stored, stock.name, stock.epic);
        }
    }
    if (stock.epic == " FTSE" || stock.epic == "FTSE") {
        stock.epic = kFtseEpic;
    }
}

// The 42-byte Snapshot record of the current layout, laid out in one go: a
// watch list holds hundreds of thousands of them.
constexpr std::size_t kSnapshotRecordSize = 42;

void encodeSnapshotRecord(const Snapshot& s, char* out) {
    auto delta = [](std::int32_t value) { return static_cast<std::int16_t>(value); };
    putLittleEndian(out + 0, delta(s.bidDelta));
    putLittleEndian(out + 2, delta(s.offerDelta));
    putLittleEndian(out + 4, s.midPrice);
    putLittleEndian(out + 8, delta(s.changeDelta));
    putLittleEndian(out + 10, delta(s.highDelta));
    putLittleEndian(out + 12, delta(s.lowDelta));
    putLittleEndian(out + 14, delta(s.openDelta));
    putLittleEndian(out + 16, s.volume);
    putLittleEndian(out + 20, s.date.value());
    putLittleEndian(out + 22, s.time.value());
    putLittleEndian(out + 26, static_cast<std::uint32_t>(s.isClose));
    putLittleEndian(out + 30, delta(s.stopLossDelta));
    putLittleEndian(out + 32, delta(s.startRiseDelta));
    putLittleEndian(out + 34, static_cast<std::uint32_t>(s.marker));
    putLittleEndian(out + 38, static_cast<std::uint32_t>(s.isDaily));
}

// Writes the Snapshot of `owner` that a current-layout record holds into `s`,
// every field, so `s` may be memory that holds no Snapshot yet.
void decodeSnapshotRecord(const char* in, Stock* owner, Snapshot& s) {
    // The flags share a byte, which is written whole (not read first) only
    // when all its bits are set together, with no read between them.
    const bool isClose = getLittleEndian<std::uint32_t>(in + 26) != 0;
    const bool marker = getLittleEndian<std::uint32_t>(in + 34) != 0;
    const bool isDaily = getLittleEndian<std::uint32_t>(in + 38) != 0;
    s.stock = owner;
    s.bidDelta = getLittleEndian<std::int16_t>(in + 0);
    s.offerDelta = getLittleEndian<std::int16_t>(in + 2);
    s.midPrice = saneMid(getLittleEndian<float>(in + 4));
    s.changeDelta = getLittleEndian<std::int16_t>(in + 8);
    s.highDelta = getLittleEndian<std::int16_t>(in + 10);
    s.lowDelta = getLittleEndian<std::int16_t>(in + 12);
    s.openDelta = getLittleEndian<std::int16_t>(in + 14);
    s.volume = getLittleEndian<std::uint32_t>(in + 16);
    s.date = Date::fromValue(getLittleEndian<std::uint16_t>(in + 20));
    s.time = Time::fromValue(getLittleEndian<std::uint32_t>(in + 22));
    s.stopLossDelta = getLittleEndian<std::int16_t>(in + 30);
    s.startRiseDelta = getLittleEndian<std::int16_t>(in + 32);
    s.isClose = isClose;
    s.marker = marker;
    s.isDaily = isDaily;
    s.unusedFlags = 0;
}

// The records of the f32 layouts from 1.44 to 2.17 have one size too: the
// seven prices, volume, date, time, closed flag, the two levels and the
// marker, then from 2.17 the daily flag.
bool hasDailyFlag(float version) {
    return version > kIsDailyAfter;
}
std::size_t floatRecordSize(float version) {
    return hasDailyFlag(version) ? 58 : 54;
}

// Writes the Snapshot of `owner` that such a record holds into `s`, every
// field, as the field-by-field reader of those layouts would.
void decodeFloatSnapshotRecord(const char* in, bool withDaily, Stock* owner, Snapshot& s) {
    const bool isClose = getLittleEndian<std::uint32_t>(in + 38) != 0;
    const bool marker = getLittleEndian<std::uint32_t>(in + 50) != 0;
    const bool isDaily = withDaily && getLittleEndian<std::uint32_t>(in + 54) != 0;
    const float mid = saneMid(getLittleEndian<float>(in + 8));
    // A sane price and a sane mid lie within 5e8 of each other, so the count
    // of quarters fits a delta and deltaOf's guards never act: its rule, the
    // count truncated toward zero, is the conversion alone.
    static_assert(Snapshot::kMaxPrice * 2 * 4 < 2147483647.0);
    auto delta = [in, mid](std::size_t offset) {
        const float price = saneMid(getLittleEndian<float>(in + offset));
        return static_cast<std::int32_t>((static_cast<double>(mid) - price) * 4);
    };
    s.stock = owner;
    s.midPrice = mid;
    s.bidDelta = delta(0);
    s.offerDelta = delta(4);
    s.changeDelta = delta(12);
    s.highDelta = delta(16);
    s.lowDelta = delta(20);
    s.openDelta = delta(24);
    s.volume = getLittleEndian<std::uint32_t>(in + 28);
    s.date = Date::fromValue(getLittleEndian<std::uint16_t>(in + 32));
    s.time = Time::fromValue(getLittleEndian<std::uint32_t>(in + 34));
    s.stopLossDelta = delta(42);
    s.startRiseDelta = delta(46);
    s.isClose = isClose;
    s.marker = marker;
    s.isDaily = isDaily;
    s.unusedFlags = 0;
}

// Records of one size are decoded this many at a time, straight from the
// file's bytes: a history of any length needs only a small read buffer.
constexpr int kSnapshotBatch = 8192;

// Reads `count` records of `recordSize` bytes, newest first, and decodes
// each with `decode(record, snapshot)` into the `count` slots that end at
// `end`, filling them from the back. Each piece is decoded into a buffer that
// stays in the processor's cache and then copied to its slots as one block:
// written field by field, fresh memory is fetched line by line before being
// overwritten, which on a large list costs more than the decoding itself.
template <class Decode>
void decodeRecords(InputArchive& archive, int count, std::size_t recordSize, Snapshot* end,
                   Decode decode) {
    constexpr int kPiece = 256;  // 14 KB of Snapshots
    alignas(Snapshot) unsigned char pieceBytes[kPiece * sizeof(Snapshot)];
    Snapshot* const piece = reinterpret_cast<Snapshot*>(pieceBytes);
    for (int done = 0; done < count;) {
        const int batch = std::min(count - done, kSnapshotBatch);
        const char* record = archive.readBytes(static_cast<std::size_t>(batch) * recordSize).data();
        for (int decoded = 0; decoded < batch;) {
            const int size = std::min(batch - decoded, kPiece);
            for (Snapshot* slot = piece + size; slot != piece; record += recordSize) {
                decode(record, *--slot);
            }
            end -= size;
            std::memcpy(static_cast<void*>(end), piece,
                        static_cast<std::size_t>(size) * sizeof(Snapshot));
            decoded += size;
        }
        done += batch;
    }
}

double readPrice(InputArchive& archive, bool wide) {
    return wide ? archive.readF64() : archive.readF32();
}

}  // namespace

float versionToWrite(const Stock& stock) {
    return fitsSixteenBits(stock) ? kCurrentFileVersion : kFloatPriceFileVersion;
}

float versionToWrite(const Stockwatch& stockwatch) {
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        if (!fitsSixteenBits(*stockwatch.stockAt(i))) {
            return kFloatPriceFileVersion;
        }
    }
    return kCurrentFileVersion;
}

void storeSnapshot(OutputArchive& archive, const Snapshot& s, float version) {
    if (version >= kFirstDeltaVersion) {
        char record[kSnapshotRecordSize];
        encodeSnapshotRecord(s, record);
        archive.writeBytes(std::string_view(record, sizeof record));
        return;
    }
    {
        archive.writeF32(storedPrice(s, s.bidDelta));
        archive.writeF32(storedPrice(s, s.offerDelta));
        archive.writeF32(s.midPrice);
        archive.writeF32(storedPrice(s, s.changeDelta));
        archive.writeF32(storedPrice(s, s.highDelta));
        archive.writeF32(storedPrice(s, s.lowDelta));
        archive.writeF32(storedPrice(s, s.openDelta));
    }
    archive.writeU32(s.volume);
    archive.writeU16(s.date.value());
    archive.writeU32(s.time.value());
    archive.writeBool(s.isClose);
    archive.writeF32(storedPrice(s, s.stopLossDelta));
    archive.writeF32(storedPrice(s, s.startRiseDelta));
    archive.writeBool(s.marker);
    archive.writeBool(s.isDaily);
}

namespace {

// Reads one Snapshot record of the archive's version into `s`, every field
// but its owner.
void readSnapshot(InputArchive& archive, Snapshot& s) {
    float v = archive.version;
    if (v >= kFirstDeltaVersion) {
        decodeSnapshotRecord(archive.readBytes(kSnapshotRecordSize).data(), s.stock, s);
        return;
    }
    if (v >= kUnusedTextBefore) {
        decodeFloatSnapshotRecord(archive.readBytes(floatRecordSize(v)).data(), hasDailyFlag(v),
                                  s.stock, s);
        return;
    }
    archive.readString();  // a field no longer used, before 1.44
    {
        bool wide = v <= kFirstFloatPriceVersion;
        double bid = readPrice(archive, wide);
        double offer = readPrice(archive, wide);
        s.midPrice = saneMid(readPrice(archive, wide));
        s.setBid(sanePrice(bid));
        s.setOffer(sanePrice(offer));
        s.setChange(sanePrice(readPrice(archive, wide)));
        s.setHigh(sanePrice(readPrice(archive, wide)));
        s.setLow(sanePrice(readPrice(archive, wide)));
        s.setOpen(sanePrice(readPrice(archive, wide)));
    }
    s.volume = archive.readU32();
    if (v > kSnapshotDateAfter) {
        s.date = Date::fromValue(archive.readU16());
        s.time = Time::fromValue(archive.readU32());
        s.isClose = archive.readBool();
    } else {
        std::string time = archive.readString();
        s.isClose = time == "CLOSE";
        s.time = s.isClose ? Time() : Time::parse(time);
        s.date = Date();
    }
    if (v > kSnapshotLevelsAfter) {
        bool wide = v <= kFirstFloatPriceVersion;
        s.setStopLossLevel(sanePrice(readPrice(archive, wide)));
        s.setStartRiseLevel(sanePrice(readPrice(archive, wide)));
    } else {
        s.setStopLossLevel(0);
        s.setStartRiseLevel(0);
    }
    s.marker = v > kMarkerAfter ? archive.readBool() : false;
    s.isDaily = v > kIsDailyAfter ? archive.readBool() : false;
}

// Reads `count` Snapshot records, newest first, into `stock`'s history. The
// caller has checked that the file can hold them.
void readSnapshots(InputArchive& archive, Stock& stock, int count) {
    stock.appendLoadedSnapshots(count, [&archive, &stock, count](std::span<Snapshot> slots) {
        Snapshot* const end = slots.data() + slots.size();  // filled newest first
        Stock* const owner = &stock;
        const float v = archive.version;
        if (v >= kFirstDeltaVersion) {
            decodeRecords(
                archive, count, kSnapshotRecordSize, end,
                [owner](const char* in, Snapshot& s) { decodeSnapshotRecord(in, owner, s); });
        } else if (v >= kUnusedTextBefore) {
            const bool withDaily = hasDailyFlag(v);
            decodeRecords(archive, count, floatRecordSize(v), end,
                          [owner, withDaily](const char* in, Snapshot& s) {
                              decodeFloatSnapshotRecord(in, withDaily, owner, s);
                          });
        } else {
            // The oldest layouts hold texts: one record at a time.
            for (Snapshot* next = end; next != slots.data();) {
                Snapshot snapshot;
                snapshot.stock = owner;
                readSnapshot(archive, snapshot);
                *--next = snapshot;
            }
        }
    });
}

}  // namespace

Snapshot loadSnapshot(InputArchive& archive) {
    Snapshot s;
    readSnapshot(archive, s);
    return s;
}

void storeGraphSet(OutputArchive& archive, const GraphSetRecord& record) {
    for (const auto& graph : record.graphs) {
        if (!graph) {
            archive.writeI32(0);
            continue;
        }
        archive.writeI32(static_cast<std::int32_t>(graph->secondaries.size() + 1));
        archive.writeI32(graph->primaryOption);
        for (const auto& series : graph->secondaries) {
            archive.writeI32(series.kind);
            archive.writeI32(series.option);
            archive.writeString(series.extra);
        }
    }
    archive.writeI32(record.currentGraph);
    archive.writeI32(record.pointsOffset);
    archive.writeI32(record.pointsShown);
}

GraphSetRecord loadGraphSet(InputArchive& archive, int snapshotCount) {
    constexpr int kOverlayKind = 10;
    float v = archive.version;
    GraphSetRecord record;
    for (auto& graph : record.graphs) {
        std::int32_t seriesCount = archive.readI32();
        if (seriesCount == 0) {
            continue;
        }
        if (seriesCount < 0) {
            throw FileFormatError("a graph with a negative number of series");
        }
        archive.expectRecords(static_cast<std::uint64_t>(seriesCount) - 1, kMinimumSeriesSize);
        graph.emplace(GraphSetRecord::Graph{});
        graph->primaryOption = v > kPrimaryOptionAfter ? archive.readI32() : 0;
        for (std::int32_t i = 1; i < seriesCount; ++i) {
            GraphSetRecord::Secondary series;
            series.kind = archive.readI32();
            series.option = v > kSecondaryOptionAfter ? archive.readI32() : 0;
            if (v > kOverlayEpicAfter) {
                series.extra = archive.readString();
            } else if (series.kind == kOverlayKind) {
                series.extra = kFtseEpic;
            }
            graph->secondaries.push_back(std::move(series));
        }
    }
    record.currentGraph = v > kCurrentGraphAfter ? archive.readI32() : 0;
    if (v > kGraphWindowAfter) {
        record.pointsOffset = archive.readI32();
        record.pointsShown = archive.readI32();
    } else {
        record.pointsShown = snapshotCount;
    }
    return record;
}

void storeStock(OutputArchive& archive, const Stock& stock, float version) {
    archive.writeF32(stock.alertPrice);
    archive.writeU32(static_cast<std::uint32_t>(stock.snapshotCount()));
    archive.writeString(stock.name);
    archive.writeString(stock.epic);
    archive.writeF32(stock.stopLossPercent);
    archive.writeF32(stock.startRisePercent);
    archive.writeBool(stock.alerted);
    archive.writeF32(stock.purchasePrice);
    archive.writeU16(stock.purchaseDate.value());
    archive.writeU32(stock.quantity);
    archive.writeF32(stock.salePrice);
    archive.writeU16(stock.saleDate.value());
    for (int i = 0; i < stock.snapshotCount(); ++i) {
        storeSnapshot(archive, *stock.snapshotAt(i), version);
    }
    storeGraphSet(archive, stock.graph().toRecord());
    storeStrings(archive, stock.notes);
}

void loadStock(InputArchive& archive, Stock& stock) {
    float v = archive.version;
    bool wideMoney = v < kFloatMoneyFrom;
    if (v > kAlertPriceAfter) {
        stock.alertPrice = static_cast<float>(wideMoney ? archive.readF64() : archive.readF32());
    }
    std::uint32_t snapshotCount = archive.readU32();
    if (v > kUnusedWordAfter && v < kUnusedWordBefore) {
        archive.readU32();  // a word no longer used
    }
    stock.name = archive.readString();
    if (v > kEpicAfter) {
        stock.epic = archive.readString();
    }
    repairNameAndEpic(stock, v);
    if (v > kAlertPercentsAfter) {
        stock.stopLossPercent = archive.readF32();
        stock.startRisePercent = archive.readF32();
    }
    if (v > kAlertedAfter) {
        stock.alerted = archive.readBool();
    }
    if (v > kPurchaseAfter) {
        stock.purchasePrice = static_cast<float>(wideMoney ? archive.readF64() : archive.readF32());
        stock.purchaseDate = Date::fromValue(archive.readU16());
        stock.quantity = archive.readU32();
    }
    if (v > kSaleAfter) {
        stock.salePrice = archive.readF32();
        stock.saleDate = Date::fromValue(archive.readU16());
    }
    archive.expectRecords(snapshotCount, minimumSnapshotSize(v));
    int count = static_cast<int>(snapshotCount);
    GraphSetRecord graphs;
    graphs.pointsShown = count;
    if (v > kEarlyGraphsAfter && v < kEarlyGraphsBefore) {
        graphs = loadGraphSet(archive, count);
    }
    readSnapshots(archive, stock, count);
    if (v > kGraphsAfter) {
        graphs = loadGraphSet(archive, count);
    }
    stock.graph().fromRecord(graphs);
    if (v > kNotesAfter) {
        stock.notes = loadStrings(archive);
    }
}

void storeStockwatch(OutputArchive& archive, const Stockwatch& stockwatch) {
    float version = versionToWrite(stockwatch);
    std::size_t snapshots = 0;
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        snapshots += static_cast<std::size_t>(stockwatch.stockAt(i)->snapshotCount());
    }
    archive.reserve(1024 + 256 * static_cast<std::size_t>(stockwatch.stockCount()) +
                    kSnapshotRecordSize * snapshots);
    archive.writeF32(version);
    archive.writeI32(stockwatch.intraDayHistory());
    archive.writeI32(stockwatch.dailyHistoryDays());
    archive.writeString(stockwatch.hswtFile);
    archive.writeString(stockwatch.esiPage);
    archive.writeString(stockwatch.esiUser);
    archive.writeString(stockwatch.esiPassword);
    archive.writeI32(stockwatch.esiService);
    archive.writeI32(stockwatch.updateType);
    archive.writeI32(stockwatch.rangeSize);
    archive.writeI32(stockwatch.displayMode);
    archive.writeI32(stockwatch.previousDisplayMode);
    archive.writeI32(stockwatch.historyField);
    archive.writeI32(stockwatch.diffAsPercent);
    archive.writeI32(stockwatch.historyAsDiffs);
    archive.writeI32(stockwatch.selectedStock);
    archive.writeF32(stockwatch.commission);
    archive.writeBool(stockwatch.commissionIsPercent);
    archive.writeF32(stockwatch.stampDutyPercent);
    archive.writeI32(stockwatch.sortCriterion);
    storeStrings(archive, stockwatch.memo);
    archive.writeI32(stockwatch.stockCount());
    for (int i = 0; i < stockwatch.stockCount(); ++i) {
        storeStock(archive, *stockwatch.stockAt(i), version);
    }
}

namespace {

bool isReadableVersion(float v) {
    return std::isfinite(v) && v >= kOldestReadableVersion;
}

}  // namespace

void loadStockwatch(InputArchive& archive, Stockwatch& stockwatch, int defaultRangeSize) {
    float v = archive.readF32();
    if (!isReadableVersion(v)) {
        throw FileFormatError("not a watch-list file version");
    }
    archive.version = v;
    stockwatch.removeAllStocks();
    int intraDay = archive.readI32();
    int daily = v > kDailyHistoryAfter ? archive.readI32() : 100;
    stockwatch.setIntraDayHistory(intraDay);
    stockwatch.setDailyHistoryDays(daily);
    stockwatch.hswtFile = archive.readString();
    if (v > kEsiSettingsAfter) {
        stockwatch.esiPage = archive.readString();
        stockwatch.esiUser = archive.readString();
        stockwatch.esiPassword = archive.readString();
        stockwatch.esiService = archive.readI32();
    }
    stockwatch.updateType = loadedUpdateType(archive, stockwatch);
    stockwatch.rangeSize = v > kRangeSizeAfter ? archive.readI32() : defaultRangeSize;
    if (v > kViewStateAfter) {
        stockwatch.displayMode = archive.readI32();
        stockwatch.previousDisplayMode = v > kPreviousDisplayModeAfter ? archive.readI32() : 0;
        stockwatch.historyField = archive.readI32();
        stockwatch.diffAsPercent = archive.readI32();
        stockwatch.historyAsDiffs = archive.readI32();
    }
    if (v > kSelectedStockAfter) {
        stockwatch.selectedStock = archive.readI32();
    }
    if (v > kDealingCostsAfter) {
        bool wide = v <= kFloatDealingCostsAfter;
        stockwatch.commission = static_cast<float>(wide ? archive.readF64() : archive.readF32());
        stockwatch.commissionIsPercent = v > kFloatDealingCostsAfter ? archive.readBool() : true;
        stockwatch.stampDutyPercent =
            static_cast<float>(wide ? archive.readF64() : archive.readF32());
    }
    if (v > kSortCriterionAfter) {
        stockwatch.sortCriterion = archive.readI32();
    }
    if (v > kMemoAfter) {
        stockwatch.memo = loadStrings(archive);
    }
    std::int32_t stockCount = archive.readI32();
    if (stockCount > 0) {
        archive.expectRecords(static_cast<std::uint64_t>(stockCount), kMinimumStockSize);
    }
    for (std::int32_t i = 0; i < stockCount; ++i) {
        loadStock(archive, stockwatch.appendStock(""));
    }
}

std::unique_ptr<Stockwatch> readStockwatchFile(const std::string& path, std::string& error,
                                               float* version, int defaultRangeSize) {
    // Read as the records ask, so that a file that is no watch list, or
    // whose counts claim more than it holds, is refused without being read
    // whole: it may be huge. Bytes after the last stock are left unread, as
    // they always were.
    FileSource file(path);
    if (!file.isOpen()) {
        error = kFailedToOpenDocument;
        return nullptr;
    }
    auto stockwatch = std::make_unique<Stockwatch>();
    InputArchive archive(file);
    try {
        loadStockwatch(archive, *stockwatch, defaultRangeSize);
    } catch (const FileFormatError&) {
        error = file.failed() ? kFailedToOpenDocument : kUnexpectedFileFormat;
        return nullptr;
    }
    if (version) {
        *version = archive.version;
    }
    removeStaleSaves(path);
    return stockwatch;
}

bool writeStockwatchFile(const std::string& path, const Stockwatch& stockwatch) {
    OutputArchive archive;
    storeStockwatch(archive, stockwatch);
    return writeFileAtomically(path, archive.bytes());
}

}  // namespace quotarium
