#pragma once

#include <string>

namespace quotarium {

class Stockwatch;
struct QuoteServices;
struct UpdateContext;

inline constexpr const char* kReady = "Ready";
inline constexpr const char* kSuccessfulSession = "Successful Session";
inline constexpr const char* kRequestNotOpened = "An error occurred opening the request";
inline constexpr const char* kErrorDecodingHtml = "Error decoding HTML file";
inline constexpr const char* kEsiPageFile = "stkwtch.tmp";

// "Remote Update ": updates the document from its source (ESI, the local HSWT
// file, Yahoo, or nothing), then re-sorts a watch list kept in price-change
// order.
void remoteUpdate(UpdateContext& context);

// Downloads the ESI page, asks the service once to add any stocks it lacks
// (then downloads it again), and applies it. A network failure is logged and
// leaves the watch list as it was.
void esiUpdate(UpdateContext& context);

// Downloads one page per stock (the FTSE 100 from the service's home page)
// and, only when every download succeeded, applies them all.
void yahooUpdate(UpdateContext& context);

// The page URL of the Stockwatch's ESI level of service and page number.
std::string esiPageUrl(const Stockwatch& stockwatch, const QuoteServices& services);
// The Yahoo page of `epic`: the detailed quote, or the home page for "UKX".
std::string yahooPageUrl(const std::string& epic, const QuoteServices& services);

// What follows a page applied to the watch list: the alert pass, the modified
// mark, the optional save and the redraw.
void finishUpdate(UpdateContext& context);

// The path of a downloaded page named `fileName` in the session's folder.
std::string workFilePath(const UpdateContext& context, const std::string& fileName);

}  // namespace quotarium
