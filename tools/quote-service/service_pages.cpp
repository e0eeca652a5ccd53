/*
 * Builds the fixed HTML bodies of the answers that carry no quotes. Most go through simplePage,
 * which repeats the title as the heading, while missingPage and unrelatedPage are written out in
 * full.
 */
#include "service_pages.h"

#include "page_text.h"

namespace quotarium::service {

namespace {

std::string simplePage(const std::string& title, const std::string& body) {
    // The title and body are inserted as they are, so any text taken from the request must be
    // escaped by the caller, as the functions below do with htmlEscaped.
    return "<html><head><title>" + title + "</title></head><body>\n<h1>" + title + "</h1>\n" +
           body + "\n</body></html>\n";
}

}  // namespace

std::string unauthorizedPage() {
    return simplePage("401 Authorization Required",
                      "<p>This server could not verify that you are authorized to access the "
                      "document requested. Please check your user name and password.</p>");
}

std::string missingPage() {
    // Kept to a bare heading with no title or paragraph, unlike the 404 for an unknown target.
    return "<html><body><h1>404 Not Found</h1></body></html>";
}

std::string noHistoryPage(const std::string& symbol) {
    return simplePage("404 Not Found", "<p>No price history for " + htmlEscaped(symbol) + ".</p>");
}

std::string serverErrorPage() {
    return simplePage("500 Internal Server Error",
                      "<p>The server encountered an internal error and was unable to complete "
                      "your request. Please try again later.</p>");
}

std::string unrelatedPage() {
    // Nothing in this page resembles a quote table, so a client that reads it finds no prices.
    return "<html><head><title>Welcome to Station Wi-Fi</title></head><body>\n"
           "<h1>Welcome to Station Wi-Fi</h1>\n"
           "<p>Please accept the terms of use to continue to the internet.</p>\n"
           "<form action=\"/accept\"><input type=submit value=\"Accept and connect\"></form>\n"
           "</body></html>\n";
}

std::string notFoundPage(const std::string& target) {
    return simplePage("404 Not Found", "<p>The requested URL " + htmlEscaped(target) +
                                           " was not found on this server.</p>");
}

std::string methodNotAllowedPage() {
    return simplePage("405 Method Not Allowed", "<p>Only GET is served here.</p>");
}

std::string stockAddedPage(const std::string& epic, const std::string& page, bool added) {
    // The EPIC and the page come from the add request, so both are escaped before they go into the
    // markup.
    const std::string what =
        added ? htmlEscaped(epic) + " is on your Stockwatch page " + htmlEscaped(page) + "."
              : htmlEscaped(epic) + " is not a stock we can add.";
    return simplePage("ESI Stockwatch", "<p>" + what + "</p>");
}

}  // namespace quotarium::service
