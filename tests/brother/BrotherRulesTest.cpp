// The brother's choice of what to do next: the rule lists of the circus and the forest walked row
// by row, the test level's list, and the cases where the order of the rows decides.
#include "BrotherWorld.h"

#include "flow/Checkpoint.h"
#include "gameplay/BrotherRoutes.h"

#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace BrotherAction;

constexpr int LionOpen = 1, FlagA = 2, FlagB = 4;
constexpr float Far = -100000; // a player position that meets no player test

struct Mark {
    int index;
    bool value;
};
Mark Set(int i) {
    return {i, true};
}
Mark Clear(int i) {
    return {i, false};
}

// One situation and what the rules make of it: the brother's x, the player, the marks set
// beforehand, the checkpoint progress and the level conditions; then the action, the goal
// waypoint and the marks the rule changes. The rule numbers are the rows' places in the list.
struct RuleCase {
    const char* rule;
    float brotherX;
    Vec2 player;
    std::vector<int> marks;
    int progress;
    int needs;
    int action;
    int goal;
    std::vector<Mark> then;
};

// Each row, in a situation where it is the first that holds. "by progress": the brother is at
// the row's waypoint with its mark clear, and the progress alone makes the row hold.
const std::vector<RuleCase> CircusCases = {
    {"1", 9000, {Far, Far}, {}, 0, 0, Stay, 21, {}},
    {"2", 8900, {Far, Far}, {}, 0, 0, Signal, 22, {}},
    {"3", 8600, {8101, 521}, {}, 0, 0, Walk, 21, {}},
    {"4", 8600, {Far, Far}, {}, 0, 0, Stay, 20, {Set(19)}},
    {"5", 8800, {Far, Far}, {}, 0, 0, WalkIn, 19, {Set(18)}},
    {"6", 7800, {Far, Far}, {17}, 0, 0, Teleport, 18, {}},
    {"7", 7650, {7491, 401}, {}, 0, 0, WalkOut, 17, {}},
    {"8", 7650, {Far, Far}, {}, 0, 0, Stay, 16, {Set(15)}},
    {"9", 7800, {Far, Far}, {}, 0, 0, WalkIn, 15, {Set(17)}},
    {"10", 6500, {Far, Far}, {}, 0, 0, Teleport, 17, {Clear(17), Clear(18)}},
    {"11", 6300, {Far, Far}, {}, 0, 0, WalkOut, 14, {}},
    {"12", 5685, {Far, Far}, {}, 0, LionOpen, Walk, 13, {}},
    {"13", 5685, {Far, Far}, {}, 0, 0, Signal, 12, {Set(11)}},
    {"14", 5700, {Far, Far}, {}, 0, 0, WalkIn, 11, {}},
    {"15", 4600, {Far, Far}, {}, 0, 0, Teleport, 10, {}},
    {"15 by progress", 4600, {Far, Far}, {}, 1, 0, Teleport, 10, {}},
    {"16", 4450, {Far, Far}, {}, 0, 0, WalkOut, 9, {}},
    {"17", 4250, {3901, Far}, {6}, 0, 0, Walk, 8, {}},
    {"18", 4250, {Far, Far}, {}, 0, 0, Stay, 7, {Set(6)}},
    {"19", 3850, {Far, 121}, {4}, 0, 0, Walk, 6, {}},
    {"20", 3850, {Far, Far}, {}, 0, 0, Stay, 5, {Set(4)}},
    {"21", 3650, {Far, Far}, {}, 0, 0, WalkIn, 4, {}},
    {"22", 3000, {Far, Far}, {}, 0, 0, Teleport, 3, {}},
    {"23", 2700, {Far, Far}, {}, 0, 0, WalkOut, 2, {}},
    {"24", 0, {Far, Far}, {}, 0, 0, Walk, 1, {}},
    {"25", 1000, {-699, Far}, {23}, 0, 0, WalkIn, 24, {}},
    {"26", -300, {-701, Far}, {}, 0, 0, Stay, 0, {Set(23)}},
};
const std::vector<RuleCase> ForestCases = {
    {"1", 13000, {Far, Far}, {}, 0, 0, Stay, 43, {}},
    {"2", 20000, {Far, Far}, {}, 6, 0, Teleport, 43, {}},
    {"3", 11950, {11701, 1}, {41}, 0, 0, Walk, 43, {}},
    {"4", 11950, {Far, Far}, {}, 0, 0, Stay, 42, {Set(41)}},
    {"5", 12300, {Far, Far}, {}, 0, 0, WalkIn, 41, {}},
    {"6", 11750, {Far, Far}, {}, 0, 0, Teleport, 40, {}},
    {"7", 11450, {Far, Far}, {}, 0, 0, WalkOut, 39, {}},
    {"8", 10500, {10201, Far}, {36}, 0, 0, Walk, 38, {}},
    {"9", 10500, {Far, Far}, {}, 0, 0, Stay, 36, {Set(36)}},
    {"10", 10600, {Far, Far}, {}, 0, 0, WalkIn, 36, {Set(35)}},
    {"11", 9250, {Far, Far}, {31}, 0, 0, Teleport, 35, {}},
    {"11 by progress", 9250, {Far, Far}, {}, 5, 0, Teleport, 35, {}},
    {"12", 8960, {8851, 851}, {32}, 0, 0, WalkOut, 34, {}},
    {"13", 8960, {Far, Far}, {}, 0, 0, Stay, 32, {Set(32)}},
    {"14", 9250, {Far, Far}, {}, 0, 0, WalkIn, 32, {Set(31)}},
    {"15", 8200, {Far, Far}, {}, 0, 0, Teleport, 31, {}},
    {"16", 7700, {Far, Far}, {27}, 0, 0, WalkOut, 30, {}},
    {"17", 6550, {6201, Far}, {27}, 0, 0, Walk, 29, {}},
    {"18", 6550, {Far, Far}, {}, 0, 0, Stay, 27, {Set(27)}},
    {"19", 7000, {Far, Far}, {}, 0, 0, WalkIn, 27, {Set(26)}},
    {"20", 5400, {Far, Far}, {22}, 0, 0, Teleport, 26, {}},
    {"20 by progress", 5400, {Far, Far}, {}, 4, 0, Teleport, 26, {}},
    {"21", 5040, {4851, 1601}, {23}, 0, 0, WalkOut, 25, {}},
    {"22", 5040, {Far, Far}, {}, 0, 0, Stay, 23, {Set(23)}},
    {"23", 5400, {Far, Far}, {}, 0, 0, WalkIn, 23, {Set(22)}},
    {"24", 3920, {Far, Far}, {18}, 0, 0, Teleport, 22, {}},
    {"24 by progress", 3920, {Far, Far}, {}, 3, 0, Teleport, 22, {}},
    {"25", 3680, {3531, 361}, {19}, 0, 0, WalkOut, 21, {}},
    {"26", 3680, {Far, Far}, {}, 0, 0, Stay, 20, {Set(19)}},
    {"27", 3920, {Far, Far}, {}, 0, 0, WalkIn, 19, {Set(18)}},
    {"28", 3030, {Far, Far}, {14}, 0, 0, Teleport, 18, {}},
    {"29", 2760, {2471, 329}, {15}, 0, 0, WalkOut, 17, {}},
    {"30", 2760, {Far, Far}, {}, 0, 0, Stay, 16, {Set(15)}},
    {"31", 3050, {Far, Far}, {}, 0, 0, WalkIn, 15, {Set(14)}},
    // At 2730 the brother is also at 15 (2760, tolerance 30), whose earlier row wins.
    {"32", 2705, {Far, Far}, {}, 0, 0, Teleport, 14, {}},
    {"33", 2660, {Far, Far}, {11}, 0, FlagB, WalkOut, 13, {}},
    {"34", 2660, {Far, Far}, {}, 0, 0, Stay, 12, {Set(11)}},
    {"35", 2300, {Far, Far}, {}, 0, 0, WalkIn, 11, {}},
    {"36", 1830, {Far, Far}, {}, 0, 0, Teleport, 10, {}},
    {"36 by progress", 1830, {Far, Far}, {}, 2, 0, Teleport, 10, {}},
    {"37", 1550, {Far, Far}, {7}, 0, FlagA, WalkOut, 9, {}},
    {"38", 1550, {Far, Far}, {5}, 0, 0, Stay, 8, {Set(7)}},
    {"39", 1100, {Far, 761}, {5}, 0, 0, Walk, 7, {}},
    {"40", 1100, {Far, Far}, {}, 0, 0, Stay, 6, {Set(5)}},
    {"41", 1570, {Far, Far}, {}, 0, 0, WalkIn, 5, {Set(4)}},
    {"42", 260, {Far, Far}, {0}, 0, 0, Teleport, 4, {}},
    {"43", -150, {-269, -194}, {1}, 0, 0, WalkOut, 3, {}},
    {"44", -150, {Far, Far}, {}, 0, 0, Stay, 2, {Set(1)}},
    {"45", 260, {Far, Far}, {}, 0, 0, WalkIn, 1, {Set(0)}},
    {"46", -1125, {Far, Far}, {44}, 0, 0, Teleport, 0, {}},
    {"46 by progress", -1125, {Far, Far}, {}, 1, 0, Teleport, 0, {}},
    {"47", -1250, {-1599, Far}, {45}, 0, 0, WalkOut, 47, {}},
    {"48", -1250, {Far, Far}, {}, 0, 0, Stay, 46, {Set(45)}},
    {"49", -1125, {Far, Far}, {}, 0, 0, WalkIn, 45, {Set(44)}},
};

