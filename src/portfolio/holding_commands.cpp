/*
 * Edits a stock's purchase, sale and quantity through forms, writing the accepted values straight
 * into the Stock. Each public command finds its stock with stockOrComplain, builds the form with
 * holdingForm and passes it to runUntilAccepted with an acceptor that checks the entries and then
 * stores them. Every refusal comes before any field is written, so a refused or cancelled form
 * leaves the stock as it was. Purchase and sale share editDeal, which is handed the price and date
 * fields to fill. Averaging has its own acceptor, which merges a further purchase into the
 * recorded one.
 */
#include "portfolio/holding_commands.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "model/calendar_days.h"
#include "model/date.h"
#include "model/snapshot.h"
#include "model/stock.h"
#include "model/stockwatch.h"
#include "platform/form_host.h"
#include "platform/forms.h"

namespace quotarium {

namespace {

constexpr const char* kSelectStockFirst = "Please select a stock first";
constexpr const char* kBadDate = "Bad date entered, please try again";
constexpr const char* kNotBoughtYet =
    "Averaging can only be done on a stock that has already been bought";
constexpr const char* kZeroTotalQuantity =
    "The total quantity after averaging would be 0, please enter the quantity bought";
constexpr const char* kTotalQuantityTooLarge =
    "The total quantity after averaging would be too large, please enter a smaller quantity";

constexpr const char* kPriceLabel = "Price";
constexpr const char* kDateLabel = "Date dd/mm/yy(yyyy)";
constexpr const char* kQuantityLabel = "Quantity";
// Ten characters fit the longest date the label allows, dd/mm/yyyy.
constexpr std::size_t kDateLength = 10;

// Purchases, like averaging and alert prices, take prices up to 99999p: a
// limit of 9999p would refuse every share above 99.99 pounds.
constexpr double kPurchasePriceLimit = 99999;
constexpr double kAveragePriceLimit = 99999;
constexpr long kQuantityLimit = 9999999;
// The sale form's price has no limits; its quantity only those of what a
// holding can record (no negative count of shares).
constexpr long kRecordableQuantity = std::numeric_limits<std::uint32_t>::max();

// Checks and stores a form's values; returns "" once stored, else the message
// to show before the form is shown again.
using Acceptor = std::function<std::string(const FormDescription&)>;

// Shows `form` until `accept` stores its values (true) or it is cancelled (false).
bool runUntilAccepted(FormHost& forms, FormDescription& form, const Acceptor& accept) {
    // Any button but OK ends the loop with false. After a refusal the same FormDescription is run
    // again, so it shows what was typed.
    while (forms.runForm(form) == kOkButton) {
        const std::string refusal = accept(form);
        if (refusal.empty()) {
            return true;
        }
        forms.messageBox(refusal, MessageKind::Warning);
    }
    return false;
}

// A stored price as a person would type it: the shortest decimal that reads
// back as the same float, so that 110.01 is not shown as 110.010002136230.
double shownPrice(double price) {
    // Example: the float nearest 110.01 lies a little above it. to_chars writes that float's
    // shortest round-trip text, "110.01", and from_chars reads it back as the double nearest
    // 110.01.
    const float stored = static_cast<float>(price);
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, stored);
    double shown = stored;
    // Should parsing fail, shown keeps the float's own value widened to double.
    std::from_chars(buffer, written.ptr, shown);
    return shown;
}

// This is the default purchase price when none is recorded, since a buyer pays the offer. It is 0
// when the stock has no snapshot.
double newestOffer(const Stock& stock) {
    const Snapshot* newest = stock.newest();
    return newest != nullptr ? newest->offer() : 0;
}

double newestBid(const Stock& stock) {
    const Snapshot* newest = stock.newest();
    return newest != nullptr ? newest->bid() : 0;
}

// An unset date shows as today's, so the form always offers a readable default.
std::string dateOrToday(Date date, const Clock& clock) {
    return (date.isEmpty() ? Date::today(clock) : date).format();
}

struct PriceLimits {
    double minimum;
    double maximum;
};

// The labels are also the keys the acceptors read the values back by. The quantity box never goes
// below 0, and both limits passed in fit the uint32 quantity.
FormDescription holdingForm(const char* title, const char* heading, const Stock& stock,
                            double price, PriceLimits priceLimits, std::string date, long quantity,
                            long quantityLimit) {
    FormDescription form(title);
    form.addFixedText(heading)
        .addFixedText(stock.title())
        .addNumber(kPriceLabel, shownPrice(price), priceLimits.minimum, priceLimits.maximum)
        .addText(kDateLabel, std::move(date), kDateLength)
        .addInteger(kQuantityLabel, quantity, 0, quantityLimit)
        .addOkCancel();
    return form;
}

// A purchase or a sale: the same form and the same storing, into different fields.
bool editDeal(Stockwatch& stockwatch, Stock& stock, FormHost& forms, FormDescription& form,
              float& price, Date& date) {
    // The lambda writes through the references passed in, which alias either the purchase fields
    // or the sale fields of `stock`.
    const bool accepted = runUntilAccepted(forms, form, [&](const FormDescription& values) {
        Date entered;
        if (!entered.parse(values.text(kDateLabel))) {
            return std::string(kBadDate);
        }
        // A price beyond any share's is kept as not known, as everywhere.
        price = static_cast<float>(sanePrice(values.number(kPriceLabel)));
        date = entered;
        // One quantity serves both deals, so accepting a sale replaces the quantity the purchase
        // recorded. The box's 0..quantityLimit range makes the cast lossless.
        stock.quantity = static_cast<std::uint32_t>(values.integer(kQuantityLabel));
        return std::string();
    });
    if (accepted) {
        stockwatch.sortStocks();
    }
    return accepted;
}

Stock* stockOrComplain(const Stockwatch& stockwatch, int position, FormHost& forms) {
    Stock* stock = stockwatch.stockAt(position);
    if (stock == nullptr) {
        forms.messageBox(kSelectStockFirst, MessageKind::Warning);
    }
    return stock;
}

}  // namespace

