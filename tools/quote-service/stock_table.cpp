/*
 * Holds the shares the service quotes and makes up any other share from its EPIC. listingFor
 * searches the built-in table first. When the EPIC is not there, stableHash of the EPIC picks a
 * name from the two word lists and a price level, so an EPIC always gets the same listing. isEpic
 * only checks a text's shape.
 */
#include "stock_table.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace quotarium::service {

namespace {

const std::array<Listing, 26> kListings = {{
    {"AZN", "AstraZeneca", 11480},
    {"LSEG", "London Stock Exchange Group", 9530},
    {"SHEL", "Shell", 2714},
    {"HSBA", "HSBC Holdings", 902},
    {"ULVR", "Unilever", 4550},
    {"BP.", "BP", 431.25},
    {"GSK", "GSK", 1512},
    {"RIO", "Rio Tinto", 4987},
    {"DGE", "Diageo", 2096},
    {"BATS", "British American Tobacco", 2960},
    {"REL", "RELX", 3710},
    {"RKT", "Reckitt Benckiser Group", 4825},
    {"LLOY", "Lloyds Banking Group", 74.75},
    {"BARC", "Barclays", 298.5},
    {"VOD", "Vodafone Group", 71.75},
    {"TSCO", "Tesco", 401.75},
    {"NG.", "National Grid", 1052},
    {"RR.", "Rolls-Royce Holdings", 884},
    {"BA.", "BAE Systems", 1746},
    {"GLEN", "Glencore", 421.5},
    {"AAL", "Anglo American", 2406},
    {"PRU", "Prudential", 852.4},
    {"BT.A", "BT Group", 190.25},
    {"III", "3i Group", 4012},
    {"CPG", "Compass Group", 2648},
    {"SSE", "SSE", 1704},
}};

// An invented name takes its first word from here and its second from kNameSeconds, so there are
// at most 16 × 12 = 192 names and different EPICs can share one.
constexpr std::array<std::string_view, 16> kNameFirsts = {
    "Albion",   "Caledonian", "Pennine", "Thames", "Mercia",   "Severn", "Wessex",   "Grampian",
    "Cotswold", "Northgate",  "Solent",  "Humber", "Chiltern", "Tamar",  "Kingsway", "Lowland",
};
constexpr std::array<std::string_view, 12> kNameSeconds = {
    "Holdings", "Group",   "Industries", "Resources", "Estates", "Engineering",
    "Mining",   "Capital", "Foods",      "Logistics", "Energy",  "Pharmaceuticals",
};

}  // namespace

std::span<const Listing> builtInListings() {
    return kListings;
}

// Only capitals pass, so "vod" fails and callers must upper-case first; "BT.A" passes, while
// "BARCX" fails on length.
bool isEpic(std::string_view text) {
    if (text.empty() || text.size() > 4) {
        return false;
    }
    for (char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.')) {
            return false;
        }
    }
    return true;
}

std::uint64_t stableHash(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

Listing listingFor(const std::string& epic) {
    for (const Listing& listing : kListings) {
        if (listing.epic == epic) {
            return listing;
        }
    }
    const std::uint64_t hash = stableHash(epic);
    std::string name(kNameFirsts[hash % kNameFirsts.size()]);
    name += ' ';
    name += kNameSeconds[(hash >> 8) % kNameSeconds.size()];
    // Log-uniform between 20p and 5,000p, to the quarter penny.
    const double fraction = static_cast<double>((hash >> 16) % 10000) / 10000.0;
    const double level = std::round(20.0 * std::pow(250.0, fraction) * 4) / 4;
    return {epic, name, level};
}

}  // namespace quotarium::service