const char* const Circus = ".\\Levels\\Circus.level";
const char* const Forest = ".\\Levels\\Forest.level";
const char* const TestLevel = ".\\Levels\\BrotherTest.level";

// A brother in a level of the given name, with a situation arranged around him.
struct Chooser {
    BrotherWorld world;

    explicit Chooser(const char* level) : world(level) { world.Brother(0); }

    void Arrange(Vec2 player, const std::vector<int>& marks = {}, int progress = 0, int needs = 0) {
        playerPosition = player;
        for (int i : marks)
            world.graph.waypoints.at(static_cast<size_t>(i)).visited = true;
        // The progress counts the records from the first reached one to the end of the list.
        world.state.checkpoints.assign(static_cast<size_t>(progress), Checkpoint{});
        if (progress > 0)
            world.state.checkpoints.front().reached = true;
        if (needs & LionOpen)
            world.state.AddTag("LionOpen");
        world.graph.pathFlagA = (needs & FlagA) != 0;
        world.graph.pathFlagB = (needs & FlagB) != 0;
    }

    std::vector<bool> Marks() const {
        std::vector<bool> marks;
        for (const Waypoint& w : world.graph.waypoints)
            marks.push_back(w.visited);
        return marks;
    }

    Waypoint Choose(float x, int& action) { return world.Machine().ChooseGoal(x, action); }
    const Waypoint& At(int i) const { return world.graph.waypoints.at(static_cast<size_t>(i)); }
};

