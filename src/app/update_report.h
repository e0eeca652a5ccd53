#pragma once

#include <cstddef>
#include <string>

namespace quotarium {

struct UpdateProgress;

// The texts in which the windows show updates and alerts.

// The main window's title: the program's name, and how many stocks carry an
// alert not yet acknowledged when any do.
std::string mainWindowTitle(int unacknowledgedAlerts);
// A document window's title while its document is being updated or waits.
std::string updatingWindowTitle(const std::string& title);
// The progress indicator's text: the document and its pages done of those
// known, and its place in a run of several documents.
std::string progressText(const UpdateProgress& progress);
// The heading of a desktop notification of `count` alert lines.
std::string alertNotificationTitle(std::size_t count);

}  // namespace quotarium
