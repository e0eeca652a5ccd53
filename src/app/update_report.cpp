/*
 * Builds the window titles, the progress text and the notification heading from plain counts and
 * an UpdateProgress, giving each count its noun through counted().
 */
#include "app/update_report.h"

#include "app/update_queue.h"

namespace quotarium {

namespace {

// The noun is plural unless the count is one: counted(1, "page") gives "1 page", and counted(0,
// "page") gives "0 pages".
std::string counted(long long count, const std::string& singular) {
    return std::to_string(count) + " " + singular + (count == 1 ? "" : "s");
}

}  // namespace

std::string mainWindowTitle(int unacknowledgedAlerts) {
    if (unacknowledgedAlerts <= 0) {
        return "Quotarium";
    }
    return "Quotarium - " + counted(unacknowledgedAlerts, "unacknowledged alert");
}

std::string updatingWindowTitle(const std::string& title) {
    return title + " (updating)";
}

std::string progressText(const UpdateProgress& progress) {
    if (progress.title.empty()) {
        return {};
    }
    std::string text = progress.title;
    // The place in the run is counted from one: documentsDone 1 of 3 and pagesDone 2 of 5 read "
    // (2 of 3): 2 of 5 pages".
    if (progress.documentsTotal > 1) {
        text += " (" + std::to_string(progress.documentsDone + 1) + " of " +
                std::to_string(progress.documentsTotal) + ")";
    }
    if (progress.pagesTotal > 0) {
        text += ": " + std::to_string(progress.pagesDone) + " of " +
                counted(progress.pagesTotal, "page");
    }
    return text;
}

std::string alertNotificationTitle(std::size_t count) {
    return "Quotarium: " + counted(static_cast<long long>(count), "alert");
}

}  // namespace quotarium
