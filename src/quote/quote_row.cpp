/*
 * Turns a WrittenQuoteRow into a QuoteRow of prices with their units, a change percentage, a
 * volume, a date and a time. A WrittenQuoteRow holds the trimmed text of one record's fields,
 * picked out by the header's column indices. When any field cannot be read, the result is a
 * problem text that names that field. decimalMarkOf and dateOrderOf judge a whole set of written
 * rows at once, readQuoteRow reads one row with a given decimal mark, and putPricesInPence
 * converts a read row's prices once a unit for unmarked prices is known. refusalLine and
 * moreRefusalsLine word the log lines for refused rows.
 */
#include "quote/quote_row.h"

#include <cmath>

#include "model/ftse_index.h"
#include "model/text_encoding.h"
#include "quote/price_unit.h"
#include "quote/quote_scanner.h"

namespace quotarium {

namespace {

constexpr std::size_t kNameLength = 22;
constexpr std::size_t kMaxCurrencyShown = 12;

// kPriceFields and kPriceLabels are indexed alike, so entry i of each names the same price;
// kBidPrice, kOfferPrice, kMidPrice and kChangePrice are used below as positions in both.
constexpr QuoteField kPriceFields[kQuotePriceCount] = {
    QuoteField::kBid,  QuoteField::kOffer, QuoteField::kMid,  QuoteField::kChange,
    QuoteField::kHigh, QuoteField::kLow,   QuoteField::kOpen,
};
constexpr const char* kPriceLabels[kQuotePriceCount] = {"Bid",  "Offer", "Mid", "Change",
                                                        "High", "Low",   "Open"};

// The unit the row's Currency field gives unmarked prices; false, with
// `problem` set, for a currency other than sterling.
bool readCurrency(const std::string& currency, PriceUnit& unit, std::string& problem) {
    unit = PriceUnit::kUnmarked;
    if (isNoData(currency)) {
        return true;
    }
    std::string_view bare;
    // The currency is put in brackets and passed to columnUnit, the reader of units written after
    // column names; any result other than pence or pounds refuses the row.
    unit = columnUnit("(" + currency + ")", bare);
    if (unit == PriceUnit::kPence || unit == PriceUnit::kPounds) {
        return true;
    }
    // Only the first kMaxCurrencyShown characters are quoted, so a long field cannot swamp the log
    // line.
    problem = "Currency " + currency.substr(0, kMaxCurrencyShown) + " is not sterling";
    return false;
}

bool readPrices(const WrittenQuoteRow& written, const QuoteColumns& columns, DecimalMark mark,
                PriceUnit rowUnit, QuoteRow& row, std::string& problem) {
    for (int i = 0; i < kQuotePriceCount; ++i) {
        const std::string& text = written[kPriceFields[i]];
        if (isNoData(text)) {
            continue;
        }
        std::string why;
        std::optional<QuoteNumber> number = readQuoteNumber(text, mark, why);
        if (!number) {
            problem = std::string(kPriceLabels[i]) + " " + text + " " + why;
            return false;
        }
        // A "%" is accepted only in the Change column, where it fills changePercent and leaves the
        // Change price at 0.
        if (number->percent) {
            if (i != kChangePrice) {
                problem = std::string(kPriceLabels[i]) + " is a percentage";
                return false;
            }
            row.changePercent = number->value;
            continue;
        }
        row.prices[i] = number->value;
        // The unit comes from the first that marks one: the number itself, then the column's
        // header, then the row's Currency; so "250p" under a pounds column stays pence.
        row.units[i] = number->unit != PriceUnit::kUnmarked ? number->unit
                       : columns.unitOf(kPriceFields[i]) != PriceUnit::kUnmarked
                           ? columns.unitOf(kPriceFields[i])
                           : rowUnit;
    }
    return true;
}

bool readChangePercent(const WrittenQuoteRow& written, DecimalMark mark, QuoteRow& row,
                       std::string& problem) {
    const std::string& text = written[QuoteField::kChangePercent];
    if (isNoData(text) || row.changePercent) {
        return true;
    }
    std::string why;
    std::optional<QuoteNumber> number = readQuoteNumber(text, mark, why);
    // A pound sign or "p" is refused here, but a "%" is allowed, so "1.5%" and "1.5" read alike.
    if (!number || number->unit != PriceUnit::kUnmarked) {
        problem = "Change % " + text + " " + (why.empty() ? "is not a number" : why);
        return false;
    }
    row.changePercent = number->value;
    return true;
}

bool readVolume(const std::string& text, DecimalMark mark, std::uint32_t& volume,
                std::string& problem) {
    if (isNoData(text)) {
        return true;
    }
    std::string why;
    std::optional<QuoteNumber> number = readQuoteNumber(text, mark, why);
    if (!number || number->unit != PriceUnit::kUnmarked || number->percent) {
        problem = "Volume " + text + " " + (why.empty() ? "is not a number" : why);
        return false;
    }
    // Negative volumes are refused here; values past the volume's range are left to clampToVolume.
    if (number->value < 0) {
        problem = "Volume is negative";
        return false;
    }
    volume = clampToVolume(number->value);
    return true;
}

bool readWhen(const WrittenQuoteRow& written, QuoteRow& row, std::string& problem) {
    if (const std::string& text = written[QuoteField::kDate]; !isNoData(text)) {
        // A date may carry a time of its own, which is taken first; a Time field that holds data
        // then replaces it.
        row.date = readWrittenDate(text);
        if (!row.date) {
            problem = "Date " + text + " is not a date";
            return false;
        }
        row.time = row.date->time;
    }
    if (const std::string& text = written[QuoteField::kTime]; !isNoData(text)) {
        row.time = readWrittenTime(text);
        if (!row.time) {
            problem = "Time " + text + " is not a time";
            return false;
        }
    }
    return true;
}

}  // namespace

bool QuoteRow::isIndex() const {
    return epic == kFtseEpic;
}

// Prices left at 0 were not given and need no unit, and the index row never needs one because its
// values are not converted.
bool QuoteRow::needsUnit() const {
    if (isIndex()) {
        return false;
    }
    for (int i = 0; i < kQuotePriceCount; ++i) {
        if (prices[i] != 0 && units[i] == PriceUnit::kUnmarked) {
            return true;
        }
    }
    return false;
}

const char* quotePriceLabel(int price) {
    return kPriceLabels[price];
}

bool putPricesInPence(QuoteRow& row, std::optional<PriceUnit> unit, std::string& problem) {
    // The row is refused only when a non-zero price lacks a unit and none is supplied; otherwise
    // the only prices still unmarked are those at 0.
    if (row.needsUnit() && !unit) {
        problem = "cannot tell pence from pounds: " + std::string(kHowToMarkUnit);
        return false;
    }
    for (int i = 0; i < kQuotePriceCount; ++i) {
        const PriceUnit priceUnit =
            row.units[i] == PriceUnit::kUnmarked && unit ? *unit : row.units[i];
        // The index row's values stay as written but still go through the sign and range checks.
        if (!row.isIndex()) {
            row.prices[i] = inPence(row.prices[i], priceUnit);
        }
        // Only Change may be negative.
        if (row.prices[i] < 0 && i != kChangePrice) {
            problem = std::string(kPriceLabels[i]) + " is negative";
            return false;
        }
        // The test is written as a negated comparison so that NaN, which compares false, is
        // refused too, as is the infinity valueOf returns for over-long numbers.
        if (!(std::fabs(row.prices[i]) <= kMaxQuotePrice)) {
            problem = std::string(kPriceLabels[i]) + " is out of range";
            return false;
        }
    }
    return true;
}

std::string refusalLine(const std::string& label, long line, const std::string& reason) {
    return label + " line " + std::to_string(line) + " refused: " + reason;
}

std::string moreRefusalsLine(long refused) {
    // Empty when at most kMaxRefusalsNamed rows were refused; kMaxRefusalsNamed + 1 refusals give
    // "... and 1 more row refused".
    const long more = refused - kMaxRefusalsNamed;
    if (more <= 0) {
        return {};
    }
    return "... and " + std::to_string(more) +
           (more == 1 ? " more row refused" : " more rows refused");
}

bool isBlankRecord(const std::vector<std::string>& fields) {
    for (const std::string& field : fields) {
        if (field.find_first_not_of(" \t") != std::string::npos) {
            return false;
        }
    }
    return true;
}

// A record fits when it has at least `count` fields and every field past them is blank, so
// trailing separators on a data line are allowed.
bool fitsHeader(const std::vector<std::string>& fields, std::size_t count) {
    if (fields.size() < count) {
        return false;
    }
    for (std::size_t i = count; i < fields.size(); ++i) {
        if (fields[i].find_first_not_of(" \t") != std::string::npos) {
            return false;
        }
    }
    return true;
}

std::string trimmedField(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

WrittenQuoteRow writtenRowOf(const QuoteColumns& columns, long line, const std::string& epic,
                             const std::vector<std::string>& fields) {
    WrittenQuoteRow row;
    row.line = line;
    row.epic = epic;
    // Columns the header does not name (index below 0), and columns past the end of a short
    // record, leave the field empty, which isNoData treats as no data.
    for (std::size_t i = 0; i < kQuoteFieldCount; ++i) {
        const int column = columns.index[i];
        if (column >= 0 && static_cast<std::size_t>(column) < fields.size()) {
            row.fields[i] = trimmedField(fields[static_cast<std::size_t>(column)]);
        }
    }
    return row;
}

DecimalMark decimalMarkOf(const std::vector<WrittenQuoteRow>& rows) {
    DecimalMark mark = DecimalMark::kUnknown;
    for (const WrittenQuoteRow& row : rows) {
        // Every field whose enumerator lies from kBid through kVolume is looked at, across all
        // rows.
        for (std::size_t i = static_cast<std::size_t>(QuoteField::kBid);
             i <= static_cast<std::size_t>(QuoteField::kVolume); ++i) {
            const DecimalMark shown = decimalMarkShown(row.fields[i]);
            // Fields that show no mark are skipped; two fields that show different marks make the
            // whole set's mark unknown, so each ambiguous number is then refused by
            // readQuoteNumber.
            if (shown == DecimalMark::kUnknown || isNoData(row.fields[i])) {
                continue;
            }
            if (mark != DecimalMark::kUnknown && mark != shown) {
                return DecimalMark::kUnknown;
            }
            mark = shown;
        }
    }
    return mark;
}

DateOrder dateOrderOf(const std::vector<WrittenQuoteRow>& rows) {
    DateOrder order = DateOrder::kUnknown;
    for (const WrittenQuoteRow& row : rows) {
        if (std::optional<WrittenDate> date = readWrittenDate(row[QuoteField::kDate])) {
            // Each readable date's shown order is merged with combinedDateOrder, starting from
            // kUnknown; dates that cannot be read are skipped.
            order = combinedDateOrder(order, dateOrderShown(*date));
        }
    }
    return order;
}

std::optional<QuoteRow> readQuoteRow(const WrittenQuoteRow& written, const QuoteColumns& columns,
                                     DecimalMark mark, std::string& problem) {
    QuoteRow row;
    row.line = written.line;
    row.epic = written.epic;
    PriceUnit rowUnit = PriceUnit::kUnmarked;
    // Fields are read in a fixed order, and the first failure stops the reading, so `problem`
    // names only that field; Currency comes first because readPrices needs its unit.
    if (!readCurrency(written[QuoteField::kCurrency], rowUnit, problem) ||
        !readPrices(written, columns, mark, rowUnit, row, problem) ||
        !readChangePercent(written, mark, row, problem) ||
        !readVolume(written[QuoteField::kVolume], mark, row.volume, problem) ||
        !readWhen(written, row, problem)) {
        return std::nullopt;
    }
    // A row that has only High, Low, Open or Change is refused, because one of Bid, Offer or Mid
    // must be non-zero; these are still the values as written, before any conversion to pence.
    if (row.prices[kBidPrice] == 0 && row.prices[kOfferPrice] == 0 && row.prices[kMidPrice] == 0) {
        problem = "it holds no price";
        return std::nullopt;
    }
    // The index row always takes kFtseName; other names are converted to Windows-1252 with stray
    // bytes kept, then cut to kNameLength bytes.
    if (row.isIndex()) {
        row.name = kFtseName;
    } else {
        row.name = utf8ToWindows1252(written[QuoteField::kName], StrayByte::Keep);
        if (row.name.size() > kNameLength) {
            row.name.resize(kNameLength);
        }
    }
    return row;
}

}  // namespace quotarium
