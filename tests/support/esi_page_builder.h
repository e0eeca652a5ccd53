#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace quotarium::testing {

// The fields of one ESI table row, as the page writes them.
struct EsiRow {
    std::string link = "Vodafone Group (VOD)";
    std::string bidOffer = "123.5 124.5";  // 16 characters
    std::string mid = "124";
    std::string change = "+1.5";
    std::string highLow = "125 122.5";  // 16 characters
    std::string open = "123";           // 8 characters
    std::string volume = "1,234,567";   // 12 characters
    std::string time = "16:35";
    std::string tail = " ";  // between the time and "<": " A" marks the row
};

inline std::string padded(const std::string& text, std::size_t width) {
    EXPECT_LE(text.size(), width) << text;
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// Lays a row out exactly as it is counted: link, 5 characters, bid and offer,
// bold mid, bold change, then high and low, open and volume in fixed widths.
inline std::string esiRow(const EsiRow& row) {
    return "<tr><td><b><a href=stock.cgi/q>" + row.link + "</a></b></td>" +
           padded(row.bidOffer, 16) + "<td><b>" + row.mid + "</b></td><td><font color=green><b>" +
           row.change + "</b></font>" + padded(row.highLow, 16) + padded(row.open, 8) +
           padded(row.volume, 12) + row.time + row.tail + "</td></tr>\n";
}

inline EsiRow esiRowOf(const std::string& link, const std::string& mid,
                       const std::string& time = "16:35") {
    EsiRow row;
    row.link = link;
    row.mid = mid;
    row.time = time;
    return row;
}

// The FTSE 100 header; `figures` is what follows the index marker up to the
// date's closing "<".
inline std::string esiHeader(
    const std::string& figures = "6012.3 +12.5</font> at 16:35 on 07/03/05") {
    return "<html><body><p><font size=2>FTSE 100: <font size=+1>" + figures +
           "</font></p>\n<table>\n";
}

// A whole page: the header, then these rows.
inline std::string esiPageOf(const std::vector<std::string>& rows) {
    std::string page = esiHeader();
    for (const std::string& row : rows) {
        page += row;
    }
    return page + "</table></body></html>\n";
}

}  // namespace quotarium::testing
