#include "gameplay/FlashFade.h"

#include <gtest/gtest.h>

// Flash2 waits from the step that brings the opacity to nothing and the plain flash stops one
// step later: the two results must keep apart, also when a slow step lands exactly on 0.
TEST(FlashFade, TellsTheStepThatReachesNothingFromTheOneAfter) {
    float opacity = FlashFade::SlowStep;
    int countdown = 0;
    EXPECT_EQ(FlashFade::Step(opacity, countdown), FlashFade::ReachedNothing);
    EXPECT_EQ(opacity, 0.0f);
    EXPECT_EQ(FlashFade::Step(opacity, countdown), FlashFade::Nothing);
    EXPECT_EQ(opacity, 0.0f);
}

TEST(FlashFade, HoldsFullOpacityWhileTheCountdownRuns) {
    float opacity = 1;
    int countdown = 2;
    EXPECT_EQ(FlashFade::Step(opacity, countdown), FlashFade::Fading);
    EXPECT_EQ(FlashFade::Step(opacity, countdown), FlashFade::Fading);
    EXPECT_EQ(opacity, 1.0f);
    EXPECT_EQ(countdown, 0);
    EXPECT_EQ(FlashFade::Step(opacity, countdown), FlashFade::Fading);
    EXPECT_FLOAT_EQ(opacity, 1.0f - FlashFade::FastStep);
}
