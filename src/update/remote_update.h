#pragma once

#include <string>

#include "update/document_update.h"

namespace quotarium {

class HttpClient;
class Stockwatch;
struct QuoteServices;
struct UpdateContext;

inline constexpr const char* kReady = "Ready";
inline constexpr const char* kSuccessfulSession = "Successful Session";
inline constexpr const char* kRequestNotOpened = "An error occurred opening the request";
inline constexpr const char* kErrorDecodingHtml = "Error decoding HTML file";
inline constexpr const char* kEsiPageFile = "stkwtch.tmp";

// "Remote Update " of the document (see DocumentUpdate), done on `http`
// before it returns. ESI downloads its page, asks the
// service once to add any stocks it lacks (then downloads it again), and
// applies it; Yahoo downloads one page per stock (the FTSE 100 from the
// service's home page) and applies them only when every download succeeded.
// A network failure is logged and leaves the watch list as it was.
void remoteUpdate(UpdateContext& context, HttpClient& http);
// The same, telling how it ended and, when it failed, why.
UpdateResult remoteUpdate(UpdateContext& context, HttpClient& http, std::string& failure);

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
