/*
 * Chooses the brother's next action from ordered rule tables. RulesFor picks the table by level
 * name, FirstMatch searches it from the top, and Apply writes the chosen rule's marks into the
 * graph and returns its goal. The marks are the visited flags of the graph's waypoints, so one
 * choice affects which rules hold later. Rules name waypoints by their position in the list:
 * inserting or moving a waypoint shifts the meaning of every later index in that level's rules.
 */
#include "gameplay/BrotherRoutes.h"

#include "gameplay/WaypointGraph.h"

#include <cmath>

using namespace BrotherAction;

namespace BrotherRoutes {

// The doubled backslashes are single ones in the string, so a path written with forward slashes
// does not match.
const char* const TestLevelName = "\\Levels\\BrotherTest.level";

namespace {

// The final false is the visited mark, so each listed waypoint starts out unmarked.
constexpr Waypoint P(float x, float y, unsigned tolerance) {
    return {x, y, tolerance, false};
}

// The circus route, in list order: x, y, tolerance.
const std::vector<Waypoint> CircusWaypointList = {
    P(-300, -90, 30), P(2700, -70, 30), P(3000, -70, 30), P(3650, 160, 30), P(3850, 160, 30),
    P(3850, 160, 30), P(4250, -70, 30), P(4250, -70, 30), P(4450, -70, 30), P(4600, -70, 30),
    P(5700, 530, 3),  P(5685, 530, 5),  P(5685, 530, 5),  P(6300, -90, 30), P(6500, -90, 30),
    P(7650, 420, 10), P(7650, 420, 10), P(7800, 420, 10), P(8800, 450, 10), P(8600, 450, 10),
    P(8600, 450, 10), P(8900, 450, 10), P(9000, 450, 10), P(-300, -90, 30), P(0, -90, 30),
};

// The forest route, in list order.
const std::vector<Waypoint> ForestWaypointList = {
    P(260, -209, 30),   P(-150, -209, 30),  P(-150, -209, 30),  P(260, -209, 30),   P(1570, 760, 30),
    P(1100, 760, 30),   P(1100, 760, 30),   P(1550, 760, 30),   P(1550, 760, 30),   P(1830, 760, 30),
    P(2300, 760, 30),   P(2660, 760, 30),   P(2660, 760, 30),   P(2730, 760, 30),   P(3050, 280, 30),
    P(2760, 280, 30),   P(2760, 280, 30),   P(3030, 280, 30),   P(3920, 324, 30),   P(3680, 324, 30),
    P(3680, 324, 30),   P(3920, 324, 30),   P(5400, 983, 30),   P(5040, 983, 30),   P(5040, 983, 30),
    P(5400, 983, 30),   P(7000, 873, 30),   P(6550, 873, 30),   P(6550, 873, 30),   P(7700, 873, 30),
    P(8200, 873, 30),   P(9250, 860, 30),   P(8960, 860, 30),   P(8960, 860, 30),   P(9250, 860, 30),
    P(10600, -433, 30), P(10500, -433, 30), P(10500, -433, 30), P(11450, -441, 30), P(11750, -441, 30),
    P(12300, -75, 30),  P(11950, -75, 30),  P(11950, -75, 30),  P(13000, -77, 30),  P(-1125, -165, 30),
    P(-1250, -165, 30), P(-1250, -165, 30), P(-1125, -165, 10),
};

// The test level: literal places from x < -2500 to the rest at 200. First match wins.
const RouteRule TestLevelRuleRows[] = {
    {NearTo(200, 30), Stay, Place(200, 483.75f, 30)},
    {NearTo(10, 30), Walk, Place(200, 483.75f, 30)},
    {NearTo(-100, 50), Walk, Place(10, 483.75f, 30)},
    {NearTo(-200, 35), Jump, Place(-100, 483.75f, 50)},
    {NearTo(-600, 50), Walk, Place(-200, 483.75f, 35)},
    {NearTo(-1300, 50), WalkIn, Place(-600, 344.75f, 50)},
    {NearTo(-1750, 30), Teleport, Place(-1300, 344.75f, 50)},
    {NearTo(-2500, 50), WalkOut, Place(-1750, 344.75f, 30)},
    {BrotherX(Below(-2500)), Walk, Place(-2500, 344.75f, 50)},
    {Anywhere(), Stay, Place(200, 483.75f, 30)},
};

// The circus. First match wins.
const RouteRule CircusRuleRows[] = {
    {At(22), Stay, To(21)},
    {At(21), Signal, To(22)},
    {At(20).PlayerX(Above(8100)).PlayerY(Above(520)), Walk, To(21)},
    {At(19), Stay, To(20), Set(19)},
    {At(18).MarkClear(18), WalkIn, To(19), Set(18)},
    {At(17).MarkSet(17), Teleport, To(18)},
    {At(16).PlayerX(Above(7490)).PlayerY(Above(400)), WalkOut, To(17)},
    {At(15), Stay, To(16), Set(15)},
    {At(17).MarkClear(17), WalkIn, To(15), Set(17)},
    {At(14), Teleport, To(17), Clear(17), Clear(18)},
    {At(13), WalkOut, To(14)},
    {At(12).Needs(Need::LionOpen), Walk, To(13)},
    {At(11), Signal, To(12), Set(11)},
    {At(10), WalkIn, To(11)},
    {At(9).OrProgress(1), Teleport, To(10)},
    {At(8), WalkOut, To(9)},
    {At(7).MarkSet(6).PlayerX(Above(3900)), Walk, To(8)},
    {At(6), Stay, To(7), Set(6)},
    {At(5).MarkSet(4).PlayerY(Above(120)), Walk, To(6)},
    {At(4), Stay, To(5), Set(4)},
    {At(3), WalkIn, To(4)},
    {At(2), Teleport, To(3)},
    {At(1), WalkOut, To(2)},
    {At(24), Walk, To(1)},
    {Anywhere().MarkSet(23).PlayerX(Above(-700)), WalkIn, To(24)},
    {At(23).PlayerX(Below(-700)), Stay, To(0), Set(23)},
};

// The forest. First match wins.
const RouteRule ForestRuleRows[] = {
    {At(43), Stay, To(43)},
    {Progress(6), Teleport, To(43)},
    {At(42).MarkSet(41).PlayerX(Above(11700)).PlayerY(Above(0)), Walk, To(43)},
    {At(41), Stay, To(42), Set(41)},
    {At(40), WalkIn, To(41)},
    {At(39), Teleport, To(40)},
    {At(38), WalkOut, To(39)},
    {At(37).MarkSet(36).PlayerX(Above(10200)), Walk, To(38)},
    {At(36), Stay, To(36), Set(36)},
    {At(35).MarkClear(35), WalkIn, To(36), Set(35)},
    {At(34).MarkSet(31).OrProgress(5), Teleport, To(35)},
    {At(33).MarkSet(32).PlayerX(Above(8850)).PlayerY(Above(850)), WalkOut, To(34)},
    {At(32), Stay, To(32), Set(32)},
    {At(31), WalkIn, To(32), Set(31)},
    {At(30), Teleport, To(31)},
    {At(29).MarkSet(27), WalkOut, To(30)},
    {At(28).MarkSet(27).PlayerX(Above(6200)), Walk, To(29)},
    {At(27), Stay, To(27), Set(27)},
    {At(26).MarkClear(26), WalkIn, To(27), Set(26)},
    {At(25).MarkSet(22).OrProgress(4), Teleport, To(26)},
    {At(24).MarkSet(23).PlayerX(Above(4850)).PlayerY(Above(1600)), WalkOut, To(25)},
    {At(23), Stay, To(23), Set(23)},
    {At(22), WalkIn, To(23), Set(22)},
    {At(21).MarkSet(18).OrProgress(3), Teleport, To(22)},
    {At(20).MarkSet(19).PlayerX(Above(3530)).PlayerY(Above(360)), WalkOut, To(21)},
    {At(19), Stay, To(20), Set(19)},
    {At(18).MarkClear(18), WalkIn, To(19), Set(18)},
    {At(17).MarkSet(14), Teleport, To(18)},
    {At(16).MarkSet(15).PlayerX(Above(2470)).PlayerY(Below(330)), WalkOut, To(17)},
    {At(15), Stay, To(16), Set(15)},
    {At(14).MarkClear(14), WalkIn, To(15), Set(14)},
    {At(13), Teleport, To(14)},
    {At(12).MarkSet(11).Needs(Need::PathFlagB), WalkOut, To(13)},
    {At(11), Stay, To(12), Set(11)},
    {At(10), WalkIn, To(11)},
    {At(9).OrProgress(2), Teleport, To(10)},
    {At(8).MarkSet(7).Needs(Need::PathFlagA), WalkOut, To(9)},
    {At(7).MarkSet(5), Stay, To(8), Set(7)},
    {At(6).MarkSet(5).PlayerY(Above(760)), Walk, To(7)},
    {At(5), Stay, To(6), Set(5)},
    {At(4).MarkClear(4), WalkIn, To(5), Set(4)},
    {At(3).MarkSet(0), Teleport, To(4)},
    {At(2).MarkSet(1).PlayerX(Above(-270)).PlayerY(Above(-195)), WalkOut, To(3)},
    {At(1), Stay, To(2), Set(1)},
    {At(0), WalkIn, To(1), Set(0)},
    {At(47).MarkSet(44).OrProgress(1), Teleport, To(0)},
    {At(46).MarkSet(45).PlayerX(Above(-1600)), WalkOut, To(47)},
    {At(45).MarkClear(45), Stay, To(46), Set(45)},
    {At(44).MarkClear(44), WalkIn, To(45), Set(44)},
};

// A case-sensitive substring search: a name with "circus" in lower case does not select the circus
// rules.
bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// Returns null for an index outside the graph's list, for example 25 when it holds the 25 circus
// waypoints. The pointer leads into the vector, so it must not be kept across a change of the
// list's size.
const Waypoint* Entry(const WaypointGraph& graph, int index) {
    if (index < 0 || static_cast<size_t>(index) >= graph.waypoints.size())
        return nullptr;
    return &graph.waypoints[static_cast<size_t>(index)];
}

// Leaves orProgress out on purpose, as Holds treats it separately. A new kind of test must be
// added both here and in AllTestsHold; if it were missing here, a condition with only that test
// would count as having none and hold everywhere.
bool HasTests(const RouteCondition& c) {
    return c.at >= 0 || c.near.tolerance >= 0 || c.brotherX.Tested() || c.markSet >= 0 || c.markClear >= 0 ||
           c.playerX.Tested() || c.playerY.Tested() || c.need != Need::Nothing;
}

// The path flags are read from the graph, but the lion's state comes with the inputs. Nothing
// leaves the switch and holds.
bool NeedHolds(Need need, const RouteInputs& in, const WaypointGraph& graph) {
    switch (need) {
    case Need::PathFlagA:
        return graph.pathFlagA;
    case Need::PathFlagB:
        return graph.pathFlagB;
    case Need::LionOpen:
        return in.lionOpen;
    case Need::Nothing:
        break;
    }
    return true;
}

// Every test the condition gives holds (a missing waypoint fails its test).
bool AllTestsHold(const RouteCondition& c, const RouteInputs& in, const WaypointGraph& graph) {
    if (c.at >= 0) {
        const Waypoint* w = Entry(graph, c.at);
        // Only the brother's x is passed, so waypoints with the same x cannot be told apart by
        // place. Circus waypoints 19 and 20 both lie at 8600; there the order of the rules and the
        // player's position decide.
        if (!w || !WaypointGraph::IsAt(in.brotherX, *w))
            return false;
    }
    // The limits are inclusive: NearTo(200, 30) accepts 170 to 230. Because the comparison is
    // negated, a NaN position fails the test.
    if (c.near.tolerance >= 0 && !(std::fabs(in.brotherX - c.near.x) <= c.near.tolerance))
        return false;
    if (!c.brotherX.Holds(in.brotherX))
        return false;
    // Marks let one place mean two things. In the circus, waypoint 17 with a clear mark gives
    // WalkIn to 15 and sets the mark; when he is back at 17, the set mark gives Teleport to 18.
    if (c.markSet >= 0) {
        const Waypoint* w = Entry(graph, c.markSet);
        if (!w || !w->visited)
            return false;
    }
    if (c.markClear >= 0) {
        const Waypoint* w = Entry(graph, c.markClear);
        if (!w || w->visited)
            return false;
    }
    // Bounds are strict, so a player at exactly 3900 fails Above(3900); a bound that was not given
    // holds.
    return c.playerX.Holds(in.player.x) && c.playerY.Holds(in.player.y) && NeedHolds(c.need, in, graph);
}

} // namespace

// The list is built during static initialisation, so another file's static initialiser must not
// rely on it.
const std::vector<Waypoint>& CircusWaypoints() {
    return CircusWaypointList;
}

const std::vector<Waypoint>& ForestWaypoints() {
    return ForestWaypointList;
}

std::span<const RouteRule> TestLevelRules() {
    return TestLevelRuleRows;
}

std::span<const RouteRule> CircusRules() {
    return CircusRuleRows;
}

std::span<const RouteRule> ForestRules() {
    return ForestRuleRows;
}

std::span<const RouteRule> RulesFor(const std::string& levelName) {
    // The order matters for a name that contains several of these parts. A level without rules
    // gets an empty span, for which FirstMatch returns null.
    if (Contains(levelName, TestLevelName))
        return TestLevelRules();
    if (Contains(levelName, "Circus"))
        return CircusRules();
    if (Contains(levelName, "Forest"))
        return ForestRules();
    return {};
}

bool Holds(const RouteCondition& when, const RouteInputs& in, const WaypointGraph& graph) {
    const bool tested = HasTests(when);
    // Without the check of tested, a condition such as Progress(6) would pass here with nothing to
    // test and hold at any progress.
    if (tested && AllTestsHold(when, in, graph))
        return true;
    // Progress is an alternative to all the other tests together: At(34).MarkSet(31).OrProgress(5)
    // holds at progress 5 wherever he is and whatever mark 31 says.
    if (when.orProgress >= 0)
        return in.progress == when.orProgress;
    return !tested;
}

// Earlier rows take priority: in the test level, x = -2520 fits both NearTo(-2500, 50) and
// Below(-2500), and the earlier WalkOut row wins. The circus and forest tables have no
// unconditional last row, so callers must expect null. Searching changes no marks; that is left to
// Apply.
const RouteRule* FirstMatch(std::span<const RouteRule> rules, const RouteInputs& in,
                            const WaypointGraph& graph) {
    for (const RouteRule& rule : rules)
        if (Holds(rule.when, in, graph))
            return &rule;
    return nullptr;
}

Waypoint Apply(const RouteRule& rule, WaypointGraph& graph) {
    // Marks are written before the goal is read, so a forest rule like To(36) with Set(36) returns
    // a waypoint already marked visited. Unused change slots have index -1 and are skipped.
    for (const MarkChange& change : rule.then)
        if (change.index >= 0 && static_cast<size_t>(change.index) < graph.waypoints.size())
            graph.waypoints[static_cast<size_t>(change.index)].visited = change.value;
    if (rule.goal.index < 0)
        return rule.goal.place;
    const Waypoint* goal = Entry(graph, rule.goal.index);
    // The goal is a copy, so later mark changes do not reach it; an index outside the list gives a
    // default Waypoint.
    return goal ? *goal : Waypoint{};
}

} // namespace BrotherRoutes
