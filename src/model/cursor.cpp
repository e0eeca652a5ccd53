/*
 * Maps a cursor and a mode to a new position over `count` items, with -1 standing past the end.
 */
#include "model/cursor.h"

namespace quotarium {

int moveCursor(int cursor, int mode, int count) {
    if (count <= 0) {
        return -1;
    }
    // Any cursor outside 0 to count - 1 counts as past the end. With count 3, Next from 2 gives
    // -1, Next from -1 gives 0, and Previous from 0 gives -1.
    bool pastEnd = cursor < 0 || cursor >= count;
    switch (mode) {
        case kCursorFirst:
            return 0;
        case kCursorNext:
            return pastEnd ? 0 : (cursor + 1 < count ? cursor + 1 : -1);
        case kCursorPrevious:
            return pastEnd ? count - 1 : cursor - 1;
        case kCursorLast:
            return count - 1;
        default:
            return pastEnd ? -1 : cursor;
    }
}

}  // namespace quotarium
