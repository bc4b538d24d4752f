#include "engine/FrameRateController.h"
#include "platform/IClock.h"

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
    void Sleep(double) override { ++sleeps; }
    void Spin(double) override { ++spins; }

    std::vector<double> times;
    size_t next = 0;
    int spins = 0;
    int sleeps = 0;
};

TEST(FrameRateController, WaitsUntilTheFrameHasLastedOneSixtieth) {
    // Constructed at 100 s: time stamps count from there; the first frame starts at 100.5 s.
    ScriptedClock clock({100.0, 100.5, 100.505, 100.51, 100.516, 100.517, 100.6});
    FrameRateController frc(&clock);
    EXPECT_EQ(gFrameRateController, &frc);
    frc.StartFrame();
    EXPECT_NEAR(frc.frameStart, 0.5, 1e-9);
    frc.EndFrame();
    EXPECT_EQ(clock.spins, 3) << "kept reading the clock while the frame was short";
    EXPECT_EQ(clock.sleeps, 0) << "a busy wait never sleeps";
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

} // namespace