void ExpectPlace(const Waypoint& got, float x, float y, unsigned tolerance) {
    EXPECT_EQ(got.x, x);
    EXPECT_EQ(got.y, y);
    EXPECT_EQ(got.tolerance, tolerance);
}

void WalkRows(const char* level, const std::vector<RuleCase>& cases) {
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(std::string(level) + " rule " + c.rule);
        Chooser chooser(level);
        chooser.Arrange(c.player, c.marks, c.progress, c.needs);
        std::vector<bool> expected = chooser.Marks();
        for (const Mark& m : c.then)
            expected.at(static_cast<size_t>(m.index)) = m.value;
        const Waypoint wanted = chooser.At(c.goal);

        int action = 99;
        ExpectPlace(chooser.Choose(c.brotherX, action), wanted.x, wanted.y, wanted.tolerance);
        EXPECT_EQ(action, c.action);
        EXPECT_EQ(chooser.Marks(), expected);
    }
}

TEST(BrotherRules, EveryCircusRowAppliesInItsSituation) {
    WalkRows(Circus, CircusCases);
}

TEST(BrotherRules, EveryForestRowAppliesInItsSituation) {
    WalkRows(Forest, ForestCases);
}

// Positions are literal on the test level; "near p, t" includes its ends.
TEST(BrotherRules, TestLevelRowsByTheBrothersX) {
    struct Case {
        float x;
        int action;
        float goalX, goalY;
        unsigned tolerance;
    } cases[] = {
        {230, Stay, 200, 483.75f, 30},         {170, Stay, 200, 483.75f, 30},
        {230.5f, Stay, 200, 483.75f, 30},      {40, Walk, 200, 483.75f, 30},
        {-20, Walk, 200, 483.75f, 30},         {-21, Stay, 200, 483.75f, 30},
        {-50, Walk, 10, 483.75f, 30},          {-150, Walk, 10, 483.75f, 30},
        {-165, Jump, -100, 483.75f, 50},       {-235, Jump, -100, 483.75f, 50},
        {-550, Walk, -200, 483.75f, 35},       {-650, Walk, -200, 483.75f, 35},
        {-1250, WalkIn, -600, 344.75f, 50},    {-1350, WalkIn, -600, 344.75f, 50},
        {-1720, Teleport, -1300, 344.75f, 50}, {-1780, Teleport, -1300, 344.75f, 50},
        {-2450, WalkOut, -1750, 344.75f, 30},  {-2550, WalkOut, -1750, 344.75f, 30},
        {-2550.5f, Walk, -2500, 344.75f, 50},  {-9000, Walk, -2500, 344.75f, 50},
        {-2449, Stay, 200, 483.75f, 30},       {1000, Stay, 200, 483.75f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        Chooser chooser(TestLevel);
        int action = 99;
        ExpectPlace(chooser.Choose(c.x, action), c.goalX, c.goalY, c.tolerance);
        EXPECT_EQ(action, c.action);
    }
}

// Waypoints 19 and 20 share x = 8600: the row for 20 comes first and needs the player.
TEST(BrotherRules, CircusAt8600WalksOnOnlyWhenThePlayerIsUpAndClose) {
    Chooser chooser(Circus);
    int action = 99;
    chooser.Arrange({8200, 600});
    ExpectPlace(chooser.Choose(8600, action), 8900, 450, 10);
    EXPECT_EQ(action, Walk);
    EXPECT_FALSE(chooser.At(19).visited);

    chooser.Arrange({8000, 600});
    ExpectPlace(chooser.Choose(8600, action), 8600, 450, 10);
    EXPECT_EQ(action, Stay);
    EXPECT_TRUE(chooser.At(19).visited);

    chooser.Arrange({8101, 520}); // y must be above 520, strictly
    chooser.Choose(8600, action);
    EXPECT_EQ(action, Stay);
}

// The tightrope waypoints: 10 at 5700 within 3, 11 and 12 at 5685 within 5.
TEST(BrotherRules, CircusTightropeNeedsTheBrotherWithinThreeOrFive) {
    struct Case {
        float x;
        int action;
        float goalX;
    } cases[] = {
        {5703, WalkIn, 5685}, {5697, WalkIn, 5685}, {5690, Signal, 5685},
        {5680, Signal, 5685}, {5703.5f, 99, 0},     {5679.5f, 99, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        Chooser chooser(Circus);
        chooser.Arrange({Far, Far});
        int action = 99;
        EXPECT_EQ(chooser.Choose(c.x, action).x, c.goalX);
        EXPECT_EQ(action, c.action);
    }
}

TEST(BrotherRules, ForestProgressSixTeleportsToTheEndFromAnywhereButIt) {
    for (float x : {-1250.0f, 260.0f, 5040.0f, 20000.0f}) {
        SCOPED_TRACE("x " + std::to_string(x));
        Chooser chooser(Forest);
        chooser.Arrange({Far, Far}, {}, 6);
        int action = 99;
        ExpectPlace(chooser.Choose(x, action), 13000, -77, 30);
        EXPECT_EQ(action, Teleport);
    }
    Chooser chooser(Forest);
    chooser.Arrange({Far, Far}, {}, 6);
    int action = 99;
    ExpectPlace(chooser.Choose(13000, action), 13000, -77, 30);
    EXPECT_EQ(action, Stay) << "at 43 the brother stays";
}

// Player x exactly -700 meets neither "> -700" nor "< -700": no rule, so the goal is (0, 0) and
// the action stays what it was.
TEST(BrotherRules, CircusStartWithThePlayerExactlyAtMinus700MatchesNothing) {
    Chooser chooser(Circus);
    chooser.Arrange({-700, 0}, {23});
    int action = Walk;
    chooser.world.Machine().goal = {300, 40, 17, false};
    const Waypoint goal = chooser.Choose(-300, action);
    EXPECT_EQ(goal.x, 0);
    EXPECT_EQ(goal.y, 0);
    EXPECT_EQ(goal.tolerance, 17u) << "keeps the previous goal's tolerance";
    EXPECT_EQ(action, Walk);
    EXPECT_TRUE(chooser.At(23).visited);

    chooser.Arrange({-699, 0});
    chooser.Choose(-300, action);
    EXPECT_EQ(action, WalkIn);
    chooser.Arrange({-701, 0});
    chooser.Choose(-300, action);
    EXPECT_EQ(action, Stay);
}

// Rules read the route's marks from earlier decisions: the circus start, step by step.
TEST(BrotherRules, CircusStartWaitsMarksAndSetsOff) {
    Chooser chooser(Circus);
    int action = 99;
    chooser.Arrange({-900, 0});
    chooser.Choose(-300, action);
    EXPECT_EQ(action, Stay);
    EXPECT_TRUE(chooser.At(23).visited);
    EXPECT_FALSE(chooser.At(0).visited);

    chooser.Arrange({-600, 0});
    EXPECT_EQ(chooser.Choose(-300, action).x, 0);
    EXPECT_EQ(action, WalkIn);
    EXPECT_EQ(chooser.Choose(10, action).x, 2700) << "from 24 on to 1";
    EXPECT_EQ(action, Walk);
}

// "at i and mark j set; or progress = k": the progress alone is enough, wherever the brother is,
// unless an earlier row holds first.
TEST(BrotherRules, ProgressRowsHoldWithoutTheirWaypointAndMark) {
    struct Case {
        float x;
        int progress;
        int action;
        float goalX;
    } cases[] = {
        {5400, 4, Teleport, 7000}, // at 25 with mark 22 clear
        {100, 3, Teleport, 5400},  // nowhere
        {5400, 3, WalkIn, 5040},   // at 22 as well: its row comes before the progress-3 row
        {100, 7, 99, 0},           // no row for progress 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x) + " progress " + std::to_string(c.progress));
        Chooser chooser(Forest);
        chooser.Arrange({Far, Far}, {}, c.progress);
        int action = 99;
        EXPECT_EQ(chooser.Choose(c.x, action).x, c.goalX);
        EXPECT_EQ(action, c.action);
    }
}

TEST(BrotherRules, OtherLevelsAndMissingSystemsLeaveTheActionAndAimAtTheOrigin) {
    Chooser chooser(".\\Levels\\Intro.level");
    chooser.world.graph.Build(Circus);
    int action = Jump;
    const Waypoint goal = chooser.Choose(9000, action);
    EXPECT_EQ(goal.x, 0);
    EXPECT_EQ(goal.y, 0);
    EXPECT_EQ(action, Jump);
}

// The test level's name is looked for first, then "Circus", then "Forest".
TEST(BrotherRules, LevelNamesAreRecognisedInOrder) {
    struct Case {
        const char* level;
        std::span<const RouteRule> rules;
    } cases[] = {
        {".\\Levels\\BrotherTest.level", BrotherRoutes::TestLevelRules()},
        {".\\Circus\\Levels\\BrotherTest.level", BrotherRoutes::TestLevelRules()},
        {".\\Levels\\BrotherTest.levels", BrotherRoutes::TestLevelRules()},
        {"BrotherTest.level", {}},
        {".\\Levels\\ForestCircus.level", BrotherRoutes::CircusRules()},
        {".\\Levels\\Forest.level", BrotherRoutes::ForestRules()},
        {".\\Levels\\circus.level", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::span<const RouteRule> got = BrotherRoutes::RulesFor(c.level);
        EXPECT_EQ(got.data(), c.rules.data()) << c.level;
        EXPECT_EQ(got.size(), c.rules.size()) << c.level;
    }
}

} // namespace
