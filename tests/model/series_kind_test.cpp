/*
 * Checks that every out-of-range kind tried is rejected by isSeriesKind and hasSwitchOption, and
 * that secondaryColour gives -1 for it.
 */
#include "model/series_kind.h"

#include <gtest/gtest.h>

namespace quotarium {
namespace {

TEST(SeriesKinds, InvalidKindsAreRecognised) {
    for (int kind : {-1, kSeriesKindCount, 1000}) {
        SCOPED_TRACE(kind);
        EXPECT_FALSE(isSeriesKind(kind));
        EXPECT_FALSE(hasSwitchOption(kind));
        EXPECT_EQ(secondaryColour(kind), -1);
    }
}

}  // namespace
}  // namespace quotarium
