#pragma once

#include <QRect>
#include <optional>
#include <vector>

namespace quotarium {

// Where a main window goes on the first start: about four fifths of the
// available area `available` of its screen each way (never more than it),
// centred in it.
QRect firstMainWindowGeometry(const QRect& available);

// `saved` moved, and shrunk where it is larger, as little as needed to lie
// inside `available`.
QRect fitIntoArea(const QRect& saved, const QRect& available);

// Where the main window goes: its last geometry `saved` (its normal, not
// maximised, geometry) fitted into the available area of the screen that
// holds its centre, among the screens' available areas `screens`; without
// one, or when no screen holds it any longer, the first place on `primary`.
QRect mainWindowGeometry(const std::optional<QRect>& saved, const std::vector<QRect>& screens,
                         const QRect& primary);

}  // namespace quotarium
