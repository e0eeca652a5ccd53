#pragma once

class QCoreApplication;
class QObject;

namespace quotarium {

// The environment variable that asks the desktop program to report its first
// paint of a document window and quit: how its start-up time is measured.
inline constexpr const char* kExitAfterFirstPaintVariable = "QUOTARIUM_EXIT_AFTER_FIRST_PAINT";
// The line written to standard output once that paint is done.
inline constexpr const char* kFirstPaintLine = "first paint";

// When kExitAfterFirstPaintVariable is set, watches `app` for the first paint
// of a view (the scrolled area of a document window) and, once that paint has
// been handed to the window system, writes kFirstPaintLine and the
// milliseconds since this call to standard output and quits with status 0.
// Returns the watcher (owned by `app`), or nullptr, doing nothing, when the
// variable is not set.
QObject* installFirstPaintProbe(QCoreApplication& app);

}  // namespace quotarium
