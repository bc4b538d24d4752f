#include "engine/FrameRateController.h"
#include "platform/IClock.h"
#include "platform/headless/HeadlessClock.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Returns the given time stamps one per reading (the last one repeats); counts the spins.
class ScriptedClock : public IClock {
public:
    explicit ScriptedClock(std::vector<double> t) : times(std::move(t)) {}
    double Now() override {
        double t = times[next < times.size() ? next : times.size() - 1];
        ++next;
        return t;
    }
    std::int64_t CalendarTime() override { return 0; }
    void Sleep(double s) override {
        ++sleeps;
        slept.push_back(s);
    }
    void Spin(double) override { ++spins; }

    std::vector<double> times;
    size_t next = 0;
    int spins = 0;
    int sleeps = 0;
    std::vector<double> slept;
};

TEST(FrameRateController, WaitsUntilTheFrameHasLastedOneSixtieth) {
    // Constructed at 100 s: time stamps count from there; the first frame starts at 100.5 s.
    ScriptedClock clock({100.0, 100.5, 100.505, 100.51, 100.516, 100.517, 100.6});
    FrameRateController frc(&clock);
    EXPECT_EQ(gFrameRateController, &frc);
    frc.StartFrame();
    EXPECT_NEAR(frc.frameStart, 0.5, 1e-9);
    frc.EndFrame();
    // 11.7 and 6.7 ms to go: slept but for the last millisecond; 0.7 ms to go: spun.
    EXPECT_EQ(clock.sleeps, 2) << "kept reading the clock while the frame was short";
    EXPECT_EQ(clock.spins, 1);
    ASSERT_EQ(clock.slept.size(), 2u);
    EXPECT_NEAR(clock.slept[0], 1.0 / 60 - 0.005 - FrameRateController::SpinMargin, 1e-9);
    EXPECT_NEAR(clock.slept[1], 1.0 / 60 - 0.010 - FrameRateController::SpinMargin, 1e-9);
    EXPECT_NEAR(frc.frameTime, 0.017, 1e-9);
    EXPECT_NEAR(frc.nowTime, 0.517, 1e-9);
    EXPECT_EQ(frc.frameCount, 1u);
    EXPECT_NEAR(frc.fps, 1 / 0.017, 1e-6);
    EXPECT_LE(frc.fps, 60.0);
}

TEST(FrameRateController, LongFrameEndsAtOnceWithItsRealDuration) {
    ScriptedClock clock({0.0, 10.0, 10.05, 10.05, 10.06, 10.08});
    FrameRateController frc(&clock);
    EXPECT_EQ(frc.frameTime, 0);
    frc.StartFrame(); // the 10 s of initialisation before are not counted
    frc.EndFrame();
    EXPECT_EQ(clock.spins, 0);
    EXPECT_NEAR(frc.frameTime, 0.05, 1e-9);
    EXPECT_NEAR(frc.fps, 20, 1e-6);
    frc.StartFrame();
    frc.EndFrame();
    EXPECT_NEAR(frc.frameTime, 0.03, 1e-9);
    EXPECT_EQ(frc.frameCount, 2u);
    EXPECT_NEAR(frc.totalTime, 0.08, 1e-9);
    EXPECT_NEAR(frc.averageFps, 2 / 0.08, 1e-6);
}

TEST(FrameRateController, ExactlyOneSixtiethIsLongEnough) {
    ScriptedClock clock({0.0, 0.0, 1.0 / 60.0});
    FrameRateController frc(&clock);
    frc.StartFrame();
    frc.EndFrame();
    EXPECT_EQ(clock.spins, 0);
    EXPECT_EQ(frc.frameTime, 1.0 / 60.0);
}

TEST(FrameRateController, GlobalPointerIsClearedOnDestruction) {
    ScriptedClock clock({0.0});
    {
        FrameRateController frc(&clock);
        EXPECT_EQ(frc.targetFps, 60.0);
        EXPECT_EQ(frc.minFrameTime, 1.0 / 60.0);
    }
    EXPECT_EQ(gFrameRateController, nullptr);
}

// A clock whose sleeps move time forward by what was asked plus an oversleep, and whose spins
// move it by a small step: what a real clock does, with the durations under control.
class SteppingClock : public IClock {
public:
    SteppingClock(double sleepExtra, double spinSeconds) : oversleep(sleepExtra), spinStep(spinSeconds) {}
    double Now() override { return time; }
    std::int64_t CalendarTime() override { return 0; }
    void Sleep(double s) override {
        time += s + oversleep;
        ++sleeps;
    }
    void Spin(double) override {
        time += spinStep;
        ++spins;
    }
    double time = 0, oversleep, spinStep;
    int sleeps = 0, spins = 0;
};

TEST(FrameRateController, SleepsThroughTheWaitAndSpinsOnlyItsLastMillisecond) {
    const double frame = 1.0 / 60, step = 1e-6;
    struct Case {
        double work, oversleep;
        int sleeps;
        double minSpun, maxSpun; // time spent in spins
        double longest;          // the frame ends on the first reading at or past its minimum
    };
    const Case cases[] = {
        {0.002, 0.0, 1, 0.0009, 0.0011, frame + step},     // on time: the margin is spun
        {0.002, 0.0004, 1, 0.0005, 0.0007, frame + step},  // a late wake-up leaves less to spin
        {0.0162, 0.0, 0, 0.0004, 0.0006, frame + step},    // under a millisecond to go: spin only
        {0.002, 0.003, 1, 0.0, 0.0, frame + 0.002 + 1e-9}, // overslept past the end: no spin
    };
    for (const Case& c : cases) {
        SteppingClock clock(c.oversleep, step);
        FrameRateController frc(&clock);
        frc.StartFrame();
        clock.time += c.work;
        frc.EndFrame();
        SCOPED_TRACE(c.work + c.oversleep);
        EXPECT_EQ(clock.sleeps, c.sleeps);
        EXPECT_GE(clock.spins * step, c.minSpun);
        EXPECT_LE(clock.spins * step, c.maxSpun);
        EXPECT_GE(frc.frameTime, frame) << "a frame never ends early";
        EXPECT_LE(frc.frameTime, c.longest);
    }
}

TEST(FrameRateController, SimulatedClockFramesLastExactlyTheMinimum) {
    HeadlessClock clock;
    clock.Sleep(123.456); // a time base far from zero, where rounding shows
    FrameRateController frc(&clock);
    for (int i = 0; i < 600; ++i) {
        frc.StartFrame();
        clock.Sleep(0.0001 * (i % 7)); // some work
        frc.EndFrame();
        ASSERT_GE(frc.frameTime, 1.0 / 60);
        ASSERT_LT(frc.frameTime, 1.0 / 60 + 1e-9) << "frame " << i;
    }
}

} // namespace
