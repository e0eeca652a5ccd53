#pragma once

#include <string>
#include <string_view>

namespace quotarium {

struct UpdateContext;

inline constexpr const char* kHswtDownloadFile = "hswt.tmp";

// The HSWT update (one of DocumentUpdate's sources) reads the quote file
// named by the watch list's hswtFile: a CSV quote file, or else a saved ESI
// page. Then it runs the alert pass, marks the document modified, saves it
// when the preference says so and redraws it, even when the file could not be
// read (the alert pass then judges the same Snapshots again). A local file
// sets no status and logs nothing but the rows of a CSV file that could not
// be read.
//
// When hswtFile is an http:// or https:// address, the file is downloaded to
// kHswtDownloadFile in the session's folder, applied and removed, with the
// status texts and log lines of a remote update. The address must give a CSV
// quote file: a failed download, or an answer that is not one, is logged and
// changes nothing.

// Applies the local file named by hswtFile (not a web address).
void applyLocalFile(UpdateContext& context);

// Applies the CSV quote file at `path`, logging its unreadable rows in one
// line; false when it could not be applied.
bool applyCsvUpdateFile(UpdateContext& context, const std::string& path);

// Whether the update file `file` is a web address rather than a path.
bool isWebAddress(std::string_view file);

// Whether a comms log message only warns of lines of a quote file that could
// not be read, in an update that went on without them.
bool isQuoteFileWarning(std::string_view message);

}  // namespace quotarium
