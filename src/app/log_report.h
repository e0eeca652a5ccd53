#pragma once

#include <deque>
#include <string>

namespace quotarium {

class FormHost;

inline constexpr const char* kCommsErrorSummaryTitle = "Comms Error Summary Report";

// A report of a log: one list box of its lines as given (newest first, not
// sorted, nothing selected) and an "OK" button. Viewing changes nothing.
void showLogReport(FormHost& forms, const std::string& title, const std::deque<std::string>& lines);

}  // namespace quotarium
