/*
 * Each step maps the shown span to a new one with no bounds checks; setRange holds the result
 * within the history. Positions count back from the newest Snapshot, so a larger position is
 * older: backOne and previousSet add to it, while forwardOne and nextSet subtract.
 */
#include "display/range_steps.h"

namespace quotarium::range_step {

// The oldest span leaves one Snapshot before it, which differences compare with.
RangeSpan oldest(RangeSpan span, RangeLimits limits) {
    // With capacity 100 and length 10 the position is 89, covering 89 to 98 and leaving 99 as the
    // Snapshot the first difference compares with.
    return {limits.capacity - span.length - 1, span.length};
}

RangeSpan previousSet(RangeSpan span, RangeLimits) {
    return {span.position + span.length, span.length};
}

RangeSpan backOne(RangeSpan span, RangeLimits) {
    return {span.position + 1, span.length};
}

RangeSpan forwardOne(RangeSpan span, RangeLimits) {
    return {span.position - 1, span.length};
}

RangeSpan nextSet(RangeSpan span, RangeLimits) {
    return {span.position - span.length, span.length};
}

RangeSpan latest(RangeSpan span, RangeLimits) {
    return {0, span.length};
}

RangeSpan fullSet(RangeSpan, RangeLimits limits) {
    return {0, limits.capacity};
}

RangeSpan intraDaySet(RangeSpan, RangeLimits limits) {
    return {0, limits.intraDay};
}

RangeSpan expandOne(RangeSpan span, RangeLimits) {
    return {span.position, span.length + 1};
}

RangeSpan expandOneSet(RangeSpan span, RangeLimits) {
    return {span.position, span.length * 2};
}

RangeSpan contractOne(RangeSpan span, RangeLimits) {
    return {span.position, span.length - 1};
}

RangeSpan contractOneSet(RangeSpan span, RangeLimits) {
    // Integer halving rounds down: a length of 5 becomes 2, and 1 becomes 0.
    return {span.position, span.length / 2};
}

RangeSpan setTen(RangeSpan span, RangeLimits) {
    return {span.position, 10};
}

}  // namespace quotarium::range_step
