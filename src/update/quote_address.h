#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "quote/quote_columns.h"

namespace quotarium {

class Stockwatch;

// The local update's file name or web address as a watch list keeps it. It
// may hold one placeholder, filled from the watch list at every update, so
// that stocks added later are quoted without editing it:
//
//   {EPICS}  every EPIC in one address (more addresses when one would grow
//            past kMaxQuoteAddressLength), read together as one file;
//   {EPIC}   one address per stock, fetched together and read as one file.
//
// Options follow the name inside the braces, separated by blanks:
//   sep=TEXT     between the EPICs of {EPICS} (default ",");
//   prefix=TEXT  before each EPIC ("LON:"); suffix=TEXT after it (".L");
//   lower        EPICs in lower case (they are kept in capitals);
//   index=TEXT   ask for the FTSE 100 as TEXT ("^FTSE"); without it the
//                index is not asked for.
// "#pence" or "#pounds" at the very end says in which unit the answers give
// the prices they do not mark; it is never sent.
//
//   http://quotes.example/q.csv?s={EPICS sep=+ suffix=.uk lower}&f=csv#pence
//   http://quotes.example/quote/{EPIC prefix=LON:}.json
struct QuoteAddress {
    std::string text;  // as written, less any "#pence" or "#pounds"
    PriceUnit unmarkedPrices = PriceUnit::kUnmarked;
};

// One file or address to read, with the stock it is for (an address per
// stock) or none.
struct FilledAddress {
    std::string address;
    std::string epic;
};

// An address grows no longer than this, as servers refuse longer ones.
inline constexpr std::size_t kMaxQuoteAddressLength = 2000;

// Splits the unit mark off `written`.
QuoteAddress readQuoteAddress(std::string_view written);

// The addresses `address` stands for with the EPICs of `stockwatch` filled
// in: the address itself when it holds no placeholder. None, with the reason
// in `problem`, for a placeholder that cannot be read, or when there is no
// stock to ask about. In a web address each EPIC is percent-encoded where a
// character needs it.
std::vector<FilledAddress> fillQuoteAddress(const QuoteAddress& address,
                                            const Stockwatch& stockwatch, std::string& problem);

// The address `address` stands for with the one stock `epic` filled in, as
// for a stock's own history; empty, with the reason in `problem`, when the
// placeholder cannot be read or names no symbol for `epic` (the FTSE 100
// without index=).
std::string fillQuoteAddressFor(const QuoteAddress& address, const std::string& epic,
                                std::string& problem);

}  // namespace quotarium
