/*
 * Turns a Stockwatch into an ordered JSON object. stockwatchToJson walks each stock, stockToJson
 * walks each of that stock's snapshots and its graph record, and the small helpers convert values
 * on the way. Prices go through asPrice so that single-precision values print as their shortest
 * float decimal, text goes from Windows-1252 to UTF-8, and an empty date becomes "". Because the
 * type is ordered_json, keys come out in the order they are written here rather than sorted.
 */
#include "stockwatch_json.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/graph_settings.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "model/text_encoding.h"

namespace quotarium {

namespace {

using Json = nlohmann::ordered_json;

// Prices are single-precision pence: give the shortest decimal that is that
// float (250.3 rather than 250.3000030517578).
double asPrice(double value) {
    // 32 bytes hold any float's shortest form, and one byte is kept back for the terminator
    // written below.
    char text[32];
    // Example: 250.3 held as a float is 250.30000305...; to_chars on the float gives "250.3", and
    // reading that back as a double gives 250.3.
    auto end = std::to_chars(text, text + sizeof text - 1, static_cast<float>(value)).ptr;
    *end = '\0';
    double read = 0;
    std::from_chars(text, end, read);
    return read;
}

// Text is held as the files hold it, in Windows-1252; JSON is UTF-8.
std::string text(const std::string& held) {
    return windows1252ToUtf8(held);
}

Json texts(const std::vector<std::string>& held) {
    Json lines = Json::array();
    for (const std::string& line : held) {
        lines.push_back(text(line));
    }
    return lines;
}

std::string dateText(Date date) {
    // An empty date gives the empty string rather than a formatted placeholder, so a reader can
    // test for "".
    return date.isEmpty() ? "" : date.format(Date::kDayMonthYear, true);
}

Json snapshotToJson(const Snapshot& s) {
    return Json{
        {"mid", asPrice(s.midPrice)},
        {"bid", asPrice(s.bid())},
        {"offer", asPrice(s.offer())},
        {"change", asPrice(s.change())},
        {"high", asPrice(s.high())},
        {"low", asPrice(s.low())},
        {"open", asPrice(s.open())},
        {"stopLoss", asPrice(s.stopLossLevel())},
        {"startRise", asPrice(s.startRiseLevel())},
        {"volume", s.volume},
        {"date", dateText(s.date)},
        {"time", s.time.format(Time::kAll)},
        {"isClose", s.isClose},
        {"marker", s.marker},
        {"isDaily", s.isDaily},
    };
}

Json graphsToJson(const GraphSetRecord& record) {
    Json graphs = Json::array();
    for (const auto& graph : record.graphs) {
        // An empty graph slot stays in the array as null, so the graphs after it keep their
        // positions.
        if (!graph) {
            graphs.push_back(nullptr);
            continue;
        }
        Json series = Json::array();
        for (const auto& secondary : graph->secondaries) {
            series.push_back({{"kind", secondary.kind},
                              {"option", secondary.option},
                              {"extra", text(secondary.extra)}});
        }
        graphs.push_back({{"primaryOption", graph->primaryOption}, {"series", series}});
    }
    return Json{{"currentGraph", record.currentGraph},
                {"pointsOffset", record.pointsOffset},
                {"pointsShown", record.pointsShown},
                {"graphs", graphs}};
}

Json stockToJson(const Stock& stock) {
    Json snapshots = Json::array();
    // Snapshots go out in index order; the alert code treats index 0 as the newest, so the newest
    // comes first.
    for (int i = 0; i < stock.snapshotCount(); ++i) {
        snapshots.push_back(snapshotToJson(*stock.snapshotAt(i)));
    }
    return Json{
        {"name", text(stock.name)},
        {"epic", text(stock.epic)},
        {"alertPrice", asPrice(stock.alertPrice)},
        {"stopLossPercent", stock.stopLossPercent},
        {"startRisePercent", stock.startRisePercent},
        {"alerted", stock.alerted},
        {"purchasePrice", asPrice(stock.purchasePrice)},
        {"purchaseDate", dateText(stock.purchaseDate)},
        {"salePrice", asPrice(stock.salePrice)},
        {"saleDate", dateText(stock.saleDate)},
        {"quantity", stock.quantity},
        {"notes", texts(stock.notes)},
        {"graph", graphsToJson(stock.graph().toRecord())},
        {"snapshots", snapshots},
    };
}

}  // namespace

Json stockwatchToJson(const Stockwatch& w, float version) {
    Json stocks = Json::array();
    for (int i = 0; i < w.stockCount(); ++i) {
        stocks.push_back(stockToJson(*w.stockAt(i)));
    }
    return Json{
        {"version", asPrice(version)},
        {"intraDayHistory", w.intraDayHistory()},
        {"dailyHistoryDays", w.dailyHistoryDays()},
        {"hswtFile", text(w.hswtFile)},
        {"esiPage", text(w.esiPage)},
        {"esiUser", text(w.esiUser)},
        {"esiPassword", text(w.esiPassword)},
        {"esiService", w.esiService},
        {"updateType", w.updateType},
        {"sortCriterion", w.sortCriterion},
        {"commission", asPrice(w.commission)},
        {"commissionIsPercent", w.commissionIsPercent},
        {"stampDutyPercent", asPrice(w.stampDutyPercent)},
        {"memo", texts(w.memo)},
        {"rangeSize", w.rangeSize},
        {"displayMode", w.displayMode},
        {"previousDisplayMode", w.previousDisplayMode},
        {"historyField", w.historyField},
        {"diffAsPercent", w.diffAsPercent},
        {"historyAsDiffs", w.historyAsDiffs},
        {"selectedStock", w.selectedStock},
        {"stocks", stocks},
    };
}

}  // namespace quotarium
