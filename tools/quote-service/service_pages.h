#pragma once

#include <string>

namespace quotarium::service {

// The pages the service answers with when it gives no quotes. None of them carries a marker
// of a quote page, so a program that reads one as a quote page finds nothing in it.

// The body of a 401 answer to a missing or wrong login.
std::string unauthorizedPage();
// The body of a 404 answer of the fault that makes every quote page missing.
std::string missingPage();
// The body of a 404 answer to a history of `symbol`, which the service does not know.
std::string noHistoryPage(const std::string& symbol);
// The body of a 500 answer.
std::string serverErrorPage();
// A 200 page that has nothing to do with quotes, as a captive portal or a proxy sends.
std::string unrelatedPage();
// The body of a 404 answer for `target`.
std::string notFoundPage(const std::string& target);
// The body of a 405 answer.
std::string methodNotAllowedPage();
// The answer to an add-stock request: `epic` is now on page `page`, or it could not be added.
std::string stockAddedPage(const std::string& epic, const std::string& page, bool added);

}  // namespace quotarium::service
