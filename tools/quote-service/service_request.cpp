/*
 * Parses request targets and headers into the service's request types. Each target parser first
 * checks the path and returns none for any other path. It then reads query items through
 * forEachItem and queryValue, which percent-decode values but compare keys as sent. The
 * basic-authentication header is also decoded here into a user and a password.
 */
#include "service_request.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace quotarium::service {

namespace {

constexpr std::string_view kYahooQuotePath = "/quotes/ukie/quote";
constexpr std::string_view kLondonSuffix = "*L";

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    return c == '/' ? 63 : -1;
}

std::optional<std::string> base64Decoded(std::string_view text) {
    // Padding is dropped first, and leftover bits that do not make a whole byte are ignored, so
    // text is accepted with or without "=".
    while (!text.empty() && text.back() == '=') {
        text.remove_suffix(1);
    }
    std::string decoded;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int value = base64Value(c);
        if (value < 0) {
            return std::nullopt;
        }
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        // For "QQ" (from "QQ=="), Q is 16: after the second letter the buffer holds 1040 in 12
        // bits, and 1040 >> 4 gives byte 65, "A", leaving 4 bits unused.
        if (bits >= 8) {
            bits -= 8;
            decoded += static_cast<char>((buffer >> bits) & 0xff);
        }
    }
    return decoded;
}

// Calls `each(key, value)` for every item of `query`, split at any of `separators`.
template <typename Each>
void forEachItem(std::string_view query, std::string_view separators, Each each) {
    while (!query.empty()) {
        const std::size_t end = query.find_first_of(separators);
        const std::string_view item = query.substr(0, end);
        // Empty items, such as the one between "&&", are skipped; an item with no "=" gets an
        // empty value.
        if (!item.empty()) {
            const std::size_t equals = item.find('=');
            each(item.substr(0, equals),
                 equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1));
        }
        if (end == std::string_view::npos) {
            break;
        }
        query.remove_prefix(end + 1);
    }
}

// The query of `target` ("" or from its "?") when the target is `path`, or none.
std::optional<std::string_view> queryOfPath(std::string_view target, std::string_view path) {
    if (!target.starts_with(path)) {
        return std::nullopt;
    }
    const std::string_view query = target.substr(path.size());
    // A longer path that shares the prefix is refused, while the bare path gives an empty query.
    if (!query.empty() && query.front() != '?') {
        return std::nullopt;
    }
    return query;
}

// The non-empty items of the comma-separated `list`, in order.
std::vector<std::string> listItems(std::string_view list) {
    std::vector<std::string> items;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        // comma is 0 only when the item is empty, so "VOD,,BP.," gives VOD and BP.
        if (comma != 0) {
            items.emplace_back(list.substr(0, comma));
        }
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
    }
    return items;
}

std::optional<QuotesLayout> csvLayout(const std::optional<std::string>& name) {
    // A missing layout means plain CSV, while an unknown or empty layout name makes the whole
    // target unknown.
    if (!name) {
        return QuotesLayout::kCsv;
    }
    if (*name == "download") {
        return QuotesLayout::kDownload;
    }
    if (*name == "semicolon") {
        return QuotesLayout::kSemicolon;
    }
    return std::nullopt;
}

int historyDays(const std::optional<std::string>& text) {
    int days = 0;
    if (!text) {
        return kDefaultHistoryDays;
    }
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), days);
    // A number too large to hold is taken as the nearest bound: 1 when it is negative,
    // kMostHistoryDays otherwise.
    if (error == std::errc::result_out_of_range) {
        return text->starts_with('-') ? 1 : kMostHistoryDays;
    }
    if (error != std::errc() || end != text->data() + text->size()) {
        // Text that is not wholly a number, such as "7x" or "", falls back to the default instead
        // of failing.
        return kDefaultHistoryDays;
    }
    // Numbers that fit are clamped, so "0" and "-5" both ask for one day.
    return std::clamp(days, 1, kMostHistoryDays);
}

}  // namespace

