#pragma once

namespace quotarium {

// The Snapshots a table or a graph shows: `length` of them, the newest
// `position` Snapshots before the newest of the history.
struct RangeSpan {
    int position = 0;
    int length = 0;
    friend bool operator==(const RangeSpan&, const RangeSpan&) = default;
};

// What the steps measure against: the most Snapshots a stock may hold, and
// how many of those are intra-day.
struct RangeLimits {
    int capacity = 0;
    int intraDay = 0;
};

// One of the range commands: the span it moves `span` to. The result may lie
// outside the history; CQuotariumView::setRange holds it within.
using RangeStep = RangeSpan (*)(RangeSpan span, RangeLimits limits);

namespace range_step {

RangeSpan oldest(RangeSpan span, RangeLimits limits);
RangeSpan previousSet(RangeSpan span, RangeLimits limits);
RangeSpan backOne(RangeSpan span, RangeLimits limits);
RangeSpan forwardOne(RangeSpan span, RangeLimits limits);
RangeSpan nextSet(RangeSpan span, RangeLimits limits);
RangeSpan latest(RangeSpan span, RangeLimits limits);
RangeSpan fullSet(RangeSpan span, RangeLimits limits);
RangeSpan intraDaySet(RangeSpan span, RangeLimits limits);
RangeSpan expandOne(RangeSpan span, RangeLimits limits);
RangeSpan expandOneSet(RangeSpan span, RangeLimits limits);
RangeSpan contractOne(RangeSpan span, RangeLimits limits);
RangeSpan contractOneSet(RangeSpan span, RangeLimits limits);
RangeSpan setTen(RangeSpan span, RangeLimits limits);

}  // namespace range_step

}  // namespace quotarium
