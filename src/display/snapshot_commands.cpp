#include "display/snapshot_commands.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "model/command_target.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "platform/form_host.h"
#include "platform/forms.h"

namespace quotarium {

namespace {

constexpr double kLargestVolume = 4294967295.0;

// The prices of the form other than the mid, in form order, with how a
// Snapshot reads and stores each.
struct PriceField {
    const char* label;
    double (*get)(const Snapshot&);
    void (*set)(Snapshot&, double);
};

const PriceField kPriceFields[] = {
    {kBidPriceLabel, [](const Snapshot& s) { return s.bid(); },
     [](Snapshot& s, double v) { s.setBid(v); }},
    {kOfferPriceLabel, [](const Snapshot& s) { return s.offer(); },
     [](Snapshot& s, double v) { s.setOffer(v); }},
    {kPriceChangeLabel, [](const Snapshot& s) { return s.change(); },
     [](Snapshot& s, double v) { s.setChange(v); }},
    {kHighPriceLabel, [](const Snapshot& s) { return s.high(); },
     [](Snapshot& s, double v) { s.setHigh(v); }},
    {kLowPriceLabel, [](const Snapshot& s) { return s.low(); },
     [](Snapshot& s, double v) { s.setLow(v); }},
    {kOpeningPriceLabel, [](const Snapshot& s) { return s.open(); },
     [](Snapshot& s, double v) { s.setOpen(v); }},
};
// The mid sits between the offer and the change on the form.
constexpr std::size_t kMidFieldPosition = 2;

// The mid as a person would type it: the shortest decimal that reads back as
// the same float, so that 110.01 is not shown as 110.010002136230.
double shownMidOf(float mid) {
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, mid);
    double shown = mid;
    std::from_chars(buffer, written.ptr, shown);
    return shown;
}

// The other prices lie whole quarter pence from the mid, so they are shown
// the same steps from the shown mid (to a millionth of a penny, dropping the
// binary noise of the subtraction); a price not known stays 0.
double shownPriceOf(double price, const Snapshot& snapshot, double shownMid) {
    if (price == 0) {
        return 0;
    }
    const double shown = price + (shownMid - static_cast<double>(snapshot.midPrice));
    return std::round(shown * 1e6) / 1e6;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The whole numbers of `text` separated by `separator`, each 1 to `maxDigits`
// digits; empty when any part is not.
std::vector<int> numberParts(std::string_view text, char separator, std::size_t maxDigits) {
    std::vector<int> parts;
    text = trimmed(text);
    while (true) {
        const std::size_t end = text.find(separator);
        const std::string_view part = text.substr(0, end);
        int value = 0;
        auto [ptr, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || part.size() > maxDigits || error != std::errc() ||
            ptr != part.data() + part.size() || part.front() == '-' || part.front() == '+') {
            return {};
        }
        parts.push_back(value);
        if (end == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(end + 1);
    }
}

}  // namespace

std::optional<Time> readTypedTime(std::string_view text) {
    const std::vector<int> parts = numberParts(text, ':', 2);
    if (parts.size() != 2 && parts.size() != 3) {
        return std::nullopt;
    }
    const int second = parts.size() == 3 ? parts[2] : 0;
    if (parts[0] > 23 || parts[1] > 59 || second > 59) {
        return std::nullopt;
    }
    return Time(parts[0], parts[1], second);
}

std::optional<Date> readTypedDate(std::string_view text) {
    const std::vector<int> parts = numberParts(text, '/', 4);
    if (parts.size() != 3 || parts[0] == 0) {
        return std::nullopt;
    }
    Date date;
    if (!date.set(parts[0], parts[1], parts[2]) || date.isEmpty()) {
        return std::nullopt;
    }
    return date;
}

bool editSnapshotDetailsCommand(Stockwatch& stockwatch, const CommandTarget& target,
                                FormHost& forms) {
    if (target.inHistoryMode() || target.inGraphMode()) {
        forms.messageBox(kCannotEditSnapshotInMode);
        return false;
    }
    Stock* stock = target.selectedRow < 0 ? nullptr : stockwatch.stockAt(target.selectedStock);
    if (stock == nullptr) {
        forms.messageBox(kSelectStockToViewFirst);
        return false;
    }
    Snapshot* snapshot = stock->snapshotAt(target.rangeStart);
    if (snapshot == nullptr) {
        forms.messageBox(kNoSnapshotToEdit);
        return false;
    }

    const double shownMid = shownMidOf(snapshot->midPrice);
    const std::string shownTime = snapshot->time.format(Time::kAll);
    const std::string shownDate = snapshot->date.format();
    FormDescription form(kSnapshotDetailsTitle);
    for (std::size_t i = 0; i < std::size(kPriceFields); ++i) {
        const PriceField& field = kPriceFields[i];
        if (i == kMidFieldPosition) {
            form.addNumber(kMidPriceLabel, shownMid, kNoLowerLimit, kNoUpperLimit);
        }
        form.addNumber(field.label, shownPriceOf(field.get(*snapshot), *snapshot, shownMid),
                       kNoLowerLimit, kNoUpperLimit);
    }
    form.addNumber(kVolumeLabel, snapshot->volume, 0, kLargestVolume)
        .addText(kTimeLabel, shownTime)
        .addText(kDateLabel, shownDate)
        .addOkCancel();

    while (forms.runForm(form) == kOkButton) {
        // Texts left as shown keep what they show, even a value no person
        // could type (the empty date of an old file).
        std::optional<Time> time = snapshot->time;
        if (form.text(kTimeLabel) != shownTime) {
            time = readTypedTime(form.text(kTimeLabel));
        }
        std::optional<Date> date = snapshot->date;
        if (form.text(kDateLabel) != shownDate) {
            date = readTypedDate(form.text(kDateLabel));
        }
        if (!time) {
            forms.messageBox(kBadSnapshotTime);
            continue;
        }
        if (!date) {
            forms.messageBox(kBadSnapshotDate);
            continue;
        }
        // A price left as shown keeps its exact value: the shown one is
        // rounded, and the truncating quarter-penny rule could lose a quarter.
        // Read before the mid changes, as the shown values depend on it.
        double prices[std::size(kPriceFields)];
        for (std::size_t i = 0; i < std::size(kPriceFields); ++i) {
            const PriceField& field = kPriceFields[i];
            const double exact = field.get(*snapshot);
            const double entered = form.number(field.label);
            // Any number is taken; one beyond any share's price is kept as not known.
            prices[i] =
                entered == shownPriceOf(exact, *snapshot, shownMid) ? exact : sanePrice(entered);
        }
        const double mid = form.number(kMidPriceLabel);
        if (mid != shownMid) {
            snapshot->midPrice = static_cast<float>(sanePrice(mid));
        }
        for (std::size_t i = 0; i < std::size(kPriceFields); ++i) {
            kPriceFields[i].set(*snapshot, prices[i]);
        }
        snapshot->volume = static_cast<std::uint32_t>(std::trunc(form.number(kVolumeLabel)));
        snapshot->time = *time;
        snapshot->date = *date;
        return true;
    }
    return false;
}

bool deleteSnapshotCommand(Stockwatch& stockwatch, const CommandTarget& target, FormHost& forms) {
    if (target.inHistoryMode() || target.inGraphMode()) {
        forms.messageBox(kCannotDeleteSnapshotInMode);
        return false;
    }
    if (!forms.askYesNo(kConfirmDeleteSnapshot)) {
        return false;
    }
    stockwatch.removeSnapshotFromAll(target.rangeStart);
    return true;
}

}  // namespace quotarium
