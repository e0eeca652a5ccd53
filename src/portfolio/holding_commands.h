#pragma once

namespace quotarium {

class Clock;
class FormHost;
class Stockwatch;

// The commands that edit a stock's holding: one purchase, one sale and one
// quantity per stock. Each acts on the stock at `position` of the Stockwatch,
// shows its form until it is cancelled or its values are accepted, and
// returns whether the holding changed; the caller then marks the document
// modified and redraws its views. With no stock at `position` it shows
// "Please select a stock first" and changes nothing. A date that cannot be
// read is refused with "Bad date entered, please try again" and the form
// shown again with what was entered.

// "Stock Purchase": price, date and quantity of the purchase. Accepting
// re-sorts the stocks, since the order may depend on the purchase date.
bool editPurchase(Stockwatch& stockwatch, int position, FormHost& forms, const Clock& clock);

// "Stock Sale": price, date and quantity of the sale; re-sorts as a purchase does.
bool editSale(Stockwatch& stockwatch, int position, FormHost& forms, const Clock& clock);

// "Stock Average Up/Down": folds a further purchase into the holding. The
// price becomes the quantity-weighted average to a hundredth of a penny, the
// purchase date moves towards the new date by the new shares' share of the
// days between, and the quantities add up. A stock with no purchase price is
// refused with "Averaging can only be done on a stock that has already been
// bought". A total quantity of 0 (nothing to weigh the prices by) or one too
// large to record is refused with a message and the form shown again. No
// re-sort.
bool averagePurchase(Stockwatch& stockwatch, int position, FormHost& forms, const Clock& clock);

// The view's commands: the same, on the Stockwatch's selectedStock.
bool stockPurchase(Stockwatch& stockwatch, FormHost& forms, const Clock& clock);
bool stockSale(Stockwatch& stockwatch, FormHost& forms, const Clock& clock);
bool averageUpDown(Stockwatch& stockwatch, FormHost& forms, const Clock& clock);

}  // namespace quotarium
