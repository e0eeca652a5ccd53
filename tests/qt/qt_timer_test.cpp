/*
 * Runs QtTimer against a real Qt event loop, counting callback calls in the fixture, to check
 * one-shot and repeating ticks, stopping, replacing an earlier setting, a tick stopping its own
 * timer, and very long delays.
 */
#include "qt/qt_timer.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace quotarium {
namespace {

class QtTimerTest : public ::testing::Test {
protected:
    int ticks = 0;
    QtTimer timer{[this] { ++ticks; }};

    // Runs the event loop until `count` ticks came, or a generous while.
    void waitForTicks(int count) {
        EXPECT_TRUE(QTest::qWaitFor([this, count] { return ticks >= count; }, 5000));
    }
};

TEST_F(QtTimerTest, StartOnceTicksOnceThenStops) {
    timer.startOnce(5);
    waitForTicks(1);
    EXPECT_EQ(ticks, 1);
    QTest::qWait(50);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.isActive());
}

TEST_F(QtTimerTest, ADelayOfZeroOrLessTicksAsSoonAsTheLoopRuns) {
    // ticks is reset for each delay so counts from the previous pass don't carry over.
    for (std::int64_t delay : {0, -5}) {
        SCOPED_TRACE(delay);
        ticks = 0;
        timer.startOnce(delay);
        EXPECT_EQ(ticks, 0);  // never from inside the call
        waitForTicks(1);
        EXPECT_EQ(ticks, 1);
    }
}

TEST_F(QtTimerTest, RepeatingTicksUntilStopped) {
    timer.startRepeating(5);
    waitForTicks(3);
    EXPECT_GE(ticks, 3);
    timer.stop();
    const int stoppedAt = ticks;
    QTest::qWait(50);
    EXPECT_EQ(ticks, stoppedAt);
    timer.stop();  // stopping a stopped timer does nothing
    EXPECT_FALSE(timer.isActive());
}

TEST_F(QtTimerTest, SettingAgainReplacesTheEarlierSetting) {
    timer.startRepeating(5);
    timer.startOnce(5);
    waitForTicks(1);
    QTest::qWait(50);
    EXPECT_EQ(ticks, 1);
}

TEST_F(QtTimerTest, ATickMayStopItsOwnTimer) {
    QtTimer* self = nullptr;
    int own = 0;
    // self is filled in after construction because the lambda needs the timer it lives in; no tick
    // can arrive before startRepeating, by which time self is set.
    QtTimer stopping([&] {
        ++own;
        self->stop();
    });
    self = &stopping;
    stopping.startRepeating(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return own > 0; }, 5000));
    QTest::qWait(30);
    EXPECT_EQ(own, 1);
}

TEST_F(QtTimerTest, HugeIntervalsAreHeldNotWrapped) {
    // 2^40 ms exceeds any 32-bit interval, so a wrapped value could fire early; after 20 ms the
    // timer must still be pending.
    timer.startOnce(std::int64_t{1} << 40);
    QTest::qWait(20);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(ticks, 0);
}

}  // namespace
}  // namespace quotarium
