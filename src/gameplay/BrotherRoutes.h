#pragma once
#include "gameplay/Waypoint.h"
#include "objects/Vec2.h"

#include <span>
#include <string>
#include <vector>

class WaypointGraph;

// What the brother does next; the codes are stored in his machine's `action`.
namespace BrotherAction {
constexpr int Stay = 0;
constexpr int Walk = 1;
constexpr int Jump = 2;
constexpr int Teleport = 3;
constexpr int WalkIn = 4;
constexpr int WalkOut = 5;
constexpr int Signal = 6;
} // namespace BrotherAction

// A strict comparison of a value with a constant, or no test at all.
struct Bound {
    enum Kind : unsigned char { Any, Above, Below };
    Kind kind = Any;
    float value = 0;

    bool Tested() const { return kind != Any; }
    bool Holds(float v) const { return kind == Above ? v > value : kind == Below ? v < value : true; }
};

constexpr Bound Above(float value) {
    return {Bound::Above, value};
}
constexpr Bound Below(float value) {
    return {Bound::Below, value};
}

// A literal place the brother is near: |brother x - x| <= tolerance. A negative tolerance is no test.
struct NearTest {
    float x = 0;
    float tolerance = -1;
};

// A level condition outside the route itself.
enum class Need : unsigned char { Nothing, PathFlagA, PathFlagB, LionOpen };

// Every test a rule may make. The tests that are given must all hold; when `orProgress` is given,
// the rule also holds whenever the checkpoint progress equals it. A condition without any test
// always holds. Conditions are written as a chain: At(7).MarkSet(6).PlayerX(Above(3900)).
struct RouteCondition {
    int at = -1; // the brother is at this waypoint
    NearTest near;
    Bound brotherX;
    int markSet = -1;
    int markClear = -1;
    Bound playerX;
    Bound playerY;
    Need need = Need::Nothing;
    int orProgress = -1;

    constexpr RouteCondition MarkSet(int i) const { return With(&RouteCondition::markSet, i); }
    constexpr RouteCondition MarkClear(int i) const { return With(&RouteCondition::markClear, i); }
    constexpr RouteCondition PlayerX(Bound b) const { return With(&RouteCondition::playerX, b); }
    constexpr RouteCondition PlayerY(Bound b) const { return With(&RouteCondition::playerY, b); }
    constexpr RouteCondition Needs(Need n) const { return With(&RouteCondition::need, n); }
    constexpr RouteCondition OrProgress(int k) const { return With(&RouteCondition::orProgress, k); }

private:
    template <class T> constexpr RouteCondition With(T RouteCondition::*field, T value) const {
        RouteCondition c = *this;
        c.*field = value;
        return c;
    }
};

// The brother is at waypoint i.
constexpr RouteCondition At(int i) {
    RouteCondition c;
    c.at = i;
    return c;
}
// The brother is within the tolerance of a literal x.
constexpr RouteCondition NearTo(float x, float tolerance) {
    RouteCondition c;
    c.near = {x, tolerance};
    return c;
}
constexpr RouteCondition BrotherX(Bound b) {
    RouteCondition c;
    c.brotherX = b;
    return c;
}
// Only the checkpoint progress.
constexpr RouteCondition Progress(int k) {
    return RouteCondition{}.OrProgress(k);
}
// Wherever the brother is; the start of a chain of other tests, or a rule that always holds.
constexpr RouteCondition Anywhere() {
    return RouteCondition{};
}

// Where a rule sends the brother: a waypoint of the current list, or a literal place.
struct RouteGoal {
    int index = -1;
    Waypoint place;
};

constexpr RouteGoal To(int index) {
    return {index, {}};
}
constexpr RouteGoal Place(float x, float y, unsigned tolerance) {
    return {-1, {x, y, tolerance, false}};
}

// A mark the rule sets or clears when it is chosen.
struct MarkChange {
    int index = -1;
    bool value = false;
};

constexpr MarkChange Set(int index) {
    return {index, true};
}
constexpr MarkChange Clear(int index) {
    return {index, false};
}

// One row of a level's rule list.
struct RouteRule {
    RouteCondition when;
    int action = BrotherAction::Stay;
    RouteGoal goal;
    MarkChange then[2];

    constexpr RouteRule(RouteCondition condition, int code, RouteGoal to, MarkChange first = {},
                        MarkChange second = {})
        : when(condition), action(code), goal(to), then{first, second} {}
};

// What the rules look at besides the route and its flags.
struct RouteInputs {
    float brotherX = 0;
    Vec2 player{0, 0};
    int progress = 0;
    bool lionOpen = false;
};

// The route data of each level, and their evaluation.
namespace BrotherRoutes {

extern const char* const TestLevelName; // contained in the test level's path

const std::vector<Waypoint>& CircusWaypoints();
const std::vector<Waypoint>& ForestWaypoints();

std::span<const RouteRule> TestLevelRules();
std::span<const RouteRule> CircusRules();
std::span<const RouteRule> ForestRules();

// The rule list of the level of that name (test level, then circus, then forest); empty for the others.
std::span<const RouteRule> RulesFor(const std::string& levelName);

bool Holds(const RouteCondition& when, const RouteInputs& in, const WaypointGraph& graph);

// The first rule of the list whose condition holds, or null.
const RouteRule* FirstMatch(std::span<const RouteRule> rules, const RouteInputs& in,
                            const WaypointGraph& graph);

// Applies the rule's marks to the graph and returns its goal.
Waypoint Apply(const RouteRule& rule, WaypointGraph& graph);

} // namespace BrotherRoutes