std::optional<EsiRequest> parseEsiTarget(std::string_view target) {
    static constexpr std::array<std::pair<std::string_view, EsiLevel>, 3> kPaths = {{
        {"/silver/shares.cgi", EsiLevel::kSilver},
        {"/bronze/shares.cgi", EsiLevel::kBronze},
        {"/free/shares.cgi", EsiLevel::kFree},
    }};
    for (const auto& [path, level] : kPaths) {
        if (!target.starts_with(path)) {
            continue;
        }
        const std::string_view query = target.substr(path.size());
        // The Free level puts "&TextOnly=yes" straight after the path, so "&" may start the query
        // as well as "?"; any other character means a different path.
        if (!query.empty() && query.front() != '?' && query.front() != '&') {
            return std::nullopt;
        }
        EsiRequest request;
        request.level = level;
        forEachItem(query, "?&", [&](std::string_view key, std::string_view value) {
            // A repeated Page or AddStocks item overrides the earlier one, unlike queryValue,
            // which keeps the first.
            if (key == "Page") {
                request.page = percentDecoded(value);
            } else if (key == "AddStocks") {
                request.addStock = percentDecoded(value);
            }
        });
        return request;
    }
    return std::nullopt;
}

std::optional<std::string> parseYahooQuoteTarget(std::string_view target) {
    const std::optional<std::string_view> query = queryOfPath(target, kYahooQuotePath);
    if (!query) {
        return std::nullopt;
    }
    // A quote path with no symbols item gives an empty string rather than none, so the caller
    // still knows the path matched.
    return queryValue(*query, "symbols").value_or("");
}

std::string epicOfYahooSymbol(std::string_view symbol) {
    // "VOD*L" gives "VOD"; a symbol without the London suffix gives an empty EPIC.
    if (!symbol.ends_with(kLondonSuffix)) {
        return "";
    }
    return std::string(symbol.substr(0, symbol.size() - kLondonSuffix.size()));
}

bool isYahooHomeTarget(std::string_view target) {
    return target == "/" || target.starts_with("/?");
}

std::optional<std::vector<std::string>> parseCsvQuotesTarget(std::string_view target) {
    const std::optional<std::string_view> query = queryOfPath(target, kCsvQuotesPath);
    if (!query) {
        return std::nullopt;
    }
    std::vector<std::string> epics = listItems(queryValue(*query, "epics").value_or(""));
    for (std::string& epic : epics) {
        for (char& c : epic) {
            // Only ASCII letters are raised, so "bp." becomes "BP."; parseQuotesTarget leaves the
            // case of its symbols as sent.
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
    }
    return epics;
}

std::optional<QuotesRequest> parseQuotesTarget(std::string_view target) {
    QuotesRequest request;
    std::optional<std::string_view> query = queryOfPath(target, kCsvQuotesPath);
    if (query) {
        const std::optional<QuotesLayout> layout = csvLayout(queryValue(*query, "layout"));
        if (!layout) {
            return std::nullopt;
        }
        request.layout = *layout;
    } else if ((query = queryOfPath(target, kJsonQuotesPath))) {
        request.layout = queryValue(*query, "wrap") == "quotes" ? QuotesLayout::kJsonObject
                                                                : QuotesLayout::kJsonArray;
    } else {
        return std::nullopt;
    }
    request.symbols = listItems(queryValue(*query, "epics").value_or(""));
    return request;
}

std::optional<HistoryRequest> parseHistoryTarget(std::string_view target) {
    const std::optional<std::string_view> query = queryOfPath(target, kHistoryPath);
    if (!query) {
        return std::nullopt;
    }
    return HistoryRequest{queryValue(*query, "symbol").value_or(""),
                          historyDays(queryValue(*query, "days"))};
}

std::optional<Credentials> parseBasicAuthorization(std::string_view header) {
    constexpr std::string_view kScheme = "Basic ";
    // The scheme is matched case-sensitively, including its single space.
    if (!header.starts_with(kScheme)) {
        return std::nullopt;
    }
    const std::optional<std::string> decoded = base64Decoded(header.substr(kScheme.size()));
    if (!decoded) {
        return std::nullopt;
    }
    const std::size_t colon = decoded->find(':');
    if (colon == std::string::npos) {
        return std::nullopt;
    }
    // The split is at the first colon, so the password may contain colons and either part may be
    // empty.
    return Credentials{decoded->substr(0, colon), decoded->substr(colon + 1)};
}

std::string percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" is decoded only when two hex digits follow it, so "%41" gives "A" while "%4" and
        // "%zz" are kept as written.
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            // "+" becomes a space only when it is written literally; "%2B" decodes to "+".
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

std::optional<std::string> queryValue(std::string_view query, std::string_view key) {
    // The query is accepted with or without its leading "?".
    if (query.starts_with("?")) {
        query.remove_prefix(1);
    }
    std::optional<std::string> found;
    forEachItem(query, "&", [&](std::string_view itemKey, std::string_view value) {
        // The first item with the key wins, and later repeats are ignored.
        if (!found && itemKey == key) {
            found = percentDecoded(value);
        }
    });
    return found;
}

}  // namespace quotarium::service
