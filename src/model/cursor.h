#pragma once

namespace quotarium {

// Modes of the Snapshot and stock cursors.
enum CursorMode : int {
    kCursorFirst = 0,     // to the first item
    kCursorNext = 1,      // one on; from the last past the end, from past the end to the first
    kCursorPrevious = 2,  // one back; from the first past the end, from past the end to the last
    kCursorLast = 3,      // to the last item
    kCursorCurrent = 4,   // any other mode: stay
};

// The cursor position after moving `cursor` by `mode` over `count` items;
// -1 stands past the end (and always for an empty list).
int moveCursor(int cursor, int mode, int count);

}  // namespace quotarium