bool editPurchase(Stockwatch& stockwatch, int position, FormHost& forms, const Clock& clock) {
    Stock* stock = stockOrComplain(stockwatch, position, forms);
    if (stock == nullptr) {
        return false;
    }
    // A recorded price of 0 means not bought, so the form proposes the newest offer instead.
    const double price = stock->purchasePrice != 0 ? stock->purchasePrice : newestOffer(*stock);
    FormDescription form =
        holdingForm("Stock Purchase", "Edit Stock Purchase details for", *stock, price,
                    PriceLimits{0, kPurchasePriceLimit}, dateOrToday(stock->purchaseDate, clock),
                    static_cast<long>(stock->quantity), kQuantityLimit);
    return editDeal(stockwatch, *stock, forms, form, stock->purchasePrice, stock->purchaseDate);
}

bool editSale(Stockwatch& stockwatch, int position, FormHost& forms, const Clock& clock) {
    Stock* stock = stockOrComplain(stockwatch, position, forms);
    if (stock == nullptr) {
        return false;
    }
    // When nothing is sold yet, the form proposes the newest bid.
    const double price = stock->salePrice != 0 ? stock->salePrice : newestBid(*stock);
    FormDescription form =
        holdingForm("Stock Sale", "Edit Stock Sale details for", *stock, price,
                    PriceLimits{kNoLowerLimit, kNoUpperLimit}, dateOrToday(stock->saleDate, clock),
                    static_cast<long>(stock->quantity), kRecordableQuantity);
    return editDeal(stockwatch, *stock, forms, form, stock->salePrice, stock->saleDate);
}

bool averagePurchase(Stockwatch& stockwatch, int position, FormHost& forms, const Clock& clock) {
    Stock* stock = stockOrComplain(stockwatch, position, forms);
    if (stock == nullptr) {
        return false;
    }
    // With no purchase price there is nothing to average against.
    if (stock->purchasePrice == 0) {
        forms.messageBox(kNotBoughtYet, MessageKind::Warning);
        return false;
    }
    // The form asks for the added shares only, starting from the newest offer, today's date and a
    // quantity of 0.
    FormDescription form =
        holdingForm("Stock Average Up/Down", "Edit additional purchase details for", *stock,
                    newestOffer(*stock), PriceLimits{0, kAveragePriceLimit},
                    Date::today(clock).format(), 0, kQuantityLimit);
    return runUntilAccepted(forms, form, [stock](const FormDescription& values) {
        Date bought;
        if (!bought.parse(values.text(kDateLabel))) {
            return std::string(kBadDate);
        }
        // The counts are summed as doubles, so two counts near the uint32 limit cannot wrap. For
        // example, 4294967295 held plus 1 added gives 4294967296, which the check below refuses.
        const double heldQuantity = stock->quantity;
        const double addedQuantity = static_cast<double>(values.integer(kQuantityLabel));
        const double total = heldQuantity + addedQuantity;
        // Nothing to weigh the prices by: refused rather than stored as inf or nan.
        if (total == 0) {
            return std::string(kZeroTotalQuantity);
        }
        if (total > static_cast<double>(kRecordableQuantity)) {
            return std::string(kTotalQuantityTooLarge);
        }
        // Example: 100 held at 200p plus 300 at 120p gives (20000 + 36000) / 400 = 140p.
        const double average =
            (heldQuantity * stock->purchasePrice + addedQuantity * values.number(kPriceLabel)) /
            total;
        // Example: 100 held, with 300 added 40 days after the recorded purchase, gives floor(300 ×
        // 40 / 400) = 30, so the date moves 30 days on. A negative count rounds away from zero, so
        // -7.5 becomes -8.
        const double days = static_cast<double>(daysBetween(stock->purchaseDate, bought));
        const long dateShift = static_cast<long>(std::floor(addedQuantity * days / total));

        // The average is rounded half up to hundredths before narrowing to float. For example,
        // 140.126 becomes floor(14013.1) / 100 = 140.13.
        stock->purchasePrice = static_cast<float>(std::floor(average * 100 + 0.5) / 100);
        stock->purchaseDate = addDays(stock->purchaseDate, dateShift);
        // The checks above make total a whole number within uint32, so the cast is exact.
        stock->quantity = static_cast<std::uint32_t>(total);
        return std::string();
    });
}

// selectedStock may name no stock, in which case the warning comes from stockOrComplain.
bool stockPurchase(Stockwatch& stockwatch, FormHost& forms, const Clock& clock) {
    return editPurchase(stockwatch, stockwatch.selectedStock, forms, clock);
}

bool stockSale(Stockwatch& stockwatch, FormHost& forms, const Clock& clock) {
    return editSale(stockwatch, stockwatch.selectedStock, forms, clock);
}

bool averageUpDown(Stockwatch& stockwatch, FormHost& forms, const Clock& clock) {
    return averagePurchase(stockwatch, stockwatch.selectedStock, forms, clock);
}

}  // namespace quotarium
